#pragma once

#include <string>

#include "platform/geometry/shapes.h"
#include "platform/geometry/symbols.h"

namespace lumbra {

/// What an annotation says and how it is set. Its position, the start of the base line, is kept beside it.
class CAnnDat {
 public:
  static constexpr int8_t kText = 0;

  /// The box that the text takes, turned with it. It needs no font: ASCII characters count as half as wide as others.
  /// A symbol scale enlarges the character sizes and spacing, as it does when the text is drawn.
  CPolygon Outline(D_DOT position, D_DOT scale = {1, 1}) const;
  D_RECT CalRect(D_DOT position, D_DOT scale = {1, 1}) const { return Outline(position, scale).CalRect(); }

  int8_t type = kText;
  std::string text;
  ANN_STR_INFO style;
};

}  // namespace lumbra
