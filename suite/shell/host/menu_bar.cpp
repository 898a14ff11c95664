#include "suite/shell/host/menu_bar.h"

#include <fmt/format.h>

#include <QDockWidget>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <map>

#include "platform/os/messages.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/view/map_view.h"
#include "suite/shell/view/selection_tools.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr std::string_view kProjectGroup = "工程管理";
constexpr std::string_view kLayerGroup = "图层管理";
constexpr std::string_view kMainGroup = "主场景";

constexpr double kZoomStep = 2;

class MenuBuilder {
 public:
  MenuBuilder(MainWindow& window, const CommandLibrary& library, const CommandRouter& router)
      : window_(window), library_(library), router_(router) {}

  void AddGroup(const CommandLibrary::Group& group) {
    QMenu& menu = *window_.menuBar()->addMenu(ToQt(group.name));
    for (const CommandLibrary::Command& command : group.commands) AddCommand(menu, command);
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
    AddSelectionCommands(menu, view);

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
  void AddSelectionCommands(QMenu& menu, MapView& view) {
    const auto tool = [&view](SelectionShape shape) {
      return [&view, shape] { view.SetTool(CreateSelectionTool(shape, view), {}); };
    };
    menu.addAction(QObject::tr("漫游"), QKeySequence("Esc"), &view, [&view] { view.SetTool(nullptr, {}); });
    menu.addAction(QObject::tr("点选"), &view, tool(SelectionShape::kPoint));
    menu.addAction(QObject::tr("框选"), &view, tool(SelectionShape::kRectangle));
    menu.addAction(QObject::tr("多边形选择"), &view, tool(SelectionShape::kPolygon));
    menu.addAction(QObject::tr("条件选择..."), &view, [&view] { SelectWhere(view); });
    menu.addAction(QObject::tr("清除选择"), &view,
                   [&view] { view.ChangeSelection([](MapSelector& selector) { selector.Clear(); }); });
  }

  static void SelectWhere(MapView& view) {
    const std::optional<std::string> condition =
        AskForText({.caption = "条件选择", .prompt = "属性条件, 如 管径 >= 300:"});
    if (!condition) return;
    bool understood = true;
    view.ChangeSelection([&](MapSelector& selector) { understood = selector.Where(*condition, COPYSECTION); });
    if (!understood) MessageBox({"无法识别条件: " + *condition, MessageKind::kWarning, Buttons::kOk, "条件选择"});
  }

  void AddCommand(QMenu& menu, const CommandLibrary::Command& command) {
    const std::string_view function = command.function;
    QAction* const action =
        menu.addAction(ToQt(command.label), &window_, [&window = window_, function] { window.RunCommand(function); });
    action->setEnabled(router_.CanReach(fmt::format("dcip://{}/{}", library_.prog_id(), function)));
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
  // Projects and layers come first, as on any desktop; what concerns the program itself comes last.
  const auto place = [](const CommandLibrary::Group& group) {
    return group.name == kProjectGroup ? 0 : group.name == kLayerGroup ? 1 : group.name == kMainGroup ? 3 : 2;
  };
  std::vector<CommandLibrary::Group> groups = library.groups();
  std::ranges::stable_sort(groups, {}, place);

  MenuBuilder builder(window, library, router);
  for (const CommandLibrary::Group& group : groups) {
    builder.AddGroup(group);
    if (group.name == kLayerGroup) builder.AddViewMenu();
  }
  builder.AddToolBar();
}

bool IsItemCommand(const CommandLibrary& library, std::string_view function) {
  return std::ranges::any_of(library.groups(), [&](const CommandLibrary::Group& group) {
    return group.name != kProjectGroup && group.name != kMainGroup &&
           std::ranges::count(group.commands, function, &CommandLibrary::Command::function) > 0;
  });
}

}  // namespace lumbra
