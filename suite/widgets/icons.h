#pragma once

#include <QIcon>
#include <string_view>

namespace lumbra {

/// The icon that has this `id` in icons.svg. A file name's extension is ignored, so "rename.ico" is "rename". Empty for
/// an unknown name.
QIcon IconNamed(std::string_view name);

}  // namespace lumbra
