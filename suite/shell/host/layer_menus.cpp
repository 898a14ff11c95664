#include "suite/shell/host/layer_menus.h"

#include <fmt/format.h>

#include <QMenuBar>

#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/geodb/error.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/older_data.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/tree/dc_tree_ctrl.h"
#include "suite/shell/view/layer_numbers.h"
#include "suite/shell/view/layer_restriction.h"
#include "suite/shell/view/map_view.h"
#include "suite/shell/view/selection_tools.h"

namespace lumbra {
namespace {

std::string ListedNumbers(const LayerNumbers& numbers) {
  std::string listed;
  for (const LayerNumber& number : numbers.List()) {
    listed += fmt::format("{}{}{}{}", listed.empty() ? "" : ", ", number.number,
                          number.name.empty() ? "" : " " + number.name, number.on ? "" : " (关)");
  }
  return listed.empty() ? "无" : listed;
}

/// What the user typed, read by `parse`; nothing, after telling the user, when it does not read.
template <class Parse>
auto AskForNumbers(const TextQuestion& question, Parse parse) -> decltype(parse(std::string_view())) {
  const std::optional<std::string> text = AskForText(question);
  if (!text) return std::nullopt;
  auto parsed = parse(*text);
  if (!parsed) _uiMsgWarning("无法识别图层号: " + *text);
  return parsed;
}

bool AskForCurrentNumber(const LayerNumbers& numbers) {
  const std::optional<int32_t> number =
      AskForNumbers({.caption = "当前图层号",
                     .prompt = "已有的图层号: " + ListedNumbers(numbers) + "\n新要素的图层号:",
                     .suggestion = std::to_string(numbers.Current())},
                    ParseLayerNumber);
  if (number) numbers.SetCurrent(*number);
  return number.has_value();
}

bool AskForReplacement(const LayerNumbers& numbers) {
  const auto renumbering = AskForNumbers(
      {.caption = "替换图层号", .prompt = "已有的图层号: " + ListedNumbers(numbers) + "\n原图层号和新图层号, 如 2 5:"},
      ParseRenumbering);
  if (renumbering) numbers.Replace(renumbering->first, renumbering->second);
  return renumbering.has_value();
}

bool AskForSelectedNumber(const LayerNumbers& numbers) {
  const std::optional<int32_t> number =
      AskForNumbers({.caption = "修改选中要素的图层号", .prompt = "选中要素的新图层号:"}, ParseLayerNumber);
  if (!number) return false;
  if (numbers.RenumberSelected(*number) == 0) {
    _uiMsgWarning("该图层没有选中的要素。");
    return false;
  }
  return true;
}

/// Null, after telling the user, when the tree's current item is no layer.
Ref<IMapLayer> CurrentLayer(MainWindow& window) {
  Ref<IMapLayer> layer;
  if (!window.tree() || !CXGetLayer(CLGetGlobalQelData(), window.tree()->CurrentPath(), &layer))
    _uiMsgWarning("请先在工程树中选择一个图层。");
  return layer;
}

/// Null, after telling the user, when the tree's current item is no layer whose display can be restricted.
Ref<IMapLayer> RestrictableLayer(MainWindow& window) {
  const Ref<IMapLayer> layer = CurrentLayer(window);
  if (!layer) return nullptr;
  if (!layer.As<ILayerCase>()) {
    _uiMsgWarning("该图层不能限制显示。");
    return nullptr;
  }
  // A network sets what its line layers show anew at each drawing, which would undo the restriction at once.
  CDcNode node;
  if (node.Open(CXGetDataCenter(CLGetGlobalQelData()), window.tree()->CurrentPath()) &&
      node.GetValue(kNodeTypeKey) == kNetworkLinesNode) {
    _uiMsgWarning("管网的管线图层由管网在每次绘制时决定显示内容, 不能限制显示。");
    return nullptr;
  }
  return layer;
}

void Report(MainWindow& window, Restriction restriction, const std::string& text) {
  if (restriction == Restriction::kNotPossible) _uiMsgWarning("该图层不能限制显示。");
  if (restriction == Restriction::kMalformed) _uiMsgWarning("无法识别条件: " + text);
  if (restriction == Restriction::kDone) window.map_view().Invalidate();
}

}  // namespace

/// The desktop's own commands that restrict what the tree's current layer shows, for the time being.
void AddRestrictionMenu(MainWindow& window) {
  QMenu& menu = *window.menuBar()->addMenu(QObject::tr("限制显示"));
  const auto asking = [&window](std::string caption, std::string prompt, auto restrict) {
    return [&window, caption, prompt, restrict] {
      const Ref<IMapLayer> layer = RestrictableLayer(window);
      if (!layer) return;
      if (const std::optional<std::string> text = AskForText({.caption = caption, .prompt = prompt}))
        Report(window, restrict(*layer, *text), *text);
    };
  };
  menu.addAction(QObject::tr("按条件..."), &window,
                 asking("按条件显示", "属性条件, 如 管径 >= 300:", RestrictToCondition));
  menu.addAction(QObject::tr("按区域"), &window, [&window] {
    const Ref<IMapLayer> layer = RestrictableLayer(window);
    MapView& view = window.map_view();
    if (!layer) return;
    view.SetTool(CreatePickTool(view, {.ring =
                                           [&window, layer](std::span<const D_DOT> ring, SelectType) {
                                             Report(window, RestrictToRegion(*layer, ring), "");
                                             window.map_view().SetTool(nullptr, {});
                                           }}),
                 {});
    emit view.StatusChanged(QObject::tr("按区域显示: 依次单击区域的角点, 再单击第一个角点闭合"));
  });
  // An annotation layer restricted to a text draws no annotation at all, which the prompt says.
  menu.addAction(QObject::tr("按注记文本..."), &window,
                 asking("按注记文本显示", "要素的注记文本 (注记图层按文本限制时不显示任何注记):", RestrictToText));
  menu.addAction(QObject::tr("全部显示"), &window, [&window] {
    if (const Ref<IMapLayer> layer = CurrentLayer(window)) Report(window, ShowAllOf(*layer), "");
  });
}

/// The layer numbers of older data behind the tree's current layer. Changing them changes the data, which an
/// older-format file keeps only once the project is saved.
void AddLayerNumberMenu(MainWindow& window) {
  QMenu& menu = *window.menuBar()->addMenu(QObject::tr("图层号"));
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &window] {
    Ref<IMapLayer> layer;
    const bool numbered = window.tree() && CXGetLayer(CLGetGlobalQelData(), window.tree()->CurrentPath(), &layer) &&
                          LayerNumbers(*layer).Any();
    for (QAction* action : menu.actions()) action->setEnabled(numbered);
  });
  const auto on_numbers = [&window](auto change, bool changes_data) {
    return [&window, change, changes_data] {
      const Ref<IMapLayer> layer = CurrentLayer(window);
      if (!layer) return;
      const LayerNumbers numbers(*layer);
      if (!numbers.Any()) {
        _uiMsgWarning("该图层没有图层号。");
        return;
      }
      if (!change(numbers)) return;
      if (changes_data) CXSetDirty(CLGetGlobalQelData(), true);
      window.map_view().Invalidate();
    };
  };
  // Only layers that draw as older projects did, without themes, hide what is switched off; so the window says it.
  const auto turning_all = [&window](bool on) {
    return [&window, on](const LayerNumbers& numbers) {
      numbers.TurnOnOffAll(on);
      emit window.map_view().StatusChanged(
          on ? QObject::tr("图层号已全部打开")
             : QObject::tr("图层号已全部关闭: 其要素不能再选择; 按专题绘制的图层仍然显示它们"));
      return true;
    };
  };
  menu.addAction(QObject::tr("全部打开"), &window, on_numbers(turning_all(true), false));
  menu.addAction(QObject::tr("全部关闭"), &window, on_numbers(turning_all(false), false));
  menu.addAction(QObject::tr("当前图层号..."), &window, on_numbers(AskForCurrentNumber, false));
  menu.addAction(QObject::tr("替换图层号..."), &window, on_numbers(AskForReplacement, true));
  menu.addAction(QObject::tr("修改选中要素的图层号..."), &window, on_numbers(AskForSelectedNumber, true));
}

void AddDataMenu(MainWindow& window) {
  QMenu& menu = *window.menuBar()->addMenu(QObject::tr("数据"));
  menu.addAction(QObject::tr("从工程库打开..."), &window, [&window] { window.RunCommand("OpenProjectPool"); });
  menu.addAction(QObject::tr("追加旧格式数据..."), &window, [&window] {
    CQelProject* const project = CLGetGlobalQelData();
    if (!CXIsOpened(project)) return;
    const std::optional<std::filesystem::path> file =
        AskForFile({FileQuestion::Purpose::kOpen, "追加旧格式数据", "所有文件(*)", ProjectFolder()});
    if (!file) return;
    std::string why;
    const std::optional<AnalyzeKind> kind = AnalyzeKindOf(*file, &why);
    if (!kind) {
      _uiMsgWarning(
          fmt::format("无法读取旧格式数据: {}\n它不是点、线、区文件, 地图工程或类备份。作为数据文件读取时: {}",
                      file->string(), why));
      return;
    }
    const std::string group = window.ItemArgumentFor(CommandLibrary::Argument::kItemsGroup).substr(1);
    if (AppendAnalyzedFile(project, group, *file, *kind) == 0) {
      _uiMsgWarning(fmt::format("无法读取旧格式数据: {}\n{}", file->string(), LastGeodbError().reason));
      return;
    }
    window.map_view().Invalidate();
  });
}

}  // namespace lumbra
