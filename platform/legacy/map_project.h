#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/legacy/file_content.h"

namespace lumbra {

/// One file of an older map project.
struct MapProjectItem {
  std::string file_name;  ///< A relative one lies in the project's folder.
  LegacyFileType type = LegacyFileType::kLine;
  int16_t state = 1;  ///< 0 hidden, 1 shown, 2 editable, 3 being edited.
  double min_rate = 0;
  double max_rate = 0;
};

/// An older (6.x) map project: a list of files, the lowest first; see "docs/formats/older-files.md".
struct CMAPPROJECT6x {
  /// The items get their full paths. A failure leaves them as they were.
  bool LoadAPrjv6x(const std::filesystem::path& file);
  bool SaveAPrjv6x(const std::filesystem::path& file) const;

  std::vector<MapProjectItem> items;
};

}  // namespace lumbra
