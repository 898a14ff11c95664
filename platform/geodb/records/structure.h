#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geodb/records/field_value.h"

namespace lumbra {

enum class FieldType : int8_t {
  kText = 0,
  kByte = 1,
  kBool = 2,
  kShort = 3,
  kLong = 4,
  kInt64 = 5,
  kFloat = 6,
  kDouble = 7,
  kNumber = 8,
  kDate = 9,
  kTime = 10,
  kTimeStamp = 11,
  kBinary = 12,
  kBlob = 13,
  kFirstMedia = 14,  ///< Pictures, sounds and the like, up to `kLastMedia`.
  kLastMedia = 20,
  kAddress = 21,  ///< A short text.
};

/// Whether values of the type are bytes that are no text.
constexpr bool HoldsBytes(FieldType type) { return type >= FieldType::kBinary && type <= FieldType::kLastMedia; }

/// What a field may say about itself beyond its type. Its limits are checked by validation, not by every edit.
struct CExtFIELD_HEAD {
  std::string alias;
  FieldType type = FieldType::kText;  ///< The type that the three values were given for.
  bool nullable = true;
  bool has_value_list = false;
  int32_t domain_id = 0;
  FieldValue minimum;  ///< Null for none, like the next two.
  FieldValue maximum;
  FieldValue default_value;  ///< What an appended object gets when its record lacks the field.

  friend bool operator==(const CExtFIELD_HEAD&, const CExtFIELD_HEAD&) = default;
};

struct CFIELD_HEAD {
  /// In `flags`: not to be offered to users.
  static constexpr uint16_t kHidden = 2;

  /// A field with the usual sizes of its type. A text field holds 64 bytes.
  static CFIELD_HEAD Of(std::string_view name, FieldType type);
  static CFIELD_HEAD Text(std::string_view name, int16_t max_bytes);

  /// The value as this field holds it: text is cut to fit, numbers are rounded, an empty text is null for other types.
  /// Nothing when it cannot be converted or is out of the type's range.
  std::optional<FieldValue> Convert(const FieldValue& value) const;
  /// For people, and such that `Convert` gives the value back.
  std::string Format(const FieldValue& value) const;

  std::string name;
  FieldType type = FieldType::kText;
  int16_t length = 0;  ///< Stored bytes. For text, GBK bytes and a terminator; 0 sets no limit.
  int16_t width = 0;   ///< Characters shown.
  int8_t decimals = 0;
  uint16_t flags = 0;
  int16_t id = 0;  ///< Stays when other fields come and go.
  std::optional<CExtFIELD_HEAD> extension;
};

/// The fields of a class or a record, in order. Their names differ by more than case.
class CATT_STRU {
 public:
  CATT_STRU() = default;
  CATT_STRU(std::initializer_list<CFIELD_HEAD> heads);

  /// Gives the field an ID unless it brings a free one. False for an empty or taken name and for an unknown type.
  /// A given ID is one that no field of this structure has had, so that a field taken out and another appended are
  /// not mistaken for one field renamed.
  bool AppendFld(CFIELD_HEAD head);
  /// Ignores case; -1 when there is none.
  int16_t FieldIndex(std::string_view name) const;
  /// Null for an index that is out of range.
  const CFIELD_HEAD* Field(int32_t index) const;
  CFIELD_HEAD* Field(int32_t index);
  int16_t FieldCount() const { return static_cast<int16_t>(fields.size()); }

  /// The same names, types and lengths in the same order: a record of one fits the other.
  friend bool operator==(const CATT_STRU& a, const CATT_STRU& b);

  std::vector<CFIELD_HEAD> fields;

 private:
  int16_t highest_id_ = 0;
};

}  // namespace lumbra
