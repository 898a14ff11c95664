#pragma once

#include "plugin/shell/projection/tool_dialog.h"

namespace lumbra {

class CDlgSvcLayerProjection;

/// Fits a service layer in three steps, with one control point. Each step opens the next.
class CDlgSvcLayerProjectionQuick final : public ToolDialog {
 public:
  explicit CDlgSvcLayerProjectionQuick(CDlgSvcLayerProjection& settings);

  /// Goes on to the point's own dialog.
  void accept() override;
  void reject() override;

 private:
  CDlgSvcLayerProjection& settings_;
};

}  // namespace lumbra
