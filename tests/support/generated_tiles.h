#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

// Tiles of a world that is all one colour, but for a red disc of some pixels around one landmark.

namespace lumbra {

/// Longitude and latitude.
inline constexpr D_DOT kLandmark{114.31, 30.52};
inline constexpr Color kGround{200, 220, 240};

MATCHER_P2(IsNear, point, distance, "") { return std::hypot(arg.x - point.x, arg.y - point.y) <= distance; }

/// Writes the tiles near the landmark, of every level, as "folder/z/x/y.png".
void WriteTiles(const std::filesystem::path& folder, Color ground = kGround);

/// Sets the address of the built-in service of that name in the site's settings.
void SetTileAddress(std::string_view service, std::string_view address, std::string_view key = {});

/// The middle of the red pixels.
std::optional<D_DOT> FindLandmark(const Image& picture);

/// Where the projection library puts degrees in a coordinate system that it knows.
D_DOT Projected(D_DOT degrees, std::string_view system);

/// Answers "/z/x/y.png?key=secret" on the loopback interface.
class TileWebServer {
 public:
  /// A late server answers soundly, but only once it is released.
  enum class Manner { kSound, kSilent, kGarbage, kEndless, kLate };

  explicit TileWebServer(Manner manner = Manner::kSound);

  std::string pattern() const { return "http://127.0.0.1:" + std::to_string(port_) + "/{z}/{x}/{y}.png?key={key}"; }
  int requests() const { return requests_; }
  void Release() { released_ = true; }

 private:
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> released_ = false;
  std::jthread thread_;
};

}  // namespace lumbra
