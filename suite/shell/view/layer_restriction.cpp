#include "suite/shell/view/layer_restriction.h"

#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/geodb/conditions/condition.h"

namespace lumbra {
namespace {

/// The layers select the features inside the region, as a region select does.
constexpr int16_t kInsideRegion = 1;

Restriction Ended(HRESULT result) { return result == S_OK ? Restriction::kDone : Restriction::kMalformed; }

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

}  // namespace lumbra
