#include "suite/shell/host/menu_bar.h"

#include <fmt/format.h>

#include <QDockWidget>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <map>

#include "platform/framework/preferences.h"
#include "platform/os/messages.h"
#include "suite/project/project_library.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/host/layer_menus.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/tree/dc_tree_ctrl.h"
#include "suite/shell/view/layer_fields.h"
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
    AddSelectionCommands(menu, view);
    menu.addAction(QObject::tr("标记..."), &view, [&view] { ShowMarksPanel(view); });
    menu.addAction(QObject::tr("提示字段..."), &view, [&window = window_] { AskForTipFields(window); });
    AddSurroundCommands(*menu.addMenu(QObject::tr("图饰")), view);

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
    menu.addAction(QObject::tr("识别"), &view, [&view] { view.SetTool(CreateIdentifyTool(view), {}); });
    menu.addAction(QObject::tr("点选"), &view, tool(SelectionShape::kPoint));
    menu.addAction(QObject::tr("框选"), &view, tool(SelectionShape::kRectangle));
    menu.addAction(QObject::tr("多边形选择"), &view, tool(SelectionShape::kPolygon));
    menu.addAction(QObject::tr("条件选择..."), &view, [&view] { SelectWhere(view); });
    menu.addAction(QObject::tr("清除选择"), &view,
                   [&view] { view.ChangeSelection([](MapSelector& selector) { selector.Clear(); }); });
  }

  /// Each new element is placed in a rectangle that the user drags; a click takes away those under it.
  static void AddSurroundCommands(QMenu& menu, MapView& view) {
    const auto placing = [&view](SurroundKind kind) {
      return [&view, kind] {
        view.SetTool(CreatePickTool(view, {.rect =
                                               [&view, kind](const D_RECT& bound, SelectType) {
                                                 if (Ref<IMap> map; CXGetMap(CLGetGlobalQelData(), &map) &&
                                                                    PlaceSurround(*map, kind, bound))
                                                   NoteSurroundsChanged(view);
                                               }}),
                     {});
      };
    };
    menu.addAction(QObject::tr("添加指北针"), &view, placing(SurroundKind::kNorthArrow));
    menu.addAction(QObject::tr("添加图例"), &view, placing(SurroundKind::kLegend));
    menu.addAction(QObject::tr("添加比例尺"), &view, placing(SurroundKind::kScaleBar));
    menu.addAction(QObject::tr("删除图饰"), &view, [&view] {
      view.SetTool(CreatePickTool(view, {.point =
                                             [&view](D_DOT point, double, SelectType) {
                                               if (Ref<IMap> map; CXGetMap(CLGetGlobalQelData(), &map) &&
                                                                  RemoveSurroundsAt(*map, point) > 0)
                                                 NoteSurroundsChanged(view);
                                             }}),
                   {});
    });
  }

  /// The fields are named or numbered as those of the tree's current layer.
  static void AskForTipFields(MainWindow& window) {
    Ref<IMapLayer> layer;
    const bool chosen = window.tree() && CXGetLayer(CLGetGlobalQelData(), window.tree()->CurrentPath(), &layer);
    const CATT_STRU fields = chosen ? FieldsOfLayer(*layer).value_or(CATT_STRU()) : CATT_STRU();

    std::string now;
    for (const int32_t field : CurrentPreferences().tooltip_fields)
      now += (now.empty() ? "" : ",") + std::to_string(field);
    const std::string prompt = fmt::format(
        "鼠标停留在要素类图层的要素上时显示的字段 (简单要素类图层没有提示)。\n{}\n字段名称或从 0 起的序号, 如 0,2:",
        fields.fields.empty() ? "在工程树中选择图层, 可看到它的字段。" : "当前图层的字段: " + NumberedFields(fields));
    const std::optional<std::string> text = AskForText({.caption = "提示字段", .prompt = prompt, .suggestion = now});
    if (!text) return;
    if (const std::optional<std::vector<int32_t>> numbers = ParseTipFields(*text, fields)) {
      CurrentPreferences().tooltip_fields = *numbers;
    } else {
      _uiMsgWarning("无法识别字段: " + *text);
    }
  }

  static void NoteSurroundsChanged(MapView& view) {
    CXSetDirty(CLGetGlobalQelData(), true);
    view.Invalidate();
  }

  static void SelectWhere(MapView& view) {
    const std::optional<std::string> condition =
        AskForText({.caption = "条件选择", .prompt = "属性条件, 如 管径 >= 300:"});
    if (!condition) return;
    std::optional<std::string> objection;
    SelectOnMap(view, [&](MapSelector& selector) { objection = selector.Where(*condition, COPYSECTION); });
    if (objection) MessageBox({*objection, MessageKind::kWarning, Buttons::kOk, "条件选择"});
  }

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
      AddRestrictionMenu(window);
      AddLayerNumberMenu(window);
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
