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
    driver_.SetDisplayScale(info_.caps_symbol_size != 0 && info_.symbol_size_cap < scale_ ? info_.symbol_size_cap
                                                                                          : scale_);
    driver_.SetSymbolScale(info_.symbol_scale, info_.symbol_scale);
  }

  ~Drawing() {
    DrawBatch();
    driver_.SetDisplayFlags(flags_before_);
    driver_.SetDisplayScale(scale_);
  }

  /// How many pixels a symbol may reach beyond its feature's bounds.
  double Reach() const {
    double widest = driver_.InkWidth(info_.region_border);
    for (const auto& point : layer_.symbols_.AllPntInf()) widest = std::max(widest, driver_.PointSize(point));
    for (const auto& line : layer_.symbols_.AllLinInf()) widest = std::max(widest, driver_.InkWidth(line));

    for (size_t index = 0; theme_ && index <= theme_->grades().item_count(); ++index) {
      const ThemeItem* const grade = theme_->grades().item(index);
      if (!grade) continue;
      const FeatureSymbols& symbols = grade->info.symbols;
      widest = std::max({widest, driver_.PointSize(symbols.point), driver_.InkWidth(symbols.line)});
    }
    return widest;
  }

  /// Every feature of the layer, all in view.
  void DrawAll() {
    const std::span<const CQelVectorEntry> all = layer_.vectors_.all();
    if (theme_ || layer_.layering_.IsValid()) {
      for (const CQelVectorEntry& vector : all) Draw(vector);
      return;
    }
    // Nothing is decided feature by feature, so lines that follow each other are taken as one set, and their records
    // are not read.
    uint32_t next = 0;
    for (const CQelLineStretch& stretch : layer_.vectors_.line_stretches()) {
      for (; next < stretch.first; ++next) Draw(all[next]);
      AddLines(layer_.vectors_.PointsOf(stretch), layer_.vectors_.RunsOf(stretch),
               layer_.symbols_.GetLinInf(all[next].symbol));
      next += stretch.count;
    }
    for (; next < all.size(); ++next) Draw(all[next]);
  }

  void Draw(const CQelVectorEntry& vector) {
    const ThemeItem* const grade = theme_ ? theme_->GetGrade(vector.id) : nullptr;
    // Without a grade, a feature shows; asking costs a call for each one.
    if (grade && !ItemShows(grade, scale_, /*heeds_switch=*/false)) return;
    if (!layer_.layering_.ShowsAt(vector.id, scale_)) return;

    const Kind kind = KindOf(vector.family, info_.is_annotation);
    if (kind == Kind::kLine)
      return AddLine(vector, grade ? grade->info.symbols.line : layer_.symbols_.GetLinInf(vector.symbol));
    DrawAlone(vector, kind, grade);
  }

 private:
  /// Apart from the walk over many lines, which it would slow.
  [[gnu::noinline]] void DrawAlone(const CQelVectorEntry& vector, Kind kind, const ThemeItem* grade) {
    DrawBatch();
    AddShape(layer_.vectors_.PointsOf(vector), layer_.vectors_.RunsOf(vector),
             [transformation = transformation_](D_DOT point) { return transformation.LpToDp(point); });
    PaintFeature(driver_, rules_, points(), runs(),
                 grade ? SymbolOf(kind, grade->info.symbols) : OwnSymbol(vector, kind));
    Clear();
  }

  FeatureSymbol OwnSymbol(const CQelVectorEntry& vector, Kind kind) const {
    const CQelMapLayerSymbolCache& own = layer_.symbols_;
    switch (kind) {
      case Kind::kPoint:
        return &own.GetPntInf(vector.symbol);
      case Kind::kLine:
        return &own.GetLinInf(vector.symbol);
      case Kind::kRegion:
        return &own.GetRegInf(vector.symbol);
      case Kind::kText:
        break;
    }
    return TextSymbol{layer_.vectors_.TextOf(vector), &own.GetAnnInf(vector.symbol)};
  }

  void AddLine(const CQelVectorEntry& vector, const LINSTYLE_INFOstruct& line) {
    AddLines(layer_.vectors_.PointsOf(vector), layer_.vectors_.RunsOf(vector), line);
  }

  /// A batch of lines goes to the window in one pass, through the driver coordinates that the other features take, so
  /// that every point lands where `PaintFeature` would put it. A long stretch of lines fills several batches.
  void AddLines(std::span<const D_DOT> points, std::span<const int32_t> runs, const LINSTYLE_INFOstruct& line) {
    const auto to_window = [transformation = transformation_, window = driver_.window_placement()](D_DOT point) {
      return window(transformation.LpToDp(point));
    };
    while (!runs.empty()) {
      if (&line != batched_line_ || point_count_ > kMostBatchedPoints) DrawBatch();
      // Whole lines, at least one, and no more than fill the batch.
      size_t lines = 0;
      size_t count = 0;
      do {
        count += std::max(runs[lines++], 0);
      } while (lines < runs.size() && point_count_ + count <= kMostBatchedPoints);
      count = std::min(count, points.size());

      AddShape(points.first(count), runs.first(lines), to_window);
      batched_line_ = &line;
      points = points.subspan(count);
      runs = runs.subspan(lines);
    }
  }

  /// Through a plain pointer, which the compiler need not read again for each point, and a converter that holds its
  /// own copy of the transformation.
  template <class Convert>
  void AddShape(std::span<const D_DOT> points, std::span<const int32_t> runs, Convert convert) {
    if (points_.size() < point_count_ + points.size()) points_.resize(point_count_ + points.size());
    D_DOT* const converted = points_.data() + point_count_;
    for (size_t i = 0; i < points.size(); ++i) converted[i] = convert(points[i]);
    point_count_ += points.size();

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
  if (vectors_.all().empty()) return true;
  Drawing drawing(*this, driver, transformation, theme_name ? themes_.GetItem(*theme_name) : themes_.GetDefault());

  // Symbols that reach in from just outside are drawn too, so that neighbouring images join without a seam.
  const D_RECT view = world.Grown(drawing.Reach() / transformation.scale());
  const std::span<const CQelVectorEntry> all = vectors_.all();
  const std::span<const D_RECT> bounds = vectors_.bounds();
  const auto draw_if_in_view = [&](uint32_t position) {
    if (view.Intersects(bounds[position])) drawing.Draw(all[position]);
  };

  if (grid_.AllMeet(view)) {
    drawing.DrawAll();
  } else if (!grid_.IsValid() || view.Contains(grid_.extent())) {
    for (uint32_t position = 0; position < all.size(); ++position) draw_if_in_view(position);
  } else {
    for (const uint32_t position : grid_.Select(view)) draw_if_in_view(position);
  }
  return true;
}

}  // namespace lumbra
