#pragma once

#include <functional>

#include "suite/shell/host/plug_in_interfaces.h"
#include "suite/shell/tree/dc_tree_ctrl.h"

namespace lumbra {

/// The project's tree. It adds context menus and the drop of data URLs, and leaves what they mean to its panel.
class CQelProjectTree final : public CQelDcTreeCtrl {
 public:
  using CQelDcTreeCtrl::CQelDcTreeCtrl;

  /// Without it there are no context menus.
  void SetIDCAppModule(IDCAppModule* module) { module_ = module; }

  /// "target;marker;url;url..."
  std::function<void(std::string_view drop_text)> urls_dropped;
  std::function<void(const CDcNode& node, std::string_view state)> state_toggled;

 private:
  void OnRightClick() override;
  void OnToggleState(const CDcNode& node, std::string_view state) override { state_toggled(node, state); }
  bool OnDrop(const QMimeData& data, QPoint point) override;

  void ShowItemMenu(const std::string& path);
  void ShowMultipleMenu(const std::vector<std::string>& paths);
  void AskForMenu(std::string sender, std::string argument);

  Ref<IDCAppModule> module_;
};

}  // namespace lumbra
