#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "mapcache/id_map.h"
#include "platform/display/themes/classification.h"

namespace lumbra {

class CAttributeSpace;
struct IGisClassTheme;
struct IGisTheme;
struct IMapLayer;
struct ISingleTheme;

/// One class theme: its grades, and the grade of every feature.
class CQelMapLayerThemeCacheItem {
 public:
  /// The theme at `index` of the collection, over the class whose IDs are `ids`. False for one that is not cached: the
  /// graded display's, one of a single symbol, one without fields or over fields that the class lacks.
  bool Cache(CAttributeSpace& cls, IGisTheme& themes, uint32_t index, IdRange ids);

  /// Its place in the layer's collection.
  uint32_t GetIndex() const { return index_; }
  const std::string& GetName() const { return name_; }
  bool GetDefaultVisible() const { return default_visible_; }

  const Classification& grades() const { return grades_; }
  /// Null for a feature that keeps its own symbol. A feature whose record could not be read is graded as if its fields
  /// were empty, and one that the walk never reached as one of other values.
  const ThemeItem* GetGrade(ObjectId id) const;

  // The grade of each ID: 0 for the other values, else the grade's index + 1; IDs outside the range read 0.
  void InitGradeMap(uint32_t value_count, IdRange ids) {
    grade_of_id_ = PackedIdMap(ids, std::max(value_count, 1u) - 1);
  }
  void SetGradeMapValue(ObjectId id, uint32_t value) { grade_of_id_.Set(id, value); }
  uint32_t GetGradeMapValue(ObjectId id) const { return grade_of_id_.Get(id); }
  void SetThemeGradeIDs(std::span<const ObjectId> ids, uint32_t value) { grade_of_id_.Set(ids, value); }
  void FreeGradeMap() { grade_of_id_ = {}; }

 protected:
  bool CacheClassTheme(CAttributeSpace& cls, IGisClassTheme& theme, IdRange ids);
  /// One symbol for all needs no cache.
  bool CacheSingleTheme(CAttributeSpace&, ISingleTheme&) { return false; }

 private:
  uint32_t index_ = 0;
  std::string name_;
  bool default_visible_ = false;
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
  void Clear() { items_.clear(); }

 private:
  std::vector<CQelMapLayerThemeCacheItem> items_;
};

}  // namespace lumbra
