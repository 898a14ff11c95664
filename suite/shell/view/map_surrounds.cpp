/*
 * Places, draws and removes the elements that lie over the map, and works out the rows of a new
 * legend. An element's bound is kept in window pixels, so drawing and hit testing both pass it
 * through ShownRectOf first, and drawing then turns the result into map coordinates for the
 * element. The menu commands act later: they set a pick tool on the view, whose callback asks for
 * the map at the time of the pick. A change that succeeds marks the project as changed and has the
 * view drawn anew.
 */
#include "suite/shell/view/map_surrounds.h"

#include <QMenu>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/display/driver/color_library.h"
#include "platform/framework/carto/carto_element.h"
#include "platform/geodb/feature.h"
#include "platform/geodb/sets/sets.h"
#include "suite/elements/legend.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/layer_fields.h"
#include "suite/shell/view/map_view.h"
#include "suite/shell/view/selection_tools.h"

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
  // The position carries the place of the enumeration from call to call, so it lives outside the
  // loop. The elements are gathered before use, which lets RemoveSurroundsAt delete them without
  // disturbing the walk.
  for (auto step = FIRST; surround && surround->EnumElement(step, &element, &position) == S_OK && element; step = NEXT)
    elements.push_back(element);
  return elements;
}

/// A row for a layer of features, with the look of its first feature; nothing for a layer of annotations or without
/// features.
std::optional<LegendEntry> LegendEntryOf(IMapLayer& layer) {
  CAttributeSpace* const records = As<IAnnotationLayer>(&layer) ? nullptr : RecordsOfLayer(layer);
  const std::unique_ptr<CObjectSet> first = records ? MakeSetFor(records->GetSpaceType()) : nullptr;
  if (!first || !records->AttSelect("", first.get(), {.limit = 1}) || first->MoveFirst() < 0) return std::nullopt;
  const Feature* const feature = first->ReadFeature(kCurrentObject);
  if (!feature || feature->is_annotation) return std::nullopt;

  LegendEntry entry{.label = LayerNameOf(layer)};
  switch (feature->shape.get().Family()) {
    case GeomFamily::kPoint:
      entry.swatch = LegendEntry::Swatch::kPoint;
      entry.color = GetCOLORREFByColorNo(feature->point.outclr0);
      break;
    case GeomFamily::kLine:
      entry.swatch = LegendEntry::Swatch::kLine;
      entry.color = GetCOLORREFByColorNo(feature->line.outclr0);
      break;
    // Whatever is neither point nor line gets a region swatch, in its fill colour.
    default:
      entry.swatch = LegendEntry::Swatch::kRegion;
      entry.color = GetCOLORREFByColorNo(feature->region.fillclr);
  }
  return entry;
}

/// The shown layers of the map, from the top down, as a legend lists them.
std::vector<LegendEntry> LegendEntriesOf(IMap& map) {
  Ref<IMapLayer> root;
  const auto group = map.get_BasicLayer(&root) == S_OK ? root.As<IGroupLayer>() : nullptr;
  std::vector<LegendEntry> entries;
  for (const Ref<IMapLayer>& layer : group ? AllLayersOf(*group) : std::vector<Ref<IMapLayer>>()) {
    int32_t visible = 0;
    if (layer->get_Visible(&visible) != S_OK || !visible) continue;
    // Inserting at the front turns the drawing order round: layers A, B, C give the rows C, B, A,
    // with the topmost first.
    if (std::optional<LegendEntry> entry = LegendEntryOf(*layer)) entries.insert(entries.begin(), std::move(*entry));
  }
  return entries;
}

/// Where a rectangle of the display's window lies on the map.
D_RECT MapRectOf(IDisplay& display, const D_RECT& window_rect) {
  const Ref<ITransformation> transformation = display.GetTransformation();
  D_RECT map_rect = D_RECT::Around(transformation->WpToLp({window_rect.xmin, window_rect.ymin}));
  map_rect.Include(transformation->WpToLp({window_rect.xmax, window_rect.ymax}));
  return map_rect;
}

/// Where an element placed in that rectangle of the window shows: moved back into a window that became too small for
/// it, as one by the lower edge is when a pane opens below the map.
D_RECT ShownRectOf(IDisplay& display, const D_RECT& placed) {
  const D_RECT window = WindowRectOf(display, display.GetTransformation()->GetMapRect());
  // The inner term pulls the element back from the far edge, the outer one keeps it from passing
  // the near edge. In a window from 0 to 800, an element at 700 to 900 gets min(0, -100) = -100
  // and shows at 600 to 800. One at 0 to 1000 gets max(0, -200) = 0, so an element too wide for
  // the window keeps its near edge in sight. One that already fits gets 0.
  const double dx = std::max(window.xmin - placed.xmin, std::min(0.0, window.xmax - placed.xmax));
  const double dy = std::max(window.ymin - placed.ymin, std::min(0.0, window.ymax - placed.ymax));
  return {placed.xmin + dx, placed.ymin + dy, placed.xmax + dx, placed.ymax + dy};
}

void NoteSurroundsChanged(MapView& view) {
  CXSetDirty(CLGetGlobalQelData(), true);
  view.Invalidate();
}

}  // namespace

bool PlaceSurround(IMap& map, SurroundKind kind, const D_RECT& bound) {
  const Ref<IMapSurround> surround = SurroundOf(map);
  Ref<ICartoElement> element;
  const HRESULT created = !surround                           ? S_FALSE
                          : kind == SurroundKind::kNorthArrow ? surround->CreateNorthArrow(&element)
                          : kind == SurroundKind::kLegend     ? surround->CreateLegend(&element)
                                                              : surround->CreateScaleBar(&element);
  // A new legend lists the layers that the map shows as it is placed.
  if (const auto legend = element.As<ILegend>()) legend->put_Entries(LegendEntriesOf(map));
  return created == S_OK && element && element->put_Bound(bound) == S_OK;
}

void DrawSurrounds(IMap& map, IDisplay& display) {
  for (const Ref<ICartoElement>& element : ElementsOf(map)) {
    D_RECT bound;
    int32_t visible = 0;
    // The stored bound is left alone; the shift holds for this drawing, so the element returns to
    // its place when the window grows again.
    if (element->get_Visible(&visible) == S_OK && visible && element->get_Bound(&bound) == S_OK)
      element->Draw(&display, MapRectOf(display, ShownRectOf(display, bound)));
  }
}

int RemoveSurroundsAt(IMap& map, IDisplay& display, D_DOT window_point) {
  const Ref<IMapSurround> surround = SurroundOf(map);
  std::vector<Ref<ICartoElement>> hit;
  for (const Ref<ICartoElement>& element : ElementsOf(map)) {
    D_RECT bound;
    if (element->get_Bound(&bound) == S_OK && ShownRectOf(display, bound).Contains(window_point))
      hit.push_back(element);
  }
  // The elements to delete were listed by the same surround, so it is not null when there are
  // some. All elements under the point go, not just the topmost.
  for (const Ref<ICartoElement>& doomed : hit) surround->DelElement(doomed.get());
  return static_cast<int>(hit.size());
}

void FillSurroundMenu(QMenu& menu, MapView& view) {
  const auto placing = [&view](SurroundKind kind) {
    // The kind is captured by value, as the argument is gone when the command is chosen. The view
    // is captured by reference and is also the context of the menu's connections, which end with
    // it.
    return [&view, kind] {
      view.SetTool(CreatePickTool(view, {.rect =
                                             [&view, kind](const D_RECT& bound, SelectType) {
                                               // The drag arrives as a map rectangle and is turned
                                               // into window pixels before it is stored.
                                               if (Ref<IMap> map;
                                                   CXGetMap(CLGetGlobalQelData(), &map) &&
                                                   PlaceSurround(*map, kind, WindowRectOf(*view.Display(), bound)))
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
                                             const Ref<IDisplay> display = view.Display();
                                             // The pick arrives in map coordinates, while the
                                             // elements are hit in window ones.
                                             const D_DOT in_window = display->GetTransformation()->LpToWp(point);
                                             if (Ref<IMap> map; CXGetMap(CLGetGlobalQelData(), &map) &&
                                                                RemoveSurroundsAt(*map, *display, in_window) > 0)
                                               NoteSurroundsChanged(view);
                                           }}),
                 {});
  });
}

}  // namespace lumbra
