/*
 * Draws classes and sets of features on one image, through an object that joins a map-to-window
 * transformation, named options and a symbol driver. Mode, labels, rules and filter gather in
 * `next_`; `Draw` takes them in one go, chooses a classification, readies the driver and hands the
 * work to a `ClassDrawing` made for that call. A CAD class takes a detour through `DrawParts`,
 * which calls `Draw` again for its parts. Highlight, label placer, query rectangle and feature
 * limit stay outside `next_` and hold from one drawing to the next.
 */
#include "platform/display/display.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/display/driver/kernel_driver.h"
#include "platform/display/features/class_drawing.h"
#include "platform/display/features/view_transformation.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/labels/label_placer.h"
#include "platform/display/raster/clipping.h"
#include "platform/display/themes/renderer.h"
#include "platform/display/themes/themes.h"
#include "platform/geodb/classes/cad_class.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

/// Symbols of features up to so many pixels outside the window still show in it.
constexpr double kSymbolReach = 32;

// The "fixed" bits without `kDrawSymbols`, 0xFE in all, so or-ing them in leaves the choice
// between symbols and plain marks as it was.
constexpr uint16_t kAllSizesFixed = kFixedPointSize | kFixedPointPen | kFixedLineSize | kFixedLinePen |
                                    kFixedRegionSize | kFixedRegionPen | kFixedAnnotationSize;

class OptionSet : public Implements<IDisplayOptionSet> {
 public:
  // A name that differs only in case replaces the value and keeps the spelling that was stored
  // first.
  void SetOption(std::string_view name, const Variant& value) final { options_[std::string(name)] = value; }
  Variant GetOption(std::string_view name) final {
    const auto found = options_.find(name);
    return found != options_.end() ? found->second : Variant();
  }
  void RemoveOption(std::string_view name) final { options_.erase(std::string(name)); }

 private:
  std::map<std::string, Variant, LessNoCase> options_;
};

class Display final : public Object<Display, IDisplay, IDisplayView, IDisplayExtent, IDisplayLayerFilter,
                                    IDisplayDriverAccess, ICADDisplay, OptionSet, ViewTransformation> {
 public:
  explicit Display(Image& image) : ViewTransformation(image.width(), image.height()), driver_(image) {}

  Ref<ITransformation> GetTransformation() override { return this; }
  Painter& GetPainter() override { return driver_.painter(); }
  int32_t GetBackgroundColor() override { return kWhiteColorNo; }
  void Erase() override { GetPainter().image().Fill(ColorOf(GetBackgroundColor(), kWhite)); }
  void SetBreakPoll(std::function<bool()> poll) override { break_poll_ = std::move(poll); }

  DrawResult DrawClass(CObjectSpace* cls) override { return Draw(cls, nullptr, nullptr); }
  // A null set passes on a null class, which ends in `kNothingDrawn`. Passing the class itself
  // would draw all of it.
  DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set) override { return Draw(set ? cls : nullptr, set, nullptr); }
  DrawResult DrawClassified(CObjectSpace* cls, CObjectSet* set, const Classification& classification) override {
    return Draw(cls, set, &classification);
  }

  void SetDrawMode(DrawMode mode) override { next_.mode = mode; }
  void SetLabelInfo(ILabelInfo* labels) override { next_.labels = labels; }
  void SetRuleInfo(IRuleInfo* rules) override { next_.rules = rules; }
  void SetLayerFilter(std::string_view condition) override { next_.filter = condition; }
  void SetTransparency(int16_t percent) override { driver_.SetTransparency(percent); }

  // A second call without an end between them starts a new placer, which knows nothing of the
  // labels placed before.
  void BeginDynamicDraw() override { placer_.emplace(GetPainter()); }
  void EndDynamicDraw() override;
  void BeginHighlight(const HighlightStyle& style) override { highlight_ = style; }
  void EndHighlight() override { highlight_.reset(); }

  void DrawText(D_DOT position, double height, double width, std::string_view text) override;
  void DrawImage(const Image& image, const D_RECT& extent) override;

  double GetPixelsPerMillimetre() override { return driver_.GetPixelsPerMillimetre(); }
  void SetPixelsPerMillimetre(double resolution) override { driver_.SetPixelsPerMillimetre(resolution); }
  // `SetSymbolScale` gives both axes the same value, so x can speak for both.
  double GetSymbolScale() override { return driver_.GetSymbolScale().x; }
  void SetSymbolScale(double scale) override;
  void SetClipRect(D_RECT window_rect) override;
  void SetQueryRect(D_RECT rect) override { query_rect_ = rect; }
  void SetFeatureLimit(int32_t count) override { feature_limit_ = count; }

  D_RECT GetVisibleRect() override;
  KernelDriver* GetDriver() override { return &driver_; }

 private:
  /// What a layer sets for its next drawing, and never takes back.
  struct NextDrawing {
    DrawMode mode = DrawMode::kPlain;
    Ref<ILabelInfo> labels;
    Ref<IRuleInfo> rules;
    std::string filter;
  };

  DrawResult Draw(CObjectSpace* cls, CObjectSet* set, const Classification* classification);
  DrawResult DrawParts(CCADCls& cls, CCADSet* set);
  DrawResult DrawLabels(ClassDrawing& drawing, ILabelInfo& labels);
  double LimitScale();

  KernelDriver driver_;
  std::function<bool()> break_poll_;
  D_RECT query_rect_;
  int32_t feature_limit_ = 0;
  NextDrawing next_;
  // Unlike `next_`, this outlives a drawing, so it also reaches each part of a CAD class.
  std::optional<HighlightStyle> highlight_;
  std::optional<LabelPlacer> placer_;
};

// Null when the labels' themes do not offer `IGisTheme`; `Draw` then keeps the classification it
// was given, if any.
Ref<ITheme> ActiveThemeOf(ILabelInfo& labels) {
  const Ref<IGisTheme> themes = labels.GetThemes().As<IGisTheme>();
  return themes ? themes->GetActiveTheme() : nullptr;
}

DrawResult Display::Draw(CObjectSpace* cls, CObjectSet* set, const Classification* classification) {
  // Emptied before anything can return, so a refused or cancelled drawing leaves no settings to
  // the one after it. The local copy also holds the references to labels and rules while they are
  // in use.
  const NextDrawing next = std::exchange(next_, {});
  // `next_` is already empty here, so the parts are drawn in plain mode without this call's
  // filter, labels or rules.
  if (auto* const drawing = dynamic_cast<CCADCls*>(cls)) return DrawParts(*drawing, dynamic_cast<CCADSet*>(set));

  auto* const space = dynamic_cast<CAttributeSpace*>(cls);
  // A highlight wins over label mode: the features are then drawn in the highlight style, and
  // missing labels are no reason to stop.
  const bool labelling = next.mode == DrawMode::kLabels && !highlight_;
  if (!space || (labelling && !next.labels)) return kNothingDrawn;

  // Held to the end of the call, because `classification` may point into the theme.
  const Ref<ITheme> label_theme = labelling ? ActiveThemeOf(*next.labels) : nullptr;
  if (label_theme) classification = &label_theme->GetClassification();
  // Rules come last: they count only when neither a label theme nor the caller has supplied a
  // classification.
  if (!classification && next.mode == DrawMode::kByRules && next.rules) classification = &next.rules->GetRules();

  const DrawOptions options(*this);
  const uint16_t flags = driver_.GetDisplayFlags();
  // Record sizes now count as millimetres on the device for this drawing, whatever the map's
  // scale.
  if (GetUnitMode() == UnitMode::kDeviceSize) driver_.SetDisplayFlags(flags | kAllSizesFixed);
  // Caps the growth of symbols but not of the map: at scale 8 with a largest symbol scale of 2,
  // shapes are placed at 8 and symbols sized at 2. Without the option both use 8.
  driver_.SetDisplayScale(std::min(GetScale(), options.largest_symbol_scale.value_or(GetScale())));

  ClassDrawing drawing({driver_, *this, break_poll_, LimitScale()}, options,
                       {space, set, GetVisibleRect(), next.filter, feature_limit_}, classification);
  DrawResult result;
  if (labelling) {
    result = DrawLabels(drawing, *next.labels);
  } else {
    result = highlight_ ? drawing.DrawHighlight(*highlight_) : drawing.DrawSymbols();
  }

  // The driver is shared with whoever calls `GetDriver`, so the flags go back to what they were
  // and the symbol cap is lifted, also after a cancelled drawing.
  driver_.SetDisplayFlags(flags);
  driver_.SetDisplayScale(GetScale());
  return result;
}

DrawResult Display::DrawParts(CCADCls& cls, CCADSet* set) {
  if (!cls.HasOpened()) return kNothingDrawn;

  // A part that answers `kNothingDrawn` does not stop the others, and the answer is `kDrawDone`
  // even if no part drew. Only a cancel ends the loop early.
  for (const CadPart part : kCadParts) {
    if (Draw(cls.GetPart(part), set ? &set->GetPart(part) : nullptr, nullptr) == kDrawCancelled) return kDrawCancelled;
  }
  return kDrawDone;
}

DrawResult Display::DrawLabels(ClassDrawing& drawing, ILabelInfo& labels) {
  // Within a dynamic draw the labels of successive layers meet in one placer and keep clear of
  // each other. Otherwise the placer lasts for this call, so labels heed just those of the same
  // class.
  if (placer_) return drawing.DrawLabels(labels, *placer_);

  LabelPlacer placer(GetPainter());
  return drawing.DrawLabels(labels, placer);
}

double Display::LimitScale() {
  if (GetUnitMode() == UnitMode::kAnyResolution) return GetScale();
  // Turns the scale into what it would be on a 96 dpi screen, so that a finer device gets the same
  // limits. At 300 dpi there are about 11.81 pixels a millimetre against 3.78, so scale 2 counts
  // as 0.64.
  return GetScale() * (kScreenPixelsPerMillimetre / GetPixelsPerMillimetre());
}

void Display::EndDynamicDraw() {
  placer_.reset();
  next_ = {};
}

void Display::DrawText(D_DOT position, double height, double width, std::string_view text) {
  GetPainter().DrawText(LpToWp(position), text, {.height = height, .width = width, .anchor = TextAnchor::kCenter});
}

void Display::DrawImage(const Image& image, const D_RECT& extent) {
  GetPainter().DrawImage(image, WindowRectOf(*this, extent));
}

void Display::SetSymbolScale(double scale) {
  driver_.SetSymbolScale(scale, scale);
  // Mode, labels, rules and filter set before this call are lost, so set the symbol scale first.
  next_ = {};
}

void Display::SetClipRect(D_RECT window_rect) {
  // An all-zero rectangle brings back the whole device area; taken literally it would leave
  // nothing to paint on.
  const bool unlimited = window_rect == D_RECT{};
  GetPainter().SetClip(PixelsOf(unlimited ? driver_.GetDeviceRect() : window_rect));
}

D_RECT Display::GetVisibleRect() {
  // The margin is added to the window before the query rectangle cuts it, so symbols from beyond a
  // query rectangle get no extra room.
  const D_RECT visible = SourceRect(kSymbolReach);
  return query_rect_ == D_RECT{} ? visible : visible.Intersection(query_rect_);
}

}  // namespace

Ref<IDisplay> CreateDisplay(Image& image) { return Display::Create(image); }

}  // namespace lumbra
