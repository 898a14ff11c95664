#pragma once

#include "plugin/shell/projection/projection_editor.h"
#include "plugin/shell/projection/tool_dialog.h"

class QRadioButton;

namespace lumbra {

class CDlgSvcLayerProjection;

/// Sets the service layers' reset range: that of the vector layers, or a rectangle spanned on the map.
class CDlgSvcLayerRange final : public ToolDialog {
 public:
  CDlgSvcLayerRange(CDlgSvcLayerProjection& settings, ProjectionEditor& projection);

  void TakeRectangle(const D_RECT& rect);

  void accept() override;
  void reject() override;

 private:
  /// From the present choice. False when that gives none.
  bool SetRange();

  ProjectionEditor& projection_;
  QRadioButton* as_vector_;
  QRadioButton* by_hand_;
  std::optional<D_RECT> picked_;
};

}  // namespace lumbra
