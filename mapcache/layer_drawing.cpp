#include "mapcache/layer_cache.h"

namespace lumbra {

/// One drawing of one layer. While it lives, the driver has the layer's settings.
class CQelMapLayerCache::Drawing {
 public:
  Drawing(const CQelMapLayerCache& layer, KernelDriver& driver, const CQelTranformation& transformation,
          const CQelMapLayerThemeCacheItem* theme)
      : layer_(layer),
        info_(layer.info_),
        driver_(driver),
        transformation_(transformation),
        theme_(theme),
        scale_(transformation.scale()),
        flags_before_(driver.GetDisplayFlags()) {
    if (info_.plain_when_far && info_.plain_below_scale > scale_)
      driver_.SetDisplayFlags(flags_before_ & ~kDrawSymbols);
    driver_.SetDisplayScale(info_.caps_symbol_size ? std::min(info_.symbol_size_cap, scale_) : scale_);
    driver_.SetSymbolScale(info_.symbol_scale, info_.symbol_scale);
  }

  ~Drawing() {
    driver_.SetDisplayFlags(flags_before_);
    driver_.SetDisplayScale(scale_);
  }

  /// How many pixels a symbol may reach beyond its feature's bounds.
  double Reach() const {
    double widest = driver_.LineWidth(info_.region_border);
    for (const auto& point : layer_.symbols_.points.all()) widest = std::max(widest, driver_.PointSize(point));
    for (const auto& line : layer_.symbols_.lines.all()) widest = std::max(widest, driver_.LineWidth(line));

    for (size_t index = 0; theme_ && index <= theme_->grades().item_count(); ++index) {
      const ThemeItem* const grade = theme_->grades().item(index);
      if (!grade) continue;
      const FeatureSymbols& symbols = grade->info.symbols;
      widest = std::max({widest, driver_.PointSize(symbols.point), driver_.LineWidth(symbols.line)});
    }
    return widest;
  }

  void Draw(const CQelCachedVector& vector) {
    const ThemeItem* const grade = theme_ ? theme_->GetGrade(vector.id) : nullptr;
    if ((grade && !grade->range.Shows(scale_)) || !layer_.layering_.ShowsAt(vector.id, scale_)) return;

    const CQelMapLayerSymbolCache& own = layer_.symbols_;
    const std::span<const D_DOT> points = ToDriver(layer_.vectors_.PointsOf(vector));
    const std::span<const int32_t> runs = layer_.vectors_.RunsOf(vector);
    if (vector.family == GeomFamily::kLine) {
      DrawLines(points, runs, grade ? grade->info.symbols.line : own.lines[vector.symbol]);
    } else if (vector.family == GeomFamily::kRegion) {
      DrawRegion(points, runs, grade ? grade->info.symbols.region : own.regions[vector.symbol]);
    } else if (info_.is_annotation) {
      driver_.DrawText(points.front(), layer_.vectors_.TextOf(vector), own.annotations[vector.symbol]);
    } else {
      for (const D_DOT point : points)
        driver_.DrawPoint(point, grade ? grade->info.symbols.point : own.points[vector.symbol]);
    }
  }

 private:
  /// Valid until the next call.
  std::span<const D_DOT> ToDriver(std::span<const D_DOT> points) {
    if (converted_.size() < points.size()) converted_.resize(points.size());
    std::ranges::transform(points, converted_.begin(), [this](D_DOT point) { return transformation_.LpToDp(point); });
    return {converted_.data(), points.size()};
  }

  void DrawLines(std::span<const D_DOT> points, std::span<const int32_t> runs, const LINSTYLE_INFOstruct& style) {
    for (const int32_t size : runs) {
      driver_.DrawPolyline(points.first(size), style);
      points = points.subspan(size);
    }
  }

  void DrawRegion(std::span<const D_DOT> points, std::span<const int32_t> rings, const PATTERN_INFOstruct& pattern) {
    using enum CQelMapLayerInfoCache::RegionFill;
    if (info_.region_fill != kBorder) driver_.DrawPolygon(points, rings, pattern);
    if (info_.region_fill == kBorder || info_.region_fill == kFillAndBorder)
      DrawLines(points, rings, info_.region_border);
  }

  const CQelMapLayerCache& layer_;
  const CQelMapLayerInfoCache& info_;
  KernelDriver& driver_;
  const CQelTranformation transformation_;
  const CQelMapLayerThemeCacheItem* theme_;
  const double scale_;
  const uint16_t flags_before_;
  std::vector<D_DOT> converted_;
};

bool CQelMapLayerCache::Draw(KernelDriver& driver, const CQelTranformation& transformation, const D_RECT& world,
                             std::optional<std::string_view> theme_name) const {
  if (!info_.ShowsAt(transformation.scale())) return false;
  Drawing drawing(*this, driver, transformation, theme_name ? themes_.GetItem(*theme_name) : themes_.GetDefault());

  // Symbols that reach in from just outside are drawn too, so that neighbouring images join without a seam.
  const D_RECT view = world.Grown(drawing.Reach() / transformation.scale());
  const auto draw_if_in_view = [&](const CQelCachedVector& vector) {
    if (view.Intersects(vector.bounds)) drawing.Draw(vector);
  };

  if (!grid_.IsValid() || view.Contains(grid_.extent())) {
    std::ranges::for_each(vectors_.all(), draw_if_in_view);
  } else {
    for (const uint32_t position : grid_.Select(view)) draw_if_in_view(vectors_.all()[position]);
  }
  return true;
}

}  // namespace lumbra
