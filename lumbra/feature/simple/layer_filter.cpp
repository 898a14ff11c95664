#include "lumbra/feature/simple/layer_filter.h"

#include <algorithm>

#include "platform/storage/archive.h"

namespace lumbra {
namespace {

using namespace std::string_view_literals;

struct FilterSection {
  std::string condition;
};

template <class Archive>
void Transfer(Archive& ar, FilterSection& section) {
  ar(Signature{"LayerFilter\0"sv}, CountedText(section.condition), Signature{"EndFilter\0"sv});
}

}  // namespace

HRESULT LayerFilterImpl::SetAttCondition(std::string_view condition) {
  filter_.SetAttCondition(condition);
  return S_OK;
}

HRESULT LayerFilterImpl::SetSpaCondition(const CPolygon* region, int16_t mode) {
  if (!region) return S_FALSE;
  filter_.SetSpaCondition(*region, static_cast<SpatialMode>(mode));
  return S_OK;
}

HRESULT LayerFilterImpl::SetSpaRectCondition(const D_RECT* rectangle, int16_t mode, int16_t flag) {
  if (!rectangle) return S_FALSE;
  filter_.SetSpaRectCondition(*rectangle, mode, flag);
  return S_OK;
}

HRESULT LayerFilterImpl::GetClauseLen(int16_t* length) {
  return Give(length, std::min<size_t>(filter_.GetAttCondition().size(), INT16_MAX));
}

HRESULT LayerFilterImpl::GetSpaCondition(CPolygon* region, int16_t* mode) {
  if (!region || !mode) return S_FALSE;
  if (SpatialMode kept; filter_.GetSpaCondition(region, &kept)) *mode = static_cast<int16_t>(kept);
  return S_OK;
}

HRESULT LayerFilterImpl::GetSpaRectCondition(D_RECT* rectangle, int16_t* mode, int16_t* flag) {
  if (!rectangle || !mode || !flag) return S_FALSE;
  filter_.GetSpaRectCondition(rectangle, mode, flag);
  return S_OK;
}

bool LayerFilterImpl::SaveFilter(IStream& stream) const {
  return filter_.IsEmpty() || WriteFields(stream, FilterSection{filter_.Save()});
}

void LayerFilterImpl::LoadFilter(IStream& stream) {
  FilterSection section;
  if (ReadFields(stream, section) && !section.condition.empty()) filter_.Load(section.condition);
}

}  // namespace lumbra
