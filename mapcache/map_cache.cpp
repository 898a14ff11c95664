/*
 * Holds the cached layers of a project by item index and draws them in that order onto one driver.
 * `Cache` fills the slots and notes a reason for each item, and `Draw` sets up the driver once
 * before it goes through the filled slots.
 */
#include "mapcache/map_cache.h"

#include "lumbra/document/interfaces/map_layer.h"
#include "mapcache/layer_cache.h"
#include "suite/project/project_library.h"

namespace lumbra {

// Constructor and destructor are defined here because the header just declares
// `CQelMapLayerCache`, and `unique_ptr` needs the whole type to delete one.
CQelMapCache::CQelMapCache() = default;
CQelMapCache::~CQelMapCache() = default;

bool CQelMapCache::Cache(CQelProject* project, bool huanyuan, bool high_quality) {
  huanyuan_ = huanyuan;
  high_quality_ = high_quality;
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    Ref<IMapLayer> layer;
    auto cache = std::make_unique<CQelMapLayerCache>();
    LeftOut why = LeftOut::kOtherKind;
    // If the layer cannot be fetched, its cache is not tried and `why` keeps `kOtherKind`.
    const bool cached = CXGetLayer(project, CXGetItemDcPath(project, index), &layer) && cache->Cache(*layer, &why);
    // By the item's index, so that a second call replaces what the first cached instead of adding it again.
    const auto slot = static_cast<size_t>(index);
    if (layers_.size() <= slot) layers_.resize(slot + 1);
    if (left_out_.size() <= slot) left_out_.resize(slot + 1, LeftOut::kOtherKind);
    if (cached) layers_[slot] = std::move(cache);
    // Written for cached items too, which is harmless because `WhyLeftOut` asks `HoldsItem` first.
    left_out_[slot] = why;
  }
  return true;
}

std::optional<LeftOut> CQelMapCache::WhyLeftOut(size_t item) const {
  if (HoldsItem(item)) return std::nullopt;
  return item < left_out_.size() ? left_out_[item] : LeftOut::kOtherKind;
}

bool CQelMapCache::Draw(KernelDriver& driver, const D_RECT& world, const RECT& device, std::span<const int> states,
                        std::span<const std::string> themes) const {
  CQelTranformation transformation;
  transformation.SetParam(world, device);

  const auto exact = [](int32_t pixels) { return static_cast<double>(pixels); };
  // The symbol flag is taken out first and put back by `huanyuan_` alone, so its earlier state in
  // the driver does not matter. The other flags stay as the caller set them.
  const uint16_t other_flags = driver.GetDisplayFlags() & ~kDrawSymbols;
  driver.SetDeviceRect({exact(device.left), exact(device.top), exact(device.right), exact(device.bottom)});
  driver.SetDisplayScale(transformation.scale());
  driver.SetDisplayFlags(huanyuan_ ? other_flags | kDrawSymbols : other_flags);

  for (size_t item = 0; item < layers_.size(); ++item) {
    // Items beyond the end of `states` are drawn: with states 1 and 0 for four layers, just the
    // second is hidden.
    if (!layers_[item] || (item < states.size() && states[item] == 0)) continue;
    layers_[item]->Draw(driver, transformation, world,
                        item < themes.size() ? std::optional<std::string_view>(themes[item]) : std::nullopt);
  }
  return true;
}

}  // namespace lumbra
