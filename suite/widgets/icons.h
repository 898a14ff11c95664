#pragma once

#include <QIcon>
#include <string_view>

class QWidget;

namespace lumbra {

/// The icon that has this `id` in icons.svg. A file name's extension is ignored, so "rename.ico" is "rename". Empty for
/// an unknown name.
QIcon IconNamed(std::string_view name);

/// Gives a list or a tree a selection that leaves the icons of its rows readable.
void UsePaleSelection(QWidget& view);

}  // namespace lumbra
