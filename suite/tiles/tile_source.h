#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumbra {

inline constexpr std::string_view kOgcService = "OGC";

/// Level 0 is one tile; columns count from the west and rows from the north.
struct TileId {
  int level = 0;
  int column = 0;
  int row = 0;
};

/// Where the tiles of one layer come from.
struct TileSource {
  /// The source that a layer's URL stands for among the services of that type, as the site's settings now have it.
  static std::optional<TileSource> Of(std::string_view service_type, std::string_view url);

  /// An HTTP address or the path of a file.
  std::string LocationOf(TileId tile) const;

  std::string name;
  /// A pattern, or what "/{z}/{x}/{y}.png" is appended to. Empty while the site has not set it.
  std::string address;
  /// Where the address is set. A relative folder starts at this file's.
  std::filesystem::path settings_file;
  std::string access_key;
  int deepest_level = 18;
  /// Names and notes that lie on another layer.
  bool is_overlay = false;
};

/// The URL of a layer that shows a WMTS service. An address that is no pattern is asked by keys and values.
std::string WmtsUrl(std::string_view address, std::string_view layer, std::string_view matrix_set);

/// Whether tiles are fetched from there, and not read from files.
bool IsWebAddress(std::string_view address);

}  // namespace lumbra
