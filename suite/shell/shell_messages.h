#pragma once

#include <cstdint>

// The desktop's messages, which it passes to every plug-in's `IMessagePort` and which the map view and the panes send.

namespace lumbra {

inline constexpr int32_t kViewSettledMessage = 40114;  ///< Follows each `kViewChangedMessage`.
inline constexpr int32_t kViewChangedMessage = 40146;
inline constexpr int32_t kZoomPreviewedMessage = 40166;
inline constexpr int32_t kZoomAppliedMessage = 40167;
/// The argument of these two is the address of a `const tagQelDataItem`. Who uses its data sets the result to 1 for the
/// first; for the second it lets go of them, or sets the result to 1 when it cannot.
inline constexpr int32_t kDataInUseMessage = 41989;
inline constexpr int32_t kReleaseDataMessage = 41990;
inline constexpr int32_t kMainFrameReadyMessage = 70100;
/// The result starts as 1; setting it to 0 keeps the desktop open.
inline constexpr int32_t kApplicationClosingMessage = 99999;

}  // namespace lumbra
