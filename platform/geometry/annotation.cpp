/*
 * Estimates the box of a text from its character sizes, and turns it about the text's position.
 */
#include "platform/geometry/annotation.h"

#include <numbers>

#include "platform/geometry/curves.h"
#include "platform/os/encoding.h"

namespace lumbra {

CPolygon CAnnDat::Outline(D_DOT position, D_DOT scale) const {
  const double height = style.height * scale.y;
  const double width = (style.width > 0 ? style.width : style.height) * scale.x;
  const double space = style.space * scale.x;
  double length = 0;
  // Goes by whole characters, not bytes. With a height of 4, no width, a space of 1 and a scale of
  // 1, "ab" takes 2 + 1 + 2 + 1, less the last space: 5.
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(FirstCharacterSize(rest))) {
    const double upright_advance = FirstCharacterSize(rest) == 1 ? width / 2 : width;
    length += (style.vertical ? height : upright_advance) + space;
  }
  if (!text.empty()) length -= space;

  // Vertical text has its first character where level text has, and runs downwards.
  const double top = position.y + height;
  CPolygon outline(style.vertical ? D_RECT{position.x, top - length, position.x + width, top}
                                  : D_RECT{position.x, position.y, position.x + length, top});
  // The style's angle is in degrees, Rotated takes radians.
  for (D_DOT& corner : outline.xy) corner = Rotated(corner, position, style.angle * std::numbers::pi / 180);
  return outline;
}

}  // namespace lumbra
