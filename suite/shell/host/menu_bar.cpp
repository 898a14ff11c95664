#include "suite/shell/host/menu_bar.h"

#include <fmt/format.h>

#include <QDockWidget>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <map>

#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/host/data_menu.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/tree/dc_tree_ctrl.h"
#include "suite/shell/view/layer_numbers.h"
#include "suite/shell/view/layer_restriction.h"
#include "suite/shell/view/map_surrounds.h"
#include "suite/shell/view/map_tips.h"
#include "suite/shell/view/map_view.h"
#include "suite/shell/view/marks_panel.h"
#include "suite/shell/view/selection_tools.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

using Topic = CommandLibrary::Topic;

constexpr double kZoomStep = 2;

/// The path of the tree's current item, which the view's menus about the current layer ask for.
CurrentPath CurrentPathOf(MainWindow& window) {
  return [&window]() -> std::optional<std::string> {
    if (!window.tree()) return std::nullopt;
    return window.tree()->CurrentPath();
  };
}

class MenuBuilder {
 public:
  MenuBuilder(MainWindow& window, const CommandLibrary& library, const CommandRouter& router)
      : window_(window), library_(library), router_(router) {}

  void AddGroup(const CommandLibrary::Group& group) {
    QMenu& menu = *window_.menuBar()->addMenu(ToQt(group.name));
    for (const CommandLibrary::Command& command : group.commands) AddCommand(menu, command);
    if (group.node_types.empty()) return;

    // Its commands act only on some kinds of item, and are greyed while another is chosen.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &window = window_, types = group.node_types] {
      const bool fits = std::ranges::count(types, window.CurrentNodeType()) > 0;
      for (QAction* action : menu.actions()) action->setEnabled(fits && action->data().toBool());
    });
  }

  void AddViewMenu() {
    QMenu& menu = *window_.menuBar()->addMenu(QObject::tr("视图"));
    MapView& view = window_.map_view();
    const auto add = [&](std::string_view icon, const QString& label, const char* shortcut, auto action) {
      actions_[icon] = menu.addAction(IconNamed(icon), label, QKeySequence(shortcut), &view, action);
    };
    add("zoomin", QObject::tr("放大"), "Ctrl+=", [&view] { view.Zoom(kZoomStep); });
    add("zoomout", QObject::tr("缩小"), "Ctrl+-", [&view] { view.Zoom(1 / kZoomStep); });
    add("fullextent", QObject::tr("全图"), "Ctrl+0", [&view] { view.ShowAll(); });
    add("refresh", QObject::tr("重绘"), "F5", [&view] { view.Invalidate(); });

    menu.addSeparator();
    FillSelectionCommands(menu, view);
    menu.addAction(QObject::tr("标记..."), &view, [&view] { ShowMarksPanel(view); });
    menu.addAction(QObject::tr("提示字段..."), &view, [current = CurrentPathOf(window_)] { AskForTipFields(current); });
    FillSurroundMenu(*menu.addMenu(QObject::tr("图饰")), view);

    menu.addSeparator();
    for (const QDockWidget* pane : window_.findChildren<QDockWidget*>()) menu.addAction(pane->toggleViewAction());
  }

  void AddToolBar() {
    QToolBar& bar = *window_.addToolBar(QObject::tr("工具栏"));
    bar.setMovable(false);
    bar.setIconSize({20, 20});
    for (const std::string_view name : kToolBarEntries) {
      if (name.empty()) bar.addSeparator();
      if (actions_.contains(name)) bar.addAction(actions_[name]);
    }
  }

 private:
  void AddCommand(QMenu& menu, const CommandLibrary::Command& command) {
    const std::string_view function = command.function;
    QAction* const action =
        menu.addAction(ToQt(command.label), &window_, [&window = window_, function] { window.RunCommand(function); });
    action->setEnabled(router_.CanReach(fmt::format("dcip://{}/{}", library_.prog_id(), function)));
    action->setData(action->isEnabled());
    actions_[function] = action;
    if (!command.icon.empty()) action->setIcon(IconNamed(command.icon));
    action->setShortcut(QKeySequence(ToQt(command.shortcut)));
  }

  MainWindow& window_;
  const CommandLibrary& library_;
  const CommandRouter& router_;
  std::map<std::string_view, QAction*> actions_;
};

}  // namespace

void BuildMenusAndToolBar(MainWindow& window, const CommandLibrary& library, const CommandRouter& router) {
  std::vector<CommandLibrary::Group> groups = library.groups();
  std::ranges::stable_sort(groups, {}, &CommandLibrary::Group::topic);

  MenuBuilder builder(window, library, router);
  for (const CommandLibrary::Group& group : groups) {
    builder.AddGroup(group);
    if (group.topic == Topic::kLayers) {
      AddDataMenu(window);
      builder.AddViewMenu();
      FillRestrictionMenu(*window.menuBar()->addMenu(QObject::tr("限制显示")), window.map_view(),
                          CurrentPathOf(window));
      FillLayerNumberMenu(*window.menuBar()->addMenu(QObject::tr("图层号")), window.map_view(), CurrentPathOf(window));
    }
  }
  builder.AddToolBar();
}

bool IsItemCommand(const CommandLibrary& library, std::string_view function) {
  return std::ranges::any_of(library.groups(), [&](const CommandLibrary::Group& group) {
    return (group.topic == Topic::kLayers || group.topic == Topic::kItems) &&
           std::ranges::count(group.commands, function, &CommandLibrary::Command::function) > 0;
  });
}

}  // namespace lumbra
