#pragma once

#include <cstdint>

#include "platform/object/variant.h"

namespace lumbra {

class CQelProject;

// Sent when the layer tree of an opened project changes. The argument is the layer, as `Variant::Unknown`.
inline constexpr int32_t kLayerDeletedMessage = 41003;  ///< Just before it leaves its group.
inline constexpr int32_t kLayerAddedMessage = 41007;

// The argument of these is the project; see `ProjectOfMessage`.
inline constexpr int32_t kProjectPathMessage = 41996;  ///< It was opened or saved.
inline constexpr int32_t kProjectClosedMessage = 41997;
inline constexpr int32_t kProjectLoadedMessage = 41999;

/// Null for any other argument.
CQelProject* ProjectOfMessage(const Variant& argument);

}  // namespace lumbra
