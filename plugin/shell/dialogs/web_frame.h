#pragma once

#include <QSize>
#include <string_view>

namespace lumbra {

/// Opens a page in a window of its own. An invalid `size` stands for the usual one.
bool OpenWebFrame(std::string_view address, std::string_view title, QSize size);

}  // namespace lumbra
