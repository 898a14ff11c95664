// How an annotation layer draws.

#include "lumbra/layers/annotation/annotation_layer.h"

namespace lumbra {
namespace {

/// Gives the display the layer's options and renderer for one drawing.
class ScopedAnnotationOptions {
 public:
  // Without an option set or a driver the display is left as it is.
  ScopedAnnotationOptions(IDisplay& display, const AnnotationOptions& options, const CustomRenderer& renderer)
      : display_options_(As<IDisplayOptionSet>(&display)), driver_(display) {
    if (!display_options_ || !driver_.HasDriver()) return;

    driver_.ChooseGrowth(kFixedAnnotationSize, options.growth);
    driver_.ChooseAxisPoints(options.axis_points);
    display_options_->SetOption(kCustomRenderProperty, renderer.AsOption());
  }

  ~ScopedAnnotationOptions() {
    if (!display_options_) return;

    // Default options serve here only for their names, so a name must not depend on the value
    // chosen. Otherwise the option set for the drawing would stay on the display.
    const AnnotationOptions options;
    for (const DriverChoice& choice : {options.growth, options.axis_points}) {
      display_options_->RemoveOption(choice.switch_name);
      display_options_->RemoveOption(choice.value_name);
    }
    if (driver_.HasDriver()) display_options_->RemoveOption(kCustomRenderProperty);
  }

 private:
  // Members are destroyed in reverse order, so `driver_` goes before the option set.
  Ref<IDisplayOptionSet> display_options_;
  ScopedDriverSettings driver_;
};

}  // namespace

HRESULT CAnnotationLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  // A lower limit above the upper one, such as 5000 over 1000, hides the layer before its data
  // source is connected.
  if (!display || !IsVisible() || info_.min_scale > info_.max_scale) return S_FALSE;
  const bool connected = ConnectDataSource();

  options_.ReadFrom(*this);
  // The options must be read first, as this object passes them on at once. It needs its name to
  // live until `Draw` returns, so that each later return also takes the options off the display.
  const ScopedAnnotationOptions applied(*display, options_, renderer_);
  if (!pick_scale_.PassesGate(info_, display, ScaleLimits::kOfScreen)) return S_FALSE;
  const std::string number_filter = NumberFilterFor(*display);
  if (number_filter == kAllLayerTurnOff) return S_FALSE;
  FilterNextDrawing(*display, number_filter);

  DrawResult result = kNothingDrawn;
  // Without a connection the result stays `kNothingDrawn` and is still reported. The renderer
  // encloses the drawing, so the result comes out through the captured variable.
  if (connected) renderer_.AroundDraw(*display, [&] { result = DrawAnnotations(*display); });
  ReportDrawResult(result, cancel);
  return S_FALSE;
}

// A text case draws nothing here; other cases, or none, go on to `DrawClassOrCase`.
DrawResult CAnnotationLayer::DrawAnnotations(IDisplay& display) {
  if (case_type() == CaseType::kText) return kNothingDrawn;
  return DrawClassOrCase(display, GetDataClass());
}

}  // namespace lumbra
