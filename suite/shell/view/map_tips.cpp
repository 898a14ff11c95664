/*
 * Finds the text to show when the mouse rests on the map, and lets the user choose the fields that
 * go into it. The choice goes through ParseTipFields into the preferences as plain field numbers,
 * not tied to the layer they were chosen from.
 */
#include "suite/shell/view/map_tips.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <ranges>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "platform/framework/preferences.h"
#include "platform/object/text.h"
#include "platform/os/messages.h"
#include "suite/shell/view/layer_fields.h"

namespace lumbra {

std::string TipAt(IMap& map, IDisplay& display, D_DOT point, double distance) {
  Ref<IMapLayer> root;
  const auto group = map.get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  if (!group) return {};

  // The last layer is drawn over the others.
  for (const Ref<IMapLayer>& layer : AllLayersOf(*group) | std::views::reverse) {
    int32_t visible = 0;
    const auto features = layer.As<IFeatureLayer>();
    if (!features || layer->get_Visible(&visible) != S_OK || !visible) continue;

    std::string tip;
    int32_t hit = 0;
    // A hit without text does not end the search: a lower layer may still give the tip.
    if (features->GetDynamicAttTip(&tip, &hit, &display, point.x, point.y, distance) == S_OK && hit && !tip.empty())
      return tip;
  }
  return {};
}

std::optional<std::vector<int32_t>> ParseTipFields(std::string_view text, const CATT_STRU& fields) {
  std::string spaced(text);
  std::ranges::replace(spaced, ',', ' ');
  std::vector<int32_t> numbers;
  for (const std::string& word : Split(spaced, ' ')) {
    if (word.empty()) continue;
    const std::optional<int64_t> number = ParseInteger(word);
    // A word that reads as a number is never looked up as a name. With the fields 名称 and 管径, the
    // text "0, 管径" gives 0 and 1; "7" is taken too, as numbers are not checked against the fields,
    // which may be empty. Order and repeats are kept, and blank text gives an empty list.
    const int64_t named = number ? -1 : fields.FieldIndex(word);
    if (number && (*number < 0 || *number > INT32_MAX)) return std::nullopt;
    if (!number && named < 0) return std::nullopt;
    numbers.push_back(static_cast<int32_t>(number ? *number : named));
  }
  return numbers;
}

std::string NumberedFields(const CATT_STRU& fields) {
  std::vector<std::string> listed;
  for (size_t index = 0; index < fields.fields.size(); ++index)
    listed.push_back(std::to_string(index) + " " + fields.fields[index].name);
  return Join(listed, ", ");
}

void AskForTipFields(const CurrentPath& current) {
  const Ref<IMapLayer> layer = LayerAt(current);
  // Its fields would be taken as a feature class's, which are others.
  if (layer && !layer.As<IFeatureLayer>()) {
    _uiMsgWarning("“" + LayerNameOf(*layer) + "” 不显示提示: 只有要素类图层显示提示字段。请在工程树中选择要素类图层。");
    return;
  }
  // Without a current layer the structure is empty, so the text can then hold numbers but not
  // names.
  const CATT_STRU fields = layer ? FieldsOfLayer(*layer).value_or(CATT_STRU()) : CATT_STRU();

  std::string now;
  for (const int32_t field : CurrentPreferences().tooltip_fields)
    now += (now.empty() ? "" : ",") + std::to_string(field);
  const std::string prompt = fmt::format(
      "鼠标停留在要素类图层的要素上时显示的字段 (简单要素类图层没有提示)。\n{}\n字段名称或从 0 起的序号, 如 0,2:",
      fields.fields.empty() ? "在工程树中选择图层, 可看到它的字段。" : "当前图层的字段: " + NumberedFields(fields));
  const std::optional<std::string> text = AskForText({.caption = "提示字段", .prompt = prompt, .suggestion = now});
  // No answer leaves the preferences alone, unlike an empty one, which clears the fields.
  if (!text) return;
  if (const std::optional<std::vector<int32_t>> numbers = ParseTipFields(*text, fields)) {
    CurrentPreferences().tooltip_fields = *numbers;
  } else {
    _uiMsgWarning("无法识别字段: " + *text);
  }
}

}  // namespace lumbra
