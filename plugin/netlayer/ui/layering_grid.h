#pragma once

#include <QTableView>
#include <functional>
#include <optional>

#include "lumbra/document/interfaces/group_layer.h"
#include "plugin/netlayer/grading/grade_computation.h"

namespace lumbra {

class GradeTable;

/// The editable table of a network layer's grades. Nothing reaches the layer before `SaveToOptions`.
///
/// A change of field, mode or segment count only requests a computation, so that all changes of one event share one.
class CQelLayeringGrid final : public QTableView {
  Q_OBJECT

 public:
  explicit CQelLayeringGrid(QWidget* parent = nullptr);

  const Grades& grades() const;

  void SetLayer(Ref<IGroupLayer> network) { network_ = std::move(network); }
  void SetField(const tagLayeringField& field);
  void SetMode(QelNetLayeringMode mode);
  /// The number of edges, which is one less than that of rows.
  void SetSegmentCount(int32_t count);
  void SetOrder(QelNetLayeringOrder order);
  void SetCustomColor(bool custom);

  /// Of requests that share a computation, the first decides on the preset.
  void RequestRecalc(DiameterPreset preset);
  void ClearAll();

  /// Options with a field drop a requested computation, also when they are for another field.
  bool LoadFromOptions(IQelNetLayeringOptions& options);
  void SaveToOptions(IQelNetLayeringOptions& options);

 signals:
  void GradesChanged();
  /// The field has too many values. The user has been told, and there are no rows.
  void GradeError();

 private:
  void RecalcLayering();
  /// Builds the rows anew around a change, and selects the same cell again.
  void ChangeGrades(const std::function<void(Grades&)>& change);
  void EditStyle(const QModelIndex& cell);
  void FitColumns();

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  GradeTable* table_;
  Ref<IGroupLayer> network_;
  std::optional<DiameterPreset> pending_;
};

}  // namespace lumbra
