#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/raster/image.h"

// Between the suite's types and Qt's.

namespace lumbra {

/// An object that Qt owns: through the parent among its arguments, or through the layout or view that it is given to.
template <class T, class... Arguments>
T* MakeChild(Arguments&&... arguments) {
  return new T(std::forward<Arguments>(arguments)...);
}

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text) { return text.toStdString(); }

inline QColor ToQt(Color color) { return {color.red, color.green, color.blue, color.alpha}; }
inline Color FromQt(const QColor& color) {
  return Color::From(RGB(color.red(), color.green(), color.blue()), color.alpha());
}

/// The same pixels, not a copy of them.
inline QImage ViewOf(const Image& image) {
  return {reinterpret_cast<const uchar*>(image.row(0)), image.width(), image.height(), QImage::Format_RGBA8888};
}

}  // namespace lumbra
