#include "mapcache/layer_cache.h"
#include "platform/display/features/feature_painter.h"

namespace lumbra {
namespace {

using Kind = DrawnFeature::Kind;

/// Lines of one style that follow each other are drawn in one call, up to so many points: enough that the calls cost
/// little beside the lines, few enough that the points stay in the processor's cache between conversion and drawing.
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
    points_.resize(2 * kMostBatchedPoints);
    runs_.resize(kMostBatchedPoints);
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
    // Without a grade, a feature shows; asking costs a call for each one.
    if (grade && !ItemShows(grade, scale_, /*heeds_switch=*/false)) return;
    if (!layer_.layering_.ShowsAt(vector.id, scale_)) return;

    const Kind kind = KindOf(vector);
    if (kind == Kind::kLine)
      return AddLine(vector, grade ? grade->info.symbols.line : layer_.symbols_.lines[vector.symbol]);
    DrawAlone(vector, kind, grade);
  }

 private:
  /// Apart from the walk over many lines, which it would slow.
  [[gnu::noinline]] void DrawAlone(const CQelCachedVector& vector, Kind kind, const ThemeItem* grade) {
    DrawBatch();
    AddShape(vector, [transformation = transformation_](D_DOT point) { return transformation.LpToDp(point); });
    PaintFeature(driver_, rules_, points(), runs(),
                 grade ? SymbolOf(kind, grade->info.symbols) : OwnSymbol(vector, kind));
    Clear();
  }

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

  /// A batch of lines goes to the window in one pass, through the driver coordinates that the other features take, so
  /// that every point lands where `PaintFeature` would put it.
  void AddLine(const CQelCachedVector& vector, const LINSTYLE_INFOstruct& line) {
    if (&line != batched_line_ || point_count_ > kMostBatchedPoints) DrawBatch();
    AddShape(vector, [transformation = transformation_, to_window = driver_.window_placement()](D_DOT point) {
      return to_window(transformation.LpToDp(point));
    });
    batched_line_ = &line;
  }

  /// Through a plain pointer, which the compiler need not read again for each point, and a converter that holds its
  /// own copy of the transformation.
  template <class Convert>
  void AddShape(const CQelCachedVector& vector, Convert convert) {
    const std::span<const D_DOT> points = layer_.vectors_.PointsOf(vector);
    if (points_.size() < point_count_ + points.size()) points_.resize(point_count_ + points.size());
    D_DOT* const converted = points_.data() + point_count_;
    for (size_t i = 0; i < points.size(); ++i) converted[i] = convert(points[i]);
    point_count_ += points.size();

    const std::span<const int32_t> runs = layer_.vectors_.RunsOf(vector);
    if (runs_.size() < run_count_ + runs.size()) runs_.resize(run_count_ + runs.size());
    std::ranges::copy(runs, runs_.data() + run_count_);
    run_count_ += runs.size();
  }

  std::span<const D_DOT> points() const { return {points_.data(), point_count_}; }
  std::span<const int32_t> runs() const { return {runs_.data(), run_count_}; }

  /// As `PaintFeature` draws lines, which the map cache gives no arrows.
  void DrawBatch() {
    if (batched_line_) driver_.DrawPolylinesInWindow(points(), runs(), *batched_line_);
    Clear();
  }

  void Clear() {
    point_count_ = 0;
    run_count_ = 0;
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
  /// Those of the lines in `batched_line_` in window pixels, or of the one feature being drawn in driver coordinates:
  /// the first `point_count_` of `points_`.
  std::vector<D_DOT> points_;
  size_t point_count_ = 0;
  /// Their runs: the first `run_count_` of `runs_`.
  std::vector<int32_t> runs_;
  size_t run_count_ = 0;
  const LINSTYLE_INFOstruct* batched_line_ = nullptr;
};

bool CQelMapLayerCache::Draw(KernelDriver& driver, const CQelTranformation& transformation, const D_RECT& world,
                             std::optional<std::string_view> theme_name) const {
  if (!info_.ShowsAt(transformation.scale())) return false;
  Drawing drawing(*this, driver, transformation, theme_name ? themes_.GetItem(*theme_name) : themes_.GetDefault());

  // Symbols that reach in from just outside are drawn too, so that neighbouring images join without a seam.
  const D_RECT view = world.Grown(drawing.Reach() / transformation.scale());
  const std::span<const CQelCachedVector> all = vectors_.all();
  const std::span<const D_RECT> bounds = vectors_.bounds();
  const auto draw_if_in_view = [&](uint32_t position) {
    if (view.Intersects(bounds[position])) drawing.Draw(all[position]);
  };

  if (grid_.AllMeet(view)) {
    for (const CQelCachedVector& vector : all) drawing.Draw(vector);
  } else if (!grid_.IsValid() || view.Contains(grid_.extent())) {
    for (uint32_t position = 0; position < all.size(); ++position) draw_if_in_view(position);
  } else {
    for (const uint32_t position : grid_.Select(view)) draw_if_in_view(position);
  }
  return true;
}

}  // namespace lumbra
