#pragma once

#include "platform/geodb/store/object_reader.h"

// Each of these is all or nothing.

namespace lumbra::geodb {

/// The parts of an object that an append or an update writes. What is absent takes its default, or stays.
struct ObjectEdit {
  /// Everything that is drawn of another object.
  static ObjectEdit Of(const Feature& feature, const CRecord* record);

  const CGeomBase* geometry = nullptr;
  std::optional<std::string> symbol;
  const std::string* text = nullptr;  ///< Of an annotation.
  const CRecord* record = nullptr;
};

/// Takes the next free ID unless one is given.
ObjectId InsertObject(ObjectReader& target, const ObjectEdit& edit, std::optional<ObjectId> id = std::nullopt);
void UpdateObject(ObjectReader& target, ObjectId id, const ObjectEdit& edit);
void DeleteObject(ObjectReader& target, ObjectId id);
void DeleteAllObjects(ObjectReader& target);

/// Adds, drops and converts columns.
void ChangeFields(ObjectReader& target, const CATT_STRU& structure);

/// The value as the field holds it; fails when it does not convert.
FieldValue ConvertFor(const CFIELD_HEAD& head, const FieldValue& value);

std::vector<IndexInfo> ListIndexes(ObjectReader& target);
void CreateIndex(ObjectReader& target, const IndexInfo& index);
void DropIndex(ObjectReader& target, std::string_view name);

/// Lets `change` alter the class's entry, and stores that.
template <class Change>
void ChangeEntry(ObjectReader& target, Change change) {
  target.store().Edit([&] {
    change(target.entry());
    target.store().Save(target.entry());
  });
}

}  // namespace lumbra::geodb
