/*
 * Works out which level of a network's graded display each pipe belongs to, so that drawing can
 * look up its scale by ID. The ID map is filled first and `grades_` last, since a filled `grades_`
 * is what makes the cache valid.
 */
#include "mapcache/layering_cache.h"

#include "platform/framework/document_item.h"
#include "platform/geodb/sets/object_set.h"
#include "plugin/netlayer/graded_condition.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {

bool CQelMapLayerLayeringCache::Cache(IMapLayer& layer, CAttributeSpace& cls, IdRange ids) {
  const auto network = ParentOf(&layer).As<IQelNetLayer>();
  Ref<IQelNetLayeringOptions> options;
  if (!network || !IsLineSubLayer(layer) || network->get_LayeringOptions(&options) != S_OK) return false;

  const Layering layering = ReadLayering(*options);
  // Set before the checks below, so the switch is known even when the layer cannot be graded.
  enable_ = layering.enable;
  if (ids.size() <= 0 || layering.levels.size() > kMostLevels || !SubLayerHasField(layer, layering.field_name))
    return false;

  const std::vector<PipeGrade> grades = PipeGrades(layering);
  InitLayeringGradeMap(ids.smallest, ids.largest, static_cast<uint32_t>(grades.size()));
  // Starts at 1 because 0 is what every ID has after `InitLayeringGradeMap`.
  for (uint32_t number = 1; number < grades.size(); ++number) {
    if (!grades[number].condition) continue;
    CObjectSet pipes;
    if (!cls.AttSelect(*grades[number].condition, &pipes)) {
      grade_of_id_ = {};
      return false;
    }
    SetLayeringGradeIDs(pipes.ListIDs(), number);
  }

  // `GetGrade` uses the number from the map as a position here, so the two must match: a pipe set
  // to 2 reads `grades_[2]`. Grades without a condition are therefore kept too.
  for (int32_t number = 0; const PipeGrade& grade : grades) grades_.push_back({number++, grade.scale});
  return IsValid();
}

}  // namespace lumbra
