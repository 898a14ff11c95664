#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/server/http_server.h"
#include "platform/geometry/rect.h"

namespace lumbra {

/// What the address of a map image asks for.
struct MapQuery {
  /// Nothing for another path than "/maps/NAME.png". Throws `std::invalid_argument` for a missing or malformed value.
  static std::optional<MapQuery> Parse(const HttpRequest& request);
  /// Whether the path is "/maps/NAME.png".
  static bool IsImagePath(std::string_view path);

  /// A view of all of `range` with a margin, undistorted.
  static MapQuery Overview(std::string_view map_name, const D_RECT& range);

  /// The path and query of the view, without states and themes.
  std::string Address() const;

  std::string map_name;
  D_RECT extent;
  int width = 0;
  int height = 0;
  std::vector<int> states;
  std::vector<std::string> themes;
};

}  // namespace lumbra
