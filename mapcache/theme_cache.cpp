#include "mapcache/theme_cache.h"

#include <algorithm>

#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/themes/classifier.h"
#include "platform/display/themes/themes.h"
#include "platform/geodb/sets/object_set.h"
#include "platform/object/text.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {

// The classifier is the desktop's, so both roads give a feature the same grade, and one walk serves all grades.
CQelMapLayerThemeCacheItem::CQelMapLayerThemeCacheItem(std::string name, IGisClassTheme& theme, CAttributeSpace& cls,
                                                       IdRange ids)
    : name_(std::move(name)), default_visible_(theme.IsOn()) {
  CATT_STRU structure;
  std::vector<int16_t> columns;
  cls.att_GetStru(&structure);
  for (const ThemeField& field : theme.GetFields()) columns.push_back(structure.FieldIndex(field.name));

  CObjectSet objects;
  if (std::ranges::count(columns, -1) > 0 || !cls.att_Select(nullptr, &objects)) return;
  grades_ = theme.GetClassification();
  grade_of_id_ = PackedIdMap(ids, static_cast<uint32_t>(grades_.item_count()));

  const Classifier classifier(grades_);
  CRecord record;
  for (int32_t at = objects.MoveFirst(); at >= 0; at = objects.MoveNext()) {
    if (ObjectId id = 0; objects.GetObjID(&id) && objects.att_Get(kCurrentObject, &record)) {
      grade_of_id_.Set(id, static_cast<uint32_t>(classifier.IndexOf(record, columns)));
    }
  }
}

bool CQelMapLayerThemeCache::Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids) {
  Ref<IUnknown> collection;
  if (const auto render = As<IThemeRender>(&layer)) render->get_Themes(&collection);
  const auto themes = collection.As<IGisTheme>();
  if (!themes) return false;

  for (int32_t index = 0; index < themes->GetCount(); ++index) {
    const std::string name = themes->GetName(index);
    const auto theme = themes->GetTheme(name).As<IGisClassTheme>();
    if (theme && name != kGradedDisplayTheme && !theme->GetFields().empty())
      items_.emplace_back(name, *theme, cls, ids);
  }
  return true;
}

const CQelMapLayerThemeCacheItem* CQelMapLayerThemeCache::GetItem(std::string_view name) const {
  const auto found = std::ranges::find_if(items_, [&](const auto& item) { return EqualsNoCase(item.GetName(), name); });
  return found == items_.end() ? nullptr : &*found;
}

const CQelMapLayerThemeCacheItem* CQelMapLayerThemeCache::GetDefault() const {
  const auto found = std::ranges::find_if(items_, &CQelMapLayerThemeCacheItem::GetDefaultVisible);
  return found == items_.end() ? nullptr : &*found;
}

}  // namespace lumbra
