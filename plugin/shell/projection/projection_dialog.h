#pragma once

#include "plugin/shell/projection/point_editor.h"
#include "plugin/shell/projection/tool_dialog.h"

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QTreeWidget;

namespace lumbra {

class CDlgSvcLayerProjectionGetpoint;
class CDlgSvcLayerProjectionQuick;
class CDlgSvcLayerRange;
struct IDisplay;

enum class ProjectionMode { kDefault, kSetBound, kImport, kExport };

/// The settings of the projection tool, and the owner of its other dialogs. One of them shows at a time, and none while
/// the user picks on the map. The controls write straight into the editor's form.
class CDlgSvcLayerProjection final : public ToolDialog {
 public:
  explicit CDlgSvcLayerProjection(QWidget* parent);

  /// Shows the dialog that the mode begins with, or does the whole import or export.
  void Start(CQelProject* project, IMapLayer* layer, ProjectionMode mode);

  // ---- For the tool

  PickStep pick_step() const { return pick_step_; }
  void PointPicked(D_DOT point);
  void RangePicked(const D_RECT& rect);
  void DrawHighlights(IDisplay& display) const;
  /// Shows the hidden layers again, and takes back what was not saved.
  void Discard();
  void HideAll();

  // ---- For the other dialogs

  /// Hides `asking` until the user has picked.
  void StartPick(PickStep step, ToolDialog& asking);
  void SwitchProjectionOn() { projection_.form().projected = true; }
  void EditControlPoint(int index);
  void ShowSettings();

  void accept() override;
  void reject() override;

 private:
  // In "projection_dialog_layout.cpp".
  void BuildControls();
  QLayout* BuildPointList();
  QLayout* BuildOffsets();
  QWidget* BuildParameters();
  void Refresh();

  void EndPick();
  void ShowRangeDialog();
  bool SaveAndRedraw();

  /// -1 without one.
  int SelectedPoint() const;
  void EditSelectedPoint();
  void RemoveSelectedPoint();

  void ImportConfig();
  void ExportConfig();
  void ImportPoints();
  void ExportPoints();

  ProjectionEditor projection_;
  PointEditor point_{projection_};
  ProjectionMode mode_ = ProjectionMode::kDefault;
  PickStep pick_step_ = PickStep::kNone;
  ToolDialog* return_window_ = nullptr;

  CDlgSvcLayerProjectionGetpoint* point_dialog_;
  CDlgSvcLayerProjectionQuick* quick_dialog_;
  CDlgSvcLayerRange* range_dialog_;

  QCheckBox* switch_ = nullptr;
  /// What is of use only while the projection is on.
  QList<QWidget*> switched_;
  QTreeWidget* grid_ = nullptr;
  QLineEdit* x_offset_ = nullptr;
  QLineEdit* y_offset_ = nullptr;
  QComboBox* ellipsoid_ = nullptr;
  QComboBox* meridian_ = nullptr;
};

}  // namespace lumbra
