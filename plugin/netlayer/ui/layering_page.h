#pragma once

#include <QWidget>
#include <vector>

#include "plugin/netlayer/grading/layering_field.h"
#include "plugin/netlayer/net_layer_interfaces.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lumbra {

class CQelLayeringGrid;

/// The window of the graded-display page: the grid of grades, and the controls that say how they are formed.
class CQelPropPageNetLayering final : public QWidget {
 public:
  explicit CQelPropPageNetLayering(QWidget* parent = nullptr);

  void SetObject(IQelNetLayer* layer);
  /// Fills the page. The first fill shows the stored grades; a later one computes them anew.
  void OnInitialUpdate();
  void Apply();

 private:
  void LayOut();
  void ConnectControls();
  void CreateGrid();

  bool IsUsable() const { return network_ && options_; }
  void FillFieldList(const Layering& stored);

  // `stored` is given while the page fills itself, and then decides what is chosen next.
  void OnFieldChanged(const Layering* stored = nullptr);
  void OnModeChanged(const Layering* stored = nullptr);
  void OnOrderChanged();
  void OnModifyCount();
  void OnGradesChanged();
  void OnGradeError();

  /// Enables and shows the controls that apply to the present choices.
  void UpdateControls();

  Ref<IGroupLayer> network_;
  Ref<IQelNetLayeringOptions> options_;
  /// In the order of the drop-down list.
  std::vector<tagLayeringField> fields_;

  QCheckBox* enable_;
  QCheckBox* custom_color_;
  QComboBox* field_;
  QComboBox* mode_;
  QComboBox* order_;
  /// Only for a usable object, from the first fill on.
  CQelLayeringGrid* grid_ = nullptr;
  QVBoxLayout* grid_place_;
  QLabel* count_;
  QPushButton* modify_count_;
};

}  // namespace lumbra
