/*
 * Writes the coordinates of vertices as text on a display. The objects that meet the display's map
 * window are selected into a temporary set, their shapes are gathered into one list of paths, and
 * each vertex of that list gets a label. The kind of class decides which set is filled, and
 * another kind ends the work before the display is changed.
 */
#include "lumbra/feature/topological/vertex_labels.h"

#include <fmt/core.h>

#include "platform/display/display.h"
#include "platform/geodb/classes/stored_class.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

constexpr double kCharacterSize = 15;

std::unique_ptr<CObjectSet> MakeVertexSource(int32_t class_kind) {
  if (class_kind == SpaceKind::kFeatureClass) return std::make_unique<CArcSet>();
  return class_kind == SpaceKind::kSimpleFeatureClass ? MakeSetFor(class_kind) : nullptr;
}

// Six decimals are always written, so (1.5, 2) in round brackets becomes "(1.500000,2.000000)".
std::string CoordinatesOf(D_DOT vertex, VertexBrackets brackets) {
  const std::string_view pair = brackets == VertexBrackets::kRound ? "()" : "[]";
  return fmt::format("{}{:.6f},{:.6f}{}", pair.front(), vertex.x, vertex.y, pair.back());
}

}  // namespace

void LabelVertexCoordinates(IDisplay& display, CStoredCls& cls, VertexBrackets brackets) {
  const auto device = As<IDisplayView>(&display);
  const Ref<ITransformation> transformation = display.GetTransformation();
  const std::unique_ptr<CObjectSet> set = MakeVertexSource(cls.GetSpaceType());
  if (!device || !transformation || !set) return;

  // The scale must be read before it is set to 1, because it is carried by the text size from here
  // on. A scale of 2 gives texts of size 30.
  const double size = kCharacterSize * device->GetSymbolScale();
  device->SetSymbolScale(1);

  const D_RECT window = transformation->GetMapRect();
  cls.RectSelect(&window, set.get());

  Paths paths;
  // A negative position ends the walk, and an object that cannot be read is skipped.
  for (int32_t at = set->MoveFirst(); at >= 0; at = set->MoveNext()) {
    if (const Feature* feature = set->ReadFeature()) feature->shape.get().AppendTo(paths);
  }
  for (const D_DOT& vertex : paths.xy) display.DrawText(vertex, size, size, CoordinatesOf(vertex, brackets));
}

}  // namespace lumbra
