#pragma once

#include <cstdint>

class QWidget;

namespace lumbra {

/// Asks for the number of segments, which is one more than that of `edges`. False when the user cancels.
bool AskSegmentCount(int32_t& edges, QWidget* parent);

}  // namespace lumbra
