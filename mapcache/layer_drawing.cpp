#include "mapcache/layer_cache.h"
#include "platform/display/features/feature_painter.h"

namespace lumbra {
namespace {

using Kind = DrawnFeature::Kind;

/// Lines of one style that follow each other are drawn in one call, up to so many points, which stay in the cache.
constexpr size_t kMostBatchedPoints = 4096;

}  // namespace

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
        flags_before_(driver.GetDisplayFlags()),
        rules_(PaintRules::ForRegionFill(info_.region_fill, info_.region_border)) {
    if (info_.plain_when_far != 0 && info_.plain_below_scale > scale_)
      driver_.SetDisplayFlags(flags_before_ & ~kDrawSymbols);
    driver_.SetDisplayScale(info_.caps_symbol_size != 0 ? std::min(info_.symbol_size_cap, scale_) : scale_);
    driver_.SetSymbolScale(info_.symbol_scale, info_.symbol_scale);
  }

  ~Drawing() {
    DrawBatch();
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
    if (!ItemShows(grade, scale_, /*heeds_switch=*/false) || !layer_.layering_.ShowsAt(vector.id, scale_)) return;

    const Kind kind = KindOf(vector);
    const FeatureSymbol symbol = grade ? SymbolOf(kind, grade->info.symbols) : OwnSymbol(vector, kind);
    const auto* const line = std::get_if<const LINSTYLE_INFOstruct*>(&symbol);
    if (!line || *line != batched_line_ || points_.size() > kMostBatchedPoints) DrawBatch();

    AddToDriver(layer_.vectors_.PointsOf(vector));
    const std::span<const int32_t> runs = layer_.vectors_.RunsOf(vector);
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    if (line) {
      batched_line_ = *line;
    } else {
      PaintFeature(driver_, rules_, points_, runs_, symbol);
      Clear();
    }
  }

 private:
  Kind KindOf(const CQelCachedVector& vector) const {
    if (vector.family == GeomFamily::kLine) return Kind::kLine;
    if (vector.family == GeomFamily::kRegion) return Kind::kRegion;
    return info_.is_annotation ? Kind::kText : Kind::kPoint;
  }

  FeatureSymbol OwnSymbol(const CQelCachedVector& vector, Kind kind) const {
    const CQelMapLayerSymbolCache& own = layer_.symbols_;
    switch (kind) {
      case Kind::kPoint:
        return &own.points[vector.symbol];
      case Kind::kLine:
        return &own.lines[vector.symbol];
      case Kind::kRegion:
        return &own.regions[vector.symbol];
      case Kind::kText:
        break;
    }
    return TextSymbol{layer_.vectors_.TextOf(vector), &own.annotations[vector.symbol]};
  }

  void AddToDriver(std::span<const D_DOT> points) {
    const size_t first = points_.size();
    points_.resize(first + points.size());
    std::ranges::transform(points, points_.begin() + first, [this](D_DOT p) { return transformation_.LpToDp(p); });
  }

  void DrawBatch() {
    if (batched_line_) PaintFeature(driver_, rules_, points_, runs_, batched_line_);
    Clear();
  }

  void Clear() {
    points_.clear();
    runs_.clear();
    batched_line_ = nullptr;
  }

  const CQelMapLayerCache& layer_;
  const CQelMapLayerInfoCache& info_;
  KernelDriver& driver_;
  const CQelTranformation transformation_;
  const CQelMapLayerThemeCacheItem* theme_;
  const double scale_;
  const uint16_t flags_before_;
  const PaintRules rules_;
  /// Those of the lines in `batched_line_`, or of the one feature being drawn, in driver coordinates.
  std::vector<D_DOT> points_;
  std::vector<int32_t> runs_;
  const LINSTYLE_INFOstruct* batched_line_ = nullptr;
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
