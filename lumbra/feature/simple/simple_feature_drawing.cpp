// How a simple-feature layer draws its features and their labels.

#include "lumbra/document/layer/draw_gate.h"
#include "lumbra/feature/simple/scoped_display_options.h"
#include "lumbra/feature/simple/simple_feature_layer.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

constexpr int16_t kDrawingCursor = 0x11;
constexpr int16_t kDrawingCursorWithAttributes = 0x51;

LabelKind LabelKindOf(int16_t geometry) {
  switch (geometry) {
    case SimpleGeometry::kPoint:
      return LabelKind::kPoint;
    case SimpleGeometry::kLine:
      return LabelKind::kLine;
    case SimpleGeometry::kMixed:
      return LabelKind::kNone;
    default:
      return LabelKind::kRegion;
  }
}

bool AnyItemShowsLabels(IGisClassTheme& theme, double scale) {
  const Classification& items = theme.GetClassification();
  for (size_t index = 0; index < items.item_count(); ++index) {
    const ThemeItem* const item = items.item(index);
    if (item && item->info.visible && item->range.ShowsLabels(scale)) return true;
  }
  return false;
}

/// The last class theme that is on decides, which spares the walk of a class whose labels are all out of range.
bool ThemesShowLabels(IGisTheme& themes, double scale) {
  for (int32_t index = themes.GetCount() - 1; index >= 0; --index) {
    const auto theme = themes.GetTheme(themes.GetName(index)).As<IGisClassTheme>();
    if (theme && theme->IsOn()) return AnyItemShowsLabels(*theme, scale);
  }
  return true;
}

}  // namespace

bool CSFeatureLayer::IsVisibleAtDisplay(IDisplay* display) {
  return display && IsVisible() && ConnectDataSource() && PassesDrawGate(info_, display);
}

HRESULT CSFeatureLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  theme_point_sizes_.clear();
  if (!IsVisibleAtDisplay(display)) return S_FALSE;

  options_.ReadFrom(*this);
  const ScopedFeatureOptions feature_options(*display, *this);
  ScopedDisplayOptions applied(*display, options_, Geometry());
  ApplyThemePointOptions(applied);
  display->SetDrawMode(DrawMode::kPlain);

  if (!UsesThemes()) return DrawOlderFormat(*display, cancel);
  if (HasCase()) {
    DrawCase(*display, HasActiveTheme());
    ReportDrawResult(kDrawDone, cancel);
  } else if (HasActiveTheme()) {
    const DrawResult result = themes_->DrawClass(GetDataClass(), display, 1);
    if (result != kNothingDrawn) ReportDrawResult(result, cancel);
  } else {
    DrawPlainly(*display, cancel, {});
  }
  return S_OK;
}

void CSFeatureLayer::ApplyThemePointOptions(ScopedDisplayOptions& applied) {
  const bool needed = labels_ && Geometry() == SimpleGeometry::kPoint && labels_->NeedsPointRects();
  const bool themed = needed && labels_->IsEnabled() && HasActiveTheme();
  applied.SetPointRectangles(needed, themed ? &theme_point_sizes_ : nullptr);
}

HRESULT CSFeatureLayer::DrawOlderFormat(IDisplay& display, ICancel* cancel) {
  const std::string number_filter = NumberFilterFor(display);
  if (number_filter == kAllLayerTurnOff) return S_FALSE;

  DrawPlainly(display, cancel, number_filter);
  return S_OK;
}

void CSFeatureLayer::DrawPlainly(IDisplay& display, ICancel* cancel, std::string_view number_filter) {
  DrawResult result = kDrawDone;
  options_.renderer.AroundDraw(display, [&] {
    FilterNextDrawing(display, number_filter);
    if (HasCase()) return DrawCase(display, false);
    result = display.DrawClass(GetDataClass());
  });
  ReportDrawResult(result, cancel);
}

void CSFeatureLayer::DrawCase(IDisplay& display, bool themed) {
  const auto extent = As<IDisplayExtent>(&display);
  const D_RECT view = extent ? extent->GetVisibleRect() : D_RECT{};
  const bool needs_attributes = !themed || themes_->GetActiveTheme()->NeedsAttributes();

  CStoredCls* const cls = GetDataClass();
  CSFeatureSet set;
  set.SetCursorType(needs_attributes ? kDrawingCursorWithAttributes : kDrawingCursor);
  if (cls) SelectCase(*cls, &set, extent ? &view : nullptr);

  if (!themed || themes_->DrawSet(cls, &set, &display, 1) == kNothingDrawn) display.DrawSet(cls, &set);
}

HRESULT CSFeatureLayer::DrawDirect(IDisplay* display) {
  constexpr HRESULT kPassed = 1;
  constexpr HRESULT kHeldBack = 0;
  if (!IsVisibleAtDisplay(display)) return kPassed;
  if (!PassesLabelGate(*display)) return kHeldBack;

  options_.ReadFrom(*this);
  ScopedDisplayOptions applied(*display, options_, Geometry());
  ApplyThemePointOptions(applied);

  const bool drawn = options_.renderer.AroundLabels(*display, [&] {
    PrepareLabels(*display);
    if (HasCase()) return DrawCase(*display, false);
    display->DrawClass(GetDataClass());
  });
  return drawn ? kPassed : kHeldBack;
}

bool CSFeatureLayer::PassesLabelGate(IDisplay& display) {
  std::optional<double> scale = CurrentDisplayScale(&display);
  if (const double factor = GetDisplayUnitFactor(&display); scale && factor > 0) *scale /= factor;
  if (!ShowsLabels(LabelKindOf(Geometry()), scale)) return false;

  if (EnsureThemes()) labels_->SetThemes(themes_.get());
  const auto label_themes = labels_->GetThemes().As<IGisTheme>();
  return !label_themes || !scale || ThemesShowLabels(*label_themes, *scale);
}

}  // namespace lumbra
