/*
 * Puts a layer's drawing options on a display for the length of a scope and takes them off when
 * the scope ends. ScopedDisplayOptions fills the display's option set first and then, if there is
 * a driver, sets its flags, axis points and renderer. Each named option goes through Set, which
 * notes the name for the destructor to remove. ScopedFeatureOptions works apart from that list: it
 * sets the transparency and line reduction directly and ends by setting both to 0.
 */
#include "lumbra/feature/simple/scoped_display_options.h"

#include "lumbra/document/layer/draw_gate.h"
#include "platform/display/features/feature_painter.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/kinds.h"

namespace lumbra {
namespace {

struct FixedFlags {
  DisplayFlag size;
  DisplayFlag pen;
};

// Whatever is neither point nor line gets the region flags. SetDriverFlags therefore returns for
// mixed geometry before it calls this.
FixedFlags FixedFlagsOf(int16_t geometry) {
  if (geometry == SimpleGeometry::kPoint) return {kFixedPointSize, kFixedPointPen};
  if (geometry == SimpleGeometry::kLine) return {kFixedLineSize, kFixedLinePen};
  return {kFixedRegionSize, kFixedRegionPen};
}

}  // namespace

ScopedDisplayOptions::ScopedDisplayOptions(IDisplay& display, DisplayOptions& options, int16_t geometry)
    : option_set_(As<IDisplayOptionSet>(&display)), driver_(display) {
  if (!option_set_) return;

  SetSpare(options.point);
  SetSpare(options.line);
  SetSpare(options.region);
  SetRegionFill(options);
  SetSpare(options.direction);
  Set("USECONSTSYBOLSIZEINFO", options.constant_size.switch_read);
  Set("CONSTSYBOLSIZEINFO", options.constant_size.scale_read);
  if (!driver_.HasDriver()) return;

  SetDriverFlags(options, geometry, CurrentDisplayScale(&display));
  driver_.ChooseAxisPoints(options.axis_points);
  Set(kCustomRenderProperty, options.renderer.AsOption());
}

// Names are noted only after an option is set, so without an option set the list is empty and the
// null pointer is not used.
ScopedDisplayOptions::~ScopedDisplayOptions() {
  for (const std::string_view name : names_) option_set_->RemoveOption(name);
}

void ScopedDisplayOptions::SetPointRectangles(bool needed, ThemePointSizes* theme_sizes) {
  if (!option_set_ || !driver_.HasDriver()) return;
  Set("IfNeedSavePntRect", Variant::OfInteger(VT_BOOL, needed));  // Displays know this one as 1, not -1.
  if (needed && theme_sizes) Set("ThemePntSizeList", Variant::Address(theme_sizes));
}

// Callers check option_set_ first. The name is kept as a view, so its text must live until the
// destructor has run.
void ScopedDisplayOptions::Set(std::string_view name, const Variant& value) {
  option_set_->SetOption(name, value);
  names_.push_back(name);
}

template <class Record>
void ScopedDisplayOptions::SetSpare(SpareSymbol<Record>& symbol) {
  // An unused symbol still sets its name, with an empty value. A used one passes the address of
  // the record inside the options, not a copy.
  Set(symbol.record_name, symbol.used ? Variant::Address(&symbol.record) : Variant());
}

void ScopedDisplayOptions::SetRegionFill(DisplayOptions& options) {
  // The map cache draws by the same rule.
  const auto fill_type = static_cast<int16_t>(options.region_fill);
  const PaintRules rules = PaintRules::ForRegionFill(fill_type, options.region_border);
  Set(kRegionBorderProperty, rules.region_border ? Variant::Address(&options.region_border) : Variant());
  // A type of no meaning says nothing of filling, which the display then does.
  const bool known_type = fill_type >= 0 && fill_type <= 2;
  // Types 0 to 2 pass on the rule's yes or no; a type such as 3 passes an empty value.
  Set("REGINSIDEREGINFO", known_type ? Variant::Bool(rules.fill_regions) : Variant());
}

void ScopedDisplayOptions::SetDriverFlags(const DisplayOptions& options, int16_t geometry,
                                          std::optional<double> scale) {
  if (const auto shown = options.symbols_shown.Chosen()) driver_.SetFlag(kDrawSymbols, *shown);
  // This comes after the layer's own choice so that it can override it. With symbols switched on,
  // a limit of 5000 and a display scale of 4000, the flag ends as false; at 6000, or without a
  // scale, the choice stands.
  if (options.no_symbols.Applies() && scale && *scale <= options.no_symbols.scale) driver_.SetFlag(kDrawSymbols, false);
  if (geometry == SimpleGeometry::kMixed) return;

  const FixedFlags fixed = FixedFlagsOf(geometry);
  driver_.ChooseGrowth(fixed.size, options.sizes_grow);
  driver_.ChooseGrowth(fixed.pen, options.pens_grow);
}

ScopedFeatureOptions::ScopedFeatureOptions(IDisplay& display, IDocumentItem& layer) : display_(display), layer_(layer) {
  const Variant transparency = PropertyOf(&layer, kTransparencyProperty).ConvertTo(VT_I2).value_or(Variant());
  display_.SetTransparency(transparency.Low16());
}

// Both properties must have the expected type and the switch must be on; otherwise no step is set.
void ScopedFeatureOptions::ReduceLines() {
  const Variant reduced = PropertyOf(&layer_, kReduceLinesProperty);
  const Variant step = PropertyOf(&layer_, kReduceLineStep);
  if (reduced.type() == VT_BOOL && IsSwitchedOn(reduced) && step.type() == VT_I4) {
    SetDrawingOption(kReduceLineStep, static_cast<int32_t>(step.integer()));
  }
}

ScopedFeatureOptions::~ScopedFeatureOptions() {
  display_.SetTransparency(0);
  SetDrawingOption(kReduceLineStep, 0);
}

}  // namespace lumbra
