#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geodb/sets/object_set.h"

namespace lumbra {

class CStoredCls;

/// The attributes of some objects of a class, as texts in rows and columns. It keeps only their IDs and the rows read
/// last, and stays readable when the class object that it was made from has gone.
class AttributeRows {
 public:
  /// There are no rows when the class holds no objects or the condition is malformed.
  AttributeRows(CStoredCls& cls, std::string_view condition);

  int RowCount() const { return static_cast<int>(ids_.size()); }

  /// Shows only the objects listed, in the order of all rows; nothing shows all again.
  void ShowOnly(const std::optional<std::vector<ObjectId>>& ids);
  /// The objects of these rows, as a set of their class.
  std::unique_ptr<CObjectSet> SetOf(std::span<const int> rows) const;
  ObjectId IdOf(int row) const { return ids_[row]; }
  /// Without the hidden fields.
  const std::vector<CFIELD_HEAD>& columns() const { return columns_; }

  /// Empty for null, and for an object that was deleted meanwhile.
  std::string TextAt(int row, int column);
  /// Null for an object without geometry. Valid until the rows are next used.
  const Feature* FeatureAt(int row) { return objects_->ReadFeature(IdOf(row)); }

  /// Stores a typed value in `cls`, which is the rows' class. Answers why not, with nothing changed; else empty.
  std::string Write(CStoredCls& cls, int row, int column, const std::string& text);

 private:
  std::unique_ptr<CObjectSet> objects_;
  int32_t class_kind_;
  std::vector<ObjectId> all_ids_;
  std::vector<ObjectId> ids_;  ///< Those shown.
  std::vector<CFIELD_HEAD> columns_;
  std::unordered_map<int, CRecord> recent_;  ///< By row.
};

}  // namespace lumbra
