#pragma once

#include <optional>

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/layer/layer_record.h"

namespace lumbra {

/// How a layer's scale limits meet the display's scale.
enum class ScaleLimits {
  kOfScreen,  ///< They hold for a screen of 96 dots per inch, and grow with a device's resolution.
  kBare,
};

/// Device units per map unit; nothing for a display without a transformation.
std::optional<double> CurrentDisplayScale(IDisplay* display);

/// The device's resolution as a multiple of 96 dots per inch. 1 when scale limits hold at any resolution.
double GetDisplayUnitFactor(IDisplay* display);

/// Whether the layer's limits differ, so that the display's scale matters.
bool HasScaleRange(const tag_LayerDispInfo& layer);

/// Whether there is a display, the layer is visible and the display's scale lies within its limits, both included. A
/// minimum above the maximum never passes; a display without a transformation passes any other range.
bool PassesDrawGate(const tag_LayerDispInfo& layer, IDisplay* display, ScaleLimits limits = ScaleLimits::kOfScreen);

/// Sets the cancel flag when the display's answer says that the drawing was cancelled, and clears it otherwise.
void ReportDrawResult(int16_t display_result, ICancel* cancel);

}  // namespace lumbra
