/*
 * Copies a map's name, description and projection settings out for editing and writes them back.
 * The constructor reads them; WriteTo reads the map a second time to find what differs, and raises
 * its objections before the first write.
 */
#include "suite/shell/properties/map_settings.h"

#include "platform/geometry/spatial_reference.h"
#include "platform/object/text.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

void ShowWholeMap(IMap& map) {
  D_RECT bound;
  int32_t valid = 0;
  if (map.GetMapBound(&bound, &valid) == S_OK && valid > 0) CLGoToRect(bound);
}

}  // namespace

MapSettings::MapSettings(IMap& map) {
  int32_t flag = 0;
  MAP_SRSstruct* reference = nullptr;
  map.get_Name(&name);
  map.get_Description(&description);
  map.get_DynProjTransFlag(&flag);
  map.get_TargetSRS(&reference);

  projected = flag != 0;
  if (reference) target = reference->Definition();
}

std::string MapSettings::WriteTo(IMap& map) {
  const MapSettings before(map);
  const std::string_view typed = Trim(target);
  const bool retargeted = typed != before.target;
  // Empty text gives a default reference, not a failed parse, so clearing the target passes the
  // check below and is written.
  const std::optional<MAP_SRSstruct> reference = typed.empty() ? MAP_SRSstruct{} : MAP_SRSstruct::From(typed);

  if (name != before.name && Trim(name).empty()) return "地图名称不能为空。";
  if (retargeted && !reference) return "无法识别目标坐标系。";
  if (projected && typed.empty()) return "动态投影需要一个目标坐标系。";

  if (name != before.name) map.put_Name(Trim(name));
  map.put_Description(description);
  if (retargeted) map.put_TargetSRS(&*reference);
  if (projected != before.projected) map.put_DynProjTransFlag(projected);

  // A new target moves the shown coordinates only while the map is projected; with projection off
  // before and after, the view stays where it is.
  if (projected != before.projected || (projected && retargeted)) ShowWholeMap(map);
  return {};
}

}  // namespace lumbra
