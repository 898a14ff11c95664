#pragma once

#include <string_view>

namespace lumbra {

/// Shows the text in a box with an OK button. Always true.
bool ShowTipMessage(std::string_view text);

}  // namespace lumbra
