#include "suite/shell/view/layer_restriction.h"

#include <QMenu>

#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/framework/data_center.h"
#include "platform/geodb/conditions/condition.h"
#include "platform/os/messages.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_view.h"
#include "suite/shell/view/selection_tools.h"

namespace lumbra {
namespace {

/// The layers select the features inside the region, as a region select does.
constexpr int16_t kInsideRegion = 1;

Restriction Ended(HRESULT result) { return result == S_OK ? Restriction::kDone : Restriction::kMalformed; }

/// Null, after telling the user, when the tree's current item is no layer whose display can be restricted.
Ref<IMapLayer> RestrictableLayer(const CurrentPath& current) {
  const Ref<IMapLayer> layer = ChosenLayer(current);
  if (!layer) return nullptr;
  if (!layer.As<ILayerCase>()) {
    _uiMsgWarning("该图层不能限制显示。");
    return nullptr;
  }
  // A network sets what its line layers show anew at each drawing, which would undo the restriction at once.
  CDcNode node;
  if (node.Open(CXGetDataCenter(CLGetGlobalQelData()), *current()) &&
      node.GetValue(kNodeTypeKey) == kNetworkLinesNode) {
    _uiMsgWarning("管网的管线图层由管网在每次绘制时决定显示内容, 不能限制显示。");
    return nullptr;
  }
  return layer;
}

void Report(MapView& view, Restriction restriction, const std::string& text) {
  if (restriction == Restriction::kNotPossible) _uiMsgWarning("该图层不能限制显示。");
  if (restriction == Restriction::kMalformed) _uiMsgWarning("无法识别条件: " + text);
  if (restriction == Restriction::kDone) view.Invalidate();
}

}  // namespace

Restriction RestrictToCondition(IMapLayer& layer, std::string_view condition) {
  const auto cases = As<ILayerCase>(&layer);
  if (!cases) return Restriction::kNotPossible;
  if (!Condition::Parse(condition)) return Restriction::kMalformed;
  return Ended(cases->SetCaseCondition(condition));
}

Restriction RestrictToRegion(IMapLayer& layer, std::span<const D_DOT> ring) {
  const auto cases = As<ILayerCase>(&layer);
  if (!cases) return Restriction::kNotPossible;
  if (ring.size() < 3) return Restriction::kMalformed;
  const int32_t counts[] = {static_cast<int32_t>(ring.size())};
  return Ended(cases->SetCaseRegion(ring, counts, kInsideRegion));
}

Restriction RestrictToText(IMapLayer& layer, std::string_view text) {
  const auto cases = As<ILayerCase>(&layer);
  return cases ? Ended(cases->SetCaseText(text)) : Restriction::kNotPossible;
}

Restriction ShowAllOf(IMapLayer& layer) {
  const auto cases = As<ILayerCase>(&layer);
  return cases ? Ended(cases->ClearCase()) : Restriction::kNotPossible;
}

void FillRestrictionMenu(QMenu& menu, MapView& view, CurrentPath current) {
  const auto asking = [&view, current](std::string caption, std::string prompt, auto restrict) {
    return [&view, current, caption, prompt, restrict] {
      const Ref<IMapLayer> layer = RestrictableLayer(current);
      if (!layer) return;
      if (const std::optional<std::string> text = AskForText({.caption = caption, .prompt = prompt}))
        Report(view, restrict(*layer, *text), *text);
    };
  };
  menu.addAction(QObject::tr("按条件..."), &view,
                 asking("按条件显示", "属性条件, 如 管径 >= 300:", RestrictToCondition));
  menu.addAction(QObject::tr("按区域"), &view, [&view, current] {
    const Ref<IMapLayer> layer = RestrictableLayer(current);
    if (!layer) return;
    view.SetTool(CreatePickTool(view, {.ring =
                                           [&view, layer](std::span<const D_DOT> ring, SelectType) {
                                             Report(view, RestrictToRegion(*layer, ring), "");
                                             view.SetTool(nullptr, {});
                                           }}),
                 {});
    emit view.StatusChanged(QObject::tr("按区域显示: 依次单击区域的角点, 再单击第一个角点闭合"));
  });
  // An annotation layer restricted to a text draws no annotation at all, which the prompt says.
  menu.addAction(QObject::tr("按注记文本..."), &view,
                 asking("按注记文本显示", "要素的注记文本 (注记图层按文本限制时不显示任何注记):", RestrictToText));
  menu.addAction(QObject::tr("全部显示"), &view, [&view, current] {
    if (const Ref<IMapLayer> layer = ChosenLayer(current)) Report(view, ShowAllOf(*layer), "");
  });
}

}  // namespace lumbra
