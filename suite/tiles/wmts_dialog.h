#pragma once

#include <optional>
#include <string>

namespace lumbra {

/// Asks for a WMTS service, and answers the URL of a layer that shows it. Nothing when the user cancels.
std::optional<std::string> AskForWmtsUrl();

}  // namespace lumbra
