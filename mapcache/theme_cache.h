#pragma once

#include <string>
#include <vector>

#include "mapcache/id_map.h"
#include "platform/display/themes/classification.h"

namespace lumbra {

class CAttributeSpace;
struct IGisClassTheme;
struct IMapLayer;

/// One class theme: its grades, and the grade of every feature.
class CQelMapLayerThemeCacheItem {
 public:
  CQelMapLayerThemeCacheItem(std::string name, IGisClassTheme& theme, CAttributeSpace& cls, IdRange ids);

  const std::string& GetName() const { return name_; }
  bool GetDefaultVisible() const { return default_visible_; }

  const Classification& grades() const { return grades_; }
  /// Null for a feature that keeps its own symbol. A feature whose record could not be read is graded as if its fields
  /// were empty, and one that the walk never reached as one of other values.
  const ThemeItem* GetGrade(ObjectId id) const;

 private:
  std::string name_;
  bool default_visible_;
  Classification grades_;
  PackedIdMap grade_of_id_;
};

/// The class themes of a layer, except that of its graded display.
class CQelMapLayerThemeCache {
 public:
  /// False when the layer has no theme collection.
  bool Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids);

  /// Ignores case. Both answer null when there is none.
  const CQelMapLayerThemeCacheItem* GetItem(std::string_view name) const;
  /// The first that is switched on.
  const CQelMapLayerThemeCacheItem* GetDefault() const;

 private:
  std::vector<CQelMapLayerThemeCacheItem> items_;
};

}  // namespace lumbra
