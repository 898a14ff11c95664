// How a feature layer draws its features and their labels, and what its tooltip says.

#include "lumbra/feature/topological/feature_layer.h"
#include "platform/display/themes/renderer.h"
#include "platform/framework/preferences.h"
#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

/// A class of every kind of geometry is labelled at the scales of its points.
LabelKind LabelKindOf(const CFeatureCls* cls) {
  if (!cls) return LabelKind::kNone;

  switch (cls->GetGeomType()) {
    case FeatureGeometry::kAny:
    case FeatureGeometry::kPoint:
      return LabelKind::kPoint;
    case FeatureGeometry::kLine:
      return LabelKind::kLine;
    case FeatureGeometry::kRegion:
      return LabelKind::kRegion;
    default:
      return LabelKind::kNone;
  }
}

// Lines follow the order of the preferences, and an index that the record's structure lacks gives
// no line. A value that cannot be converted still gets its line, with nothing after the colon.
// Trailing blanks are cut, so "Oak  " in the field NAME becomes "NAME: Oak".
std::string TooltipOf(const CRecord& record) {
  std::vector<std::string> lines;
  for (const int32_t index : CurrentPreferences().tooltip_fields) {
    const CFIELD_HEAD* const field = record.GetStruPtr()->Field(index);
    if (!field) continue;

    const std::string value = record.CvtFldToString(index).value_or("");
    lines.push_back(field->name + ": " + std::string(TrimRight(value, " ")));
  }
  return Join(lines, "\n");
}

}  // namespace

bool CFeatureLayer::IsVisibleAtDisplay(IDisplay* display) {
  return pick_scale_.PassesGate(info_, display, ScaleLimits::kBare);
}

// The class is connected before the scale gate is asked. Themes are tried first, then the drawing
// of the class or its case, which alone needs the number filter and the draw mode.
HRESULT CFeatureLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  if (!display) return S_FALSE;
  ConnectDataSource();
  if (!IsVisibleAtDisplay(display)) return S_FALSE;
  // In format 74 a case only selects, and the drawing ends there.
  if (UsesThemes() && HasCase()) return S_OK;
  if (DrawThroughThemes(*display, cancel)) return S_OK;

  const std::string number_filter = NumberFilterFor(*display);
  // `kAllLayerTurnOff` is a marker and not a condition, so it must be caught before the filter
  // reaches the display.
  if (number_filter == kAllLayerTurnOff) return S_FALSE;

  // The filter and the draw mode are set on the display, so both must be in place before
  // `DrawClassOrCase` runs.
  FilterNextDrawing(*display, number_filter);
  ChooseDrawMode(*display);
  ReportDrawResult(DrawClassOrCase(*display, GetDataClass()), cancel);
  return S_OK;
}

bool CFeatureLayer::DrawThroughThemes(IDisplay& display, ICancel* cancel) {
  if (!themes_) return false;

  const DrawResult result = themes_->DrawClass(GetDataClass(), &display, 1);
  if (result == kDrawCancelled) ReportDrawResult(result, cancel);
  return result == kDrawDone;
}

// The count stays 0 when the layer has no renderer or uses themes, which gives the plain mode. The
// mode is set in both cases, so one left by an earlier drawing does not carry over. With a count
// of 3 the display draws by rules and also gets the rule info.
void CFeatureLayer::ChooseDrawMode(IDisplay& display) {
  int32_t rule_count = 0;
  if (const auto renderer = As<ISymbolization>(this); renderer && !UsesThemes()) renderer->get_Symbolized(&rule_count);

  display.SetDrawMode(rule_count > 0 ? DrawMode::kByRules : DrawMode::kPlain);
  if (rule_count > 0) display.SetRuleInfo(As<IRuleInfo>(this).get());
}

HRESULT CFeatureLayer::DynamicDraw(IDisplay* display) {
  ConnectDataSource();
  if (!IsVisibleAtDisplay(display)) return S_FALSE;
  if (!labels_ || !labels_->IsEnabled()) return S_OK;

  auto* const cls = DataClassAs<CFeatureCls>();
  if (!ShowsLabels(LabelKindOf(cls), CurrentDisplayScale(display))) return S_FALSE;

  PrepareLabels(*display);
  display->DrawClass(cls);
  return S_OK;
}

// Both results are reset before the search, so a later failure leaves an empty tip and 0. The
// class is taken as it is, without connecting it first.
HRESULT CFeatureLayer::GetDynamicAttTip(std::string* tip, int32_t* hit_element, IUnknown* display_option, double x,
                                        double y, double distance) {
  if (!tip || !hit_element || !display_option) return S_FALSE;
  tip->clear();
  *hit_element = 0;

  CStoredCls* const cls = GetDataClass();
  if (!cls) return S_FALSE;

  const D_RECT reach = D_RECT::Around({x, y}, distance);
  CFeatureSet near;
  CRecord record;
  // A negative `MoveFirst` means an empty set. The first feature found supplies the tip, even when
  // several are in reach.
  if (!cls->RectSelect(&reach, &near) || near.MoveFirst() < 0) return S_FALSE;
  if (!near.att_Get(kCurrentObject, &record) || record.GetStruPtr()->fields.empty()) return S_FALSE;

  *tip = TooltipOf(record);
  *hit_element = 1;
  return S_OK;
}

}  // namespace lumbra
