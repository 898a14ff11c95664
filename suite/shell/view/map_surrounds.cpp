#include "suite/shell/view/map_surrounds.h"

#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/framework/carto/carto_element.h"

namespace lumbra {
namespace {

Ref<IMapSurround> SurroundOf(IMap& map) {
  Ref<IMapSurround> surround;
  map.get_MapSurround(&surround);
  return surround;
}

std::vector<Ref<ICartoElement>> ElementsOf(IMap& map) {
  const Ref<IMapSurround> surround = SurroundOf(map);
  std::vector<Ref<ICartoElement>> elements;
  Ref<ICartoElement> element;
  int16_t position = 0;
  for (auto step = FIRST; surround && surround->EnumElement(step, &element, &position) == S_OK && element; step = NEXT)
    elements.push_back(element);
  return elements;
}

}  // namespace

bool PlaceSurround(IMap& map, SurroundKind kind, const D_RECT& bound) {
  const Ref<IMapSurround> surround = SurroundOf(map);
  Ref<ICartoElement> element;
  const HRESULT created = !surround                           ? S_FALSE
                          : kind == SurroundKind::kNorthArrow ? surround->CreateNorthArrow(&element)
                          : kind == SurroundKind::kLegend     ? surround->CreateLegend(&element)
                                                              : surround->CreateScaleBar(&element);
  return created == S_OK && element && element->put_Bound(bound) == S_OK;
}

void DrawSurrounds(IMap& map, IDisplay& display) {
  for (const Ref<ICartoElement>& element : ElementsOf(map)) {
    D_RECT bound;
    int32_t visible = 0;
    if (element->get_Visible(&visible) == S_OK && visible && element->get_Bound(&bound) == S_OK)
      element->Draw(&display, bound);
  }
}

int RemoveSurroundsAt(IMap& map, D_DOT point) {
  const Ref<IMapSurround> surround = SurroundOf(map);
  std::vector<Ref<ICartoElement>> hit;
  for (const Ref<ICartoElement>& element : ElementsOf(map)) {
    D_RECT bound;
    if (element->get_Bound(&bound) == S_OK && bound.Contains(point)) hit.push_back(element);
  }
  for (const Ref<ICartoElement>& doomed : hit) surround->DelElement(doomed.get());
  return static_cast<int>(hit.size());
}

}  // namespace lumbra
