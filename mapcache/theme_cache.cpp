#include "mapcache/theme_cache.h"

#include <algorithm>

#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/themes/classifier.h"
#include "platform/display/themes/themes.h"
#include "platform/geodb/sets/object_set.h"
#include "platform/object/text.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {

bool CQelMapLayerThemeCacheItem::Cache(CAttributeSpace& cls, IGisTheme& themes, uint32_t index, IdRange ids) {
  index_ = index;
  name_ = themes.GetName(static_cast<int32_t>(index));
  if (name_ == kGradedDisplayTheme) return false;
  const Ref<ITheme> theme = themes.GetTheme(name_);
  if (const auto classes = theme.As<IGisClassTheme>()) return CacheClassTheme(cls, *classes, ids);
  if (const auto single = theme.As<ISingleTheme>()) return CacheSingleTheme(cls, *single);
  return false;
}

// The classifier is the desktop's, given the same fields, and a record that cannot be read counts as empty there too,
// so both roads give a feature the same grade; one walk serves all grades. An ID that the walk did not reach, as after
// its cursor failed, reads as one of other values.
bool CQelMapLayerThemeCacheItem::CacheClassTheme(CAttributeSpace& cls, IGisClassTheme& theme, IdRange ids) {
  // Over no feature it holds nothing, nor is it the one to draw.
  if (ids.size() <= 0) return true;
  default_visible_ = theme.IsOn();
  if (theme.GetFields().empty()) return false;
  // Over a field that the class lacks, no feature has a grade.
  CATT_STRU structure;
  CATT_STRU fields;
  cls.att_GetStru(&structure);
  for (const ThemeField& field : theme.GetFields()) {
    const CFIELD_HEAD* const head = structure.Field(structure.FieldIndex(field.name));
    if (!head) return true;
    fields.AppendFld(*head);
  }
  std::vector<int16_t> columns;
  for (const ThemeField& field : theme.GetFields()) columns.push_back(fields.FieldIndex(field.name));

  CObjectSet objects;
  if (!cls.att_Select(nullptr, &objects, {.fields = &fields})) return true;
  grades_ = theme.GetClassification();
  const size_t others = grades_.item_count();
  InitGradeMap(static_cast<uint32_t>(others + 1), ids);

  const Classifier classifier(grades_);
  CRecord record;
  for (int32_t at = objects.MoveFirst(); at >= 0; at = objects.MoveNext()) {
    ObjectId id = 0;
    if (!objects.GetObjID(&id)) continue;
    if (!objects.att_Get(kCurrentObject, &record)) record.SetAllNull();
    const size_t index = classifier.IndexOf(record, columns);
    SetGradeMapValue(id, index == others ? 0 : static_cast<uint32_t>(index + 1));
  }
  return true;
}

const ThemeItem* CQelMapLayerThemeCacheItem::GetGrade(ObjectId id) const {
  const uint32_t value = grade_of_id_.Get(id);
  return grades_.item(value == 0 ? grades_.item_count() : value - 1);
}

bool CQelMapLayerThemeCache::Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids) {
  Ref<IUnknown> collection;
  if (const auto render = As<IThemeRender>(&layer)) render->get_Themes(&collection);
  const auto themes = collection.As<IGisTheme>();
  if (!themes) return false;

  for (int32_t index = 0; index < themes->GetCount(); ++index) {
    if (CQelMapLayerThemeCacheItem item; item.Cache(cls, *themes, index, ids)) items_.push_back(std::move(item));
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
