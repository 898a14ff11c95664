#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/geodb/records/structure.h"
#include "suite/shell/view/layer_fields.h"

namespace lumbra {

class CTableCls;

/// The types that a user may give a field.
std::span<const FieldType> OfferedFieldTypes();
std::string_view FieldTypeName(FieldType type);

/// The GBK bytes that a text field holds; 0 for no limit.
inline int TextCapacityOf(const CFIELD_HEAD& head) { return head.length > 0 ? head.length - 1 : 0; }

/// The fields of a class while a user changes them. A stored field keeps its name, by which its values, labels and
/// themes find it. Hidden fields are not listed, and stay as they are.
class FieldList {
 public:
  explicit FieldList(const CATT_STRU& stored);

  int size() const { return static_cast<int>(rows_.size()); }
  const CFIELD_HEAD& operator[](int row) const { return rows_[row].head; }
  bool IsStored(int row) const { return rows_[row].stored; }
  bool IsChanged() const { return changed_; }

  /// A text field with a free name.
  void Append();
  void Remove(int row);

  /// False for a stored field, and for an empty name or one that a listed or stored field has.
  bool Rename(int row, std::string_view name);
  void SetAlias(int row, std::string_view alias);
  /// With the type's usual sizes; those of the stored field when it gets its type back.
  void SetType(int row, FieldType type);
  void SetTextCapacity(int row, int bytes);

  /// The names of the stored fields whose values would be dropped, cut or converted.
  std::vector<std::string> FieldsAtRisk() const;
  /// All or nothing; `LastGeodbError` says why not.
  bool WriteTo(CTableCls& cls) const;

 private:
  struct Row {
    CFIELD_HEAD head;
    bool stored = false;
  };

  /// Null when no listed field has the name.
  const CFIELD_HEAD* Find(std::string_view name) const;
  bool IsTaken(std::string_view name) const;
  CFIELD_HEAD& Change(int row);

  CATT_STRU stored_;
  std::vector<Row> rows_;
  bool changed_ = false;
};

}  // namespace lumbra
