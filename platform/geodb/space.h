#pragma once

#include <memory>

#include "platform/geodb/conditions/condition_object.h"
#include "platform/geodb/database.h"
#include "platform/geodb/feature.h"
#include "platform/geodb/space_parts.h"

// A space is a class or a set of its objects. One that is not open, or not filled, answers failure to everything.

namespace lumbra {

class CObjectSet;

namespace geodb {
class ObjectReader;
struct Query;
}  // namespace geodb

/// What a cursor's moves answer; anything that is not negative means that it is on an object.
inline constexpr int32_t kCursorOnObject = 1;
inline constexpr int32_t kCursorAtEnd = -100;
/// Before the first object. From a forward move it means that reading failed, and the next move answers the end.
inline constexpr int32_t kCursorAtStart = -1;

/// Only a set has a cursor: a class answers as if it were empty.
class CCursor {
 public:
  virtual ~CCursor() = default;

  virtual int32_t MoveFirst() { return kCursorAtEnd; }
  virtual int32_t MoveLast() { return kCursorAtStart; }
  virtual int32_t MovePrev() { return kCursorAtStart; }
  virtual int32_t MoveNext() { return kCursorAtEnd; }
};

class CObjectSpace : public CCursor {
 public:
  /// The bits of `GetPermission`.
  enum Permission : int32_t { kRead = 1, kUpdate = 2, kDelete = 4, kInsert = 8 };

  /// A class's ID; 0 for a set.
  virtual int32_t GetSpaceID() = 0;
  /// A `SpaceKind`, whether open or not.
  virtual int32_t GetSpaceType() = 0;
  virtual std::string GetSpaceName() = 0;
  virtual int64_t GetObjCount() = 0;
  /// The object that the cursor is on.
  virtual bool GetObjID(ObjectId* /*id*/) { return false; }
  /// Lives as long as this space stays open.
  virtual CGDataBase* GetGDataBase() = 0;

  virtual int32_t GetPermission() = 0;
  bool CanRead() { return GetPermission() & kRead; }
  bool CanUpdate() { return GetPermission() & kUpdate; }
  bool CanDel() { return GetPermission() & kDelete; }
  bool CanInsert() { return GetPermission() & kInsert; }

  // A set takes over, gains or loses the objects of another set. The last two refuse objects of another class.
  virtual bool CopySet(CObjectSpace* /*other*/) { return false; }
  virtual bool AddSet(CObjectSpace* /*other*/) { return false; }
  virtual bool SubSet(CObjectSpace* /*other*/) { return false; }

  virtual bool GetIndexInfo(CIndexInfo* info) = 0;
};

/// What any select may ask besides.
struct SelectOptions {
  std::string_view filter;  ///< A further clause that the objects must meet.
  /// A `GeomType` that narrows a class of mixed geometry to that type's family. Other classes ignore it.
  int32_t type = -1;
  const CATT_STRU* fields = nullptr;  ///< The set's records get only the fields of these names.
  std::string_view order_by;          ///< A field; without one the order is that of the IDs.
  bool ascending = true;
  int32_t limit = -1;  ///< Above 0, the most objects to keep.
};

/// Reads and selects objects. Where a reader takes an ID, a set also takes `kCurrentObject`; reading the object that
/// the cursor is on is fastest either way.
class CAttributeSpace : public CObjectSpace, public CSubTypeRead {
 public:
  CAttributeSpace(const CAttributeSpace&) = delete;
  CAttributeSpace& operator=(const CAttributeSpace&) = delete;
  ~CAttributeSpace() override;

  std::string GetSpaceName() override;
  CGDataBase* GetGDataBase() override;
  int32_t GetPermission() override;
  bool GetIndexInfo(CIndexInfo* info) override;
  /// The ID of the class itself, or of the class whose objects a set holds.
  virtual int32_t GetClassID();

  /// The record takes the space's structure.
  virtual bool att_Get(ObjectId id, CRecord* record);
  /// A record that has a structure keeps it, and is filled by name.
  virtual bool att_GetValue(ObjectId id, CRecord* record);
  virtual bool att_GetStru(CATT_STRU* structure);
  virtual bool GetBlobDat(ObjectId id, std::string_view field, CBlobData* data);
  virtual bool GetMediaDat(ObjectId id, std::string_view field, CMediaData* data);

  /// Geometry and symbol, or annotation, of any kind of class, with no copy and no allocation: the way to walk. Valid
  /// until this space is next used. Null for an object that is missing or has no geometry.
  virtual const Feature* ReadFeature(ObjectId id = kCurrentObject);

  // Selects replace the set's content, by objects of this class or this set; it may be this very set. Finding nothing
  // is a success. A failure, as for malformed text or an unknown field, leaves the set as it was. A set of points,
  // lines, regions, arcs or nodes receives only those.

  /// A null condition selects everything.
  virtual bool att_Select(const CConditionOBJ* condition, CObjectSet* set, const SelectOptions& options = {});
  bool AttSelect(std::string_view clause, CObjectSet* set, const SelectOptions& options = {});
  /// A null rectangle sets no limit; an inverted one meets nothing.
  bool RectSelect(const D_RECT* rect, CObjectSet* set, SpatialMode mode = SpatialMode::kIntersects,
                  const SelectOptions& options = {});
  bool RegSelect(const CPolygon& region, CObjectSet* set, SpatialMode mode = SpatialMode::kIntersects,
                 const SelectOptions& options = {});
  /// By a condition over the keys of the objects' symbols, such as "libID=1 AND height=2.500000".
  bool InfoSelect(std::string_view symbol_text, CObjectSet* set, const SelectOptions& options = {});

  bool subT_HasSubType() override;
  std::string subT_GetSubTypeField() override;
  int16_t subT_GetSubTypeFieldIndex() override;
  CSubTypes subT_GetSubTypes() override;
  std::string subT_GetSubTypeName(int32_t code) override;
  FieldValue subT_GetDefValBySubType(int32_t code, std::string_view field) override;
  int32_t subT_GetDmnBySubType(int32_t code, std::string_view field) override;
  int32_t subT_GetDefaultSubtypeCode() override;

  /// For the geodatabase's own sources; null while the space is not open.
  geodb::ObjectReader* reader() const { return reader_.get(); }

 protected:
  CAttributeSpace();

  /// The IDs to which a select from this space is confined, or nothing for the whole class.
  virtual std::optional<std::vector<ObjectId>> Confinement() { return std::nullopt; }

  std::unique_ptr<geodb::ObjectReader> reader_;

 private:
  bool Select(geodb::Query query, CObjectSet* set);
};

}  // namespace lumbra
