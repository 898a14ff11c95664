#pragma once

#include "plugin/shell/projection/point_editor.h"
#include "plugin/shell/projection/tool_dialog.h"

class QLineEdit;

namespace lumbra {

class CDlgSvcLayerProjection;

/// One control point, typed or picked on the map.
class CDlgSvcLayerProjectionGetpoint final : public ToolDialog {
 public:
  CDlgSvcLayerProjectionGetpoint(CDlgSvcLayerProjection& settings, PointEditor& point);

  /// Shows what the editor holds.
  void Refresh();

  void accept() override;
  void reject() override;

 private:
  QLineEdit* MakeEdit(PointEditor::Field field);

  CDlgSvcLayerProjection& settings_;
  PointEditor& point_;
  std::array<QLineEdit*, PointEditor::kFieldCount> edits_{};
};

}  // namespace lumbra
