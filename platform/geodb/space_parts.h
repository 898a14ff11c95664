#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/geodb/kinds.h"
#include "platform/geodb/records/record.h"

// The parts that every class with a table has beside its attribute space. A proxy passes each on by itself.

namespace lumbra {

/// The bytes of a binary or a media field.
using CBlobData = std::string;
using CMediaData = std::string;

struct IndexInfo {
  std::string name;
  std::vector<std::string> fields;

  friend bool operator==(const IndexInfo&, const IndexInfo&) = default;
};

struct CIndexInfo {
  bool has_spatial_index = false;
  std::vector<IndexInfo> attribute_indexes;
};

/// The objects whose sub-type field holds one code.
struct SubType {
  std::string name;
  std::map<std::string, FieldValue> defaults;  ///< By field, like the next.
  std::map<std::string, int32_t> domains;
};

/// By code.
using CSubTypes = std::map<int32_t, SubType>;

/// A value that its field's extension head does not allow.
struct RULE_ERR_INFO {
  ObjectId id = 0;
  std::string field;

  friend bool operator==(const RULE_ERR_INFO&, const RULE_ERR_INFO&) = default;
};

class CSubTypeRead {
 public:
  virtual ~CSubTypeRead() = default;

  virtual bool subT_HasSubType() = 0;
  virtual std::string subT_GetSubTypeField() = 0;
  /// -1 without one.
  virtual int16_t subT_GetSubTypeFieldIndex() = 0;
  virtual CSubTypes subT_GetSubTypes() = 0;
  virtual std::string subT_GetSubTypeName(int32_t code) = 0;
  virtual FieldValue subT_GetDefValBySubType(int32_t code, std::string_view field) = 0;
  virtual int32_t subT_GetDmnBySubType(int32_t code, std::string_view field) = 0;
  virtual int32_t subT_GetDefaultSubtypeCode() = 0;
};

class CSubTypeWrite {
 public:
  virtual ~CSubTypeWrite() = default;

  virtual bool subT_SetSubTypeField(std::string_view field) = 0;
  virtual bool subT_AppendSubType(int32_t code, std::string_view name) = 0;
  virtual bool subT_DelSubType(int32_t code) = 0;
  virtual bool subT_SetDefValBySubType(int32_t code, std::string_view field, const FieldValue& value) = 0;
  virtual bool subT_SetDmnBySubType(int32_t code, std::string_view field, int32_t domain_id) = 0;
  virtual bool subT_SetDefaultSubtypeCode(int32_t code) = 0;
};

class CAttributeWrite {
 public:
  virtual ~CAttributeWrite() = default;

  /// Writes the fields that the record and the class both have, matched by name.
  virtual bool att_Update(ObjectId id, const CRecord& record) = 0;
  /// Fields that keep their name keep their values. It fails when one of those does not convert to a new type.
  virtual bool att_SetStru(const CATT_STRU& structure) = 0;

  virtual bool att_CreateIndex(const IndexInfo& index) = 0;
  virtual bool att_DropIndex(std::string_view name) = 0;
  virtual std::vector<IndexInfo> att_GetIndexList() = 0;

  virtual bool PutBlobDat(ObjectId id, std::string_view field, const CBlobData& data) = 0;
  virtual bool PutMediaDat(ObjectId id, std::string_view field, const CMediaData& data) = 0;
};

class CValidation {
 public:
  virtual ~CValidation() = default;

  /// Lists every value outside its field's limits, and every null that its field forbids.
  virtual bool rule_ValidateCls(std::vector<RULE_ERR_INFO>* errors) = 0;
};

}  // namespace lumbra
