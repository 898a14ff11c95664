#include "suite/shell/view/map_tips.h"

#include <algorithm>
#include <climits>
#include <ranges>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "platform/object/text.h"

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

}  // namespace lumbra
