// How a simple-feature layer draws its features and their labels.

#include "lumbra/document/layer/draw_gate.h"
#include "lumbra/feature/simple/scoped_display_options.h"
#include "lumbra/feature/simple/simple_feature_layer.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

// The two values differ only in bit 0x40. DrawCase takes the second when labels or themes need
// attributes.
constexpr int16_t kDrawingCursor = 0x11;
constexpr int16_t kDrawingCursorWithAttributes = 0x51;

/// As with the feature layer, a class of every kind of geometry is labelled at the scales of its points.
LabelKind LabelKindOf(int16_t geometry) {
  switch (geometry) {
    case SimpleGeometry::kMixed:
    case SimpleGeometry::kPoint:
      return LabelKind::kPoint;
    case SimpleGeometry::kLine:
      return LabelKind::kLine;
    case SimpleGeometry::kRegion:
      return LabelKind::kRegion;
    default:
      return LabelKind::kNone;
  }
}

// Hidden items and empty slots do not count, so a theme without a visible item in range, or
// without items at all, answers false.
bool AnyItemShowsLabels(IGisClassTheme& theme, double scale) {
  const Classification& items = theme.GetClassification();
  for (size_t index = 0; index < items.item_count(); ++index) {
    const ThemeItem* const item = items.item(index);
    if (item && item->info.visible && item->range.ShowsLabels(scale)) return true;
  }
  return false;
}

/// Each class theme that is on decides anew, so the last of them counts. Without one, labels show.
bool ThemesShowLabels(IGisTheme& themes, double scale) {
  bool shown = true;
  for (int32_t index = 0; index < themes.GetCount(); ++index) {
    const auto theme = themes.GetTheme(themes.GetName(index)).As<IGisClassTheme>();
    if (theme && theme->IsOn()) shown = AnyItemShowsLabels(*theme, scale);
  }
  return shown;
}

}  // namespace

// The order matters: a null display must stop the chain before the gate uses it, and a hidden
// layer does not try to connect its data source.
bool CSFeatureLayer::IsVisibleAtDisplay(IDisplay* display) {
  return display && IsVisible() && ConnectDataSource() && PassesDrawGate(info_, display);
}

// A case comes before the themes because DrawCase picks between themes and plain drawing itself.
// The scoped objects end in reverse order, so the named options go before the transparency is
// reset.
HRESULT CSFeatureLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  // Cleared even when nothing is drawn, so that a later DrawDirect does not read sizes from an
  // earlier drawing.
  theme_point_sizes_.clear();
  if (!IsVisibleAtDisplay(display)) return S_FALSE;

  options_.ReadFrom(*this);
  ScopedFeatureOptions feature_options(*display, *this);
  ScopedDisplayOptions applied(*display, options_, Geometry());
  ApplyThemePointOptions(applied);
  feature_options.ReduceLines();

  if (!UsesThemes()) return DrawOlderFormat(*display, cancel);
  display->SetDrawMode(DrawMode::kPlain);
  if (HasCase()) {
    DrawCase(*display, CaseUse::kFeatures);
    ReportDrawResult(kDrawDone, cancel);
  } else if (HasActiveTheme()) {
    const DrawResult result = themes_->DrawClass(GetDataClass(), display, 1);
    // When the themes draw nothing, no result is reported, yet the method still answers S_OK.
    if (result != kNothingDrawn) ReportDrawResult(result, cancel);
  } else {
    DrawPlainly(*display, cancel);
  }
  return S_OK;
}

// Only point classes whose labels need the rectangles ask for them. The size list is added only if
// the labels are enabled and a theme is on. DrawDirect calls this too and does not clear the list,
// so it can use what the themes noted during Draw.
void CSFeatureLayer::ApplyThemePointOptions(ScopedDisplayOptions& applied) {
  const bool needed = labels_ && Geometry() == SimpleGeometry::kPoint && labels_->NeedsPointRects();
  const bool themed = needed && labels_->IsEnabled() && HasActiveTheme();
  applied.SetPointRectangles(needed, themed ? &theme_point_sizes_ : nullptr);
}

HRESULT CSFeatureLayer::DrawOlderFormat(IDisplay& display, ICancel* cancel) {
  const std::string number_filter = NumberFilterFor(display);
  if (number_filter == kAllLayerTurnOff) return S_FALSE;

  // The filter holds for the next drawing, so it must be set right before DrawPlainly.
  FilterNextDrawing(display, number_filter);
  display.SetDrawMode(DrawMode::kPlain);
  DrawPlainly(display, cancel);
  return S_OK;
}

void CSFeatureLayer::DrawPlainly(IDisplay& display, ICancel* cancel) {
  // DrawCase returns no result, so a drawing with a case is reported as done.
  DrawResult result = kDrawDone;
  options_.renderer.AroundDraw(display, [&] {
    if (HasCase()) return DrawCase(display, CaseUse::kFeatures);
    result = display.DrawClass(GetDataClass());
  });
  ReportDrawResult(result, cancel);
}

// Themes with an empty name are passed over.
Ref<ITheme> CSFeatureLayer::FirstThemeOn() const {
  if (!UsesThemes() || !themes_) return nullptr;

  for (int32_t index = 0; index < themes_->GetCount(); ++index) {
    const std::string name = themes_->GetName(index);
    if (Ref<ITheme> theme = name.empty() ? nullptr : themes_->GetTheme(name); theme && theme->IsOn()) return theme;
  }
  return nullptr;
}

// Draws only the features that SelectCase picks. Without a class the set stays empty but is still
// handed on to be drawn.
void CSFeatureLayer::DrawCase(IDisplay& display, CaseUse use) {
  const auto extent = As<IDisplayExtent>(&display);
  const D_RECT view = extent ? extent->GetVisibleRect() : D_RECT{};
  // The first theme that is on says whether the themes read attributes; labels always do.
  const Ref<ITheme> theme = use == CaseUse::kFeatures ? FirstThemeOn() : nullptr;
  const bool needs_attributes = use == CaseUse::kLabels || (theme && theme->NeedsAttributes());

  CStoredCls* const cls = GetDataClass();
  CSFeatureSet set;
  set.SetCursorType(needs_attributes ? kDrawingCursorWithAttributes : kDrawingCursor);
  // The visible rectangle limits the selection only if the display can tell its extent; otherwise
  // null is passed, not the empty rectangle.
  if (cls) SelectCase(*cls, &set, extent ? &view : nullptr);

  // What the themes leave undrawn stays so, as it does without a case.
  theme ? themes_->DrawSet(cls, &set, &display, 1) : display.DrawSet(cls, &set);
}

// The answers are the numbers 1 and 0, not success codes: "held back" has the value of S_OK and
// "passed" that of S_FALSE, so callers must compare numbers. The options are read and applied
// again because those of Draw ended with it.
HRESULT CSFeatureLayer::DrawDirect(IDisplay* display) {
  constexpr HRESULT kPassed = 1;
  constexpr HRESULT kHeldBack = 0;
  if (!IsVisibleAtDisplay(display)) return kPassed;
  if (!PassesLabelGate(*display)) return kHeldBack;

  options_.ReadFrom(*this);
  ScopedDisplayOptions applied(*display, options_, Geometry());
  ApplyThemePointOptions(applied);

  const bool drawn = options_.renderer.AroundLabels(*display, [&] {
    if (HasCase()) return DrawCase(*display, CaseUse::kLabels);
    display->DrawClass(GetDataClass());
  });
  return drawn ? kPassed : kHeldBack;
}

bool CSFeatureLayer::PassesLabelGate(IDisplay& display) {
  std::optional<double> scale = CurrentDisplayScale(&display);
  constexpr double kSmallestUnitFactor = 1e-9;
  // The scale is converted by the display's unit factor, so 5000 with a factor of 2 becomes 2500.
  // A factor of 1e-9 or less is ignored, which also prevents a division by zero.
  if (const double factor = GetDisplayUnitFactor(&display); scale && factor > kSmallestUnitFactor) *scale /= factor;
  if (!ShowsLabels(LabelKindOf(Geometry()), scale)) return false;

  // The layer's themes go to the labels before these are prepared and before GetThemes is asked
  // below. If EnsureThemes fails, the labels keep the themes they have.
  if (EnsureThemes()) labels_->SetThemes(themes_.get());
  PrepareLabels(display);
  // Without a scale the walk takes the display at scale 0.
  const auto label_themes = labels_->GetThemes().As<IGisTheme>();
  return !label_themes || ThemesShowLabels(*label_themes, scale.value_or(0));
}

}  // namespace lumbra
