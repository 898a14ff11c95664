#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "plugin/netlayer/grading/grades.h"

namespace lumbra {

/// Grades as rows. A cell holds nothing of its own and finds its entry and style by index, so none can go stale.
class GradeTable final : public QAbstractTableModel {
 public:
  enum Column { kValueColumn, kStyleColumn, kScaleColumn, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  const Grades& grades() const { return grades_; }
  void Change(const std::function<void(Grades&)>& change);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& cell) const override;
  QVariant data(const QModelIndex& cell, int role) const override;
  bool setData(const QModelIndex& cell, const QVariant& value, int role = Qt::EditRole) override;

 private:
  QString TextOf(const QModelIndex& cell) const;

  Grades grades_;
};

}  // namespace lumbra
