#pragma once

#include <string>

#include "lumbra/document/map/map_interfaces.h"

namespace lumbra {

/// What the page of a map's sheet edits; see "settings_page.h".
struct MapSettings {
  using Subject = IMap;

  static bool IsFor(IMap&) { return true; }
  explicit MapSettings(IMap& map);
  /// Shows the whole map when its coordinates change, since the view's old ones mean nothing then.
  std::string WriteTo(IMap& map);

  std::string name;
  std::string description;
  bool projected = false;
  std::string target;  ///< As `MAP_SRSstruct::From` reads it; empty for none.
};

}  // namespace lumbra
