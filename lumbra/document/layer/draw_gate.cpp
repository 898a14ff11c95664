/*
 * Decides whether a layer draws at the display's current scale, and passes the outcome of a
 * drawing back to the cancel object. The gate tests the display and visibility first, then the
 * scale limits, which it may first stretch to the device's resolution.
 */
#include "lumbra/document/layer/draw_gate.h"

#include <cmath>

#include "platform/display/display.h"
#include "platform/display/driver/kernel_driver.h"

namespace lumbra {
namespace {

constexpr double kSameScaleTolerance = 1e-9;

Ref<ITransformation> TransformationOf(IDisplay* display) { return display ? display->GetTransformation() : nullptr; }

}  // namespace

std::optional<double> CurrentDisplayScale(IDisplay* display) {
  const Ref<ITransformation> transformation = TransformationOf(display);
  return transformation ? std::optional(transformation->GetScale()) : std::nullopt;
}

double GetDisplayUnitFactor(IDisplay* display) {
  const Ref<ITransformation> transformation = TransformationOf(display);
  const auto device = As<IDisplayView>(display);
  if (!transformation || !device || transformation->GetUnitMode() == UnitMode::kAnyResolution) return 1;
  return device->GetPixelsPerMillimetre() / kScreenPixelsPerMillimetre;
}

bool HasScaleRange(const tag_LayerDispInfo& layer) {
  // Limits that differ by no more than the tolerance count as equal, which means no limit.
  return std::abs(layer.max_scale - layer.min_scale) > kSameScaleTolerance;
}

bool PassesDrawGate(const tag_LayerDispInfo& layer, IDisplay* display, ScaleLimits limits) {
  if (!display || !HasLevel(layer.state, kLayerVisible)) return false;
  if (!HasScaleRange(layer)) return true;
  if (layer.max_scale < layer.min_scale) return false;

  const std::optional<double> scale = CurrentDisplayScale(display);
  // On a device with twice the screen's resolution the factor is 2, so limits of 100 and 200 admit
  // scales from 200 to 400.
  const double factor = limits == ScaleLimits::kOfScreen ? GetDisplayUnitFactor(display) : 1;
  // Without a transformation there is no scale to compare, and the layer passes.
  return !scale || (layer.min_scale * factor <= *scale && *scale <= layer.max_scale * factor);
}

void ReportDrawResult(int16_t display_result, ICancel* cancel) {
  if (cancel) cancel->put_bCancel(display_result == kDrawCancelled);
}

}  // namespace lumbra
