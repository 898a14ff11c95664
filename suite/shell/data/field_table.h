#pragma once

#include <QTableView>

#include "suite/shell/data/field_list.h"

namespace lumbra {

/// Shows a list of fields, one in each row, and edits it in place unless it is read-only.
class FieldTable final : public QTableView {
 public:
  FieldTable(const CATT_STRU& structure, bool read_only, QWidget* parent);

  const FieldList& fields() const;

  /// Also starts editing its name.
  void AppendField();
  void RemoveCurrentField();
  /// Takes the value of an editor that is still open. False when that is refused.
  bool FinishEditing();

 private:
  class Model;

  Model* model_;
};

}  // namespace lumbra
