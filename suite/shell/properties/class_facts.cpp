/*
 * Turns what the database records about a class into name and value pairs for display. `FactsOf`
 * gathers the general facts, puts those from `ContentOf` in the middle and the dates at the end.
 * The helpers return an empty value for what is unknown, and one pass at the end drops such facts,
 * so callers need no checks of their own.
 */
#include "suite/shell/properties/class_facts.h"

#include <fmt/format.h>

#include "platform/geodb/classes/network.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/text.h"
#include "suite/shell/data/data_catalogue.h"

namespace lumbra {
namespace {

std::string TimeText(const TIMESTAMPstruct& time) {
  // A year of 0 or less stands for no time. Otherwise the parts are padded, as in 2024-03-05
  // 08:07:09.
  if (time.year <= 0) return {};
  return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute,
                     time.second);
}

std::string ReferenceText(const CGDataBase& database, const ClassInfo& info) {
  // A class without a reference of its own takes that of its dataset. If the dataset has no info
  // either, `value_or` falls back to the class and the ID stays 0.
  const int32_t id = info.srs_id != 0 ? info.srs_id : database.fds_GetInfo(info.dataset_id).value_or(info).srs_id;
  MAP_SRSstruct reference;
  if (!database.sRef_Get(id, &reference)) return {};
  return reference.EpsgCode() ? fmt::format("{} ({})", reference.Name(), reference.Definition()) : reference.Name();
}

std::vector<ClassFact> ContentOf(CStoredCls& cls) {
  std::vector<ClassFact> facts;
  if (dynamic_cast<CTableCls*>(&cls)) facts.push_back({"对象个数", std::to_string(cls.GetObjCount())});

  D_RECT range;
  // A range of zeros counts as no range and is not listed.
  if (auto* const spatial = dynamic_cast<CSpatialCls*>(&cls);
      spatial && spatial->GetRange(&range) && range != D_RECT{}) {
    facts.push_back({"X 范围", fmt::format("{:.10g} ~ {:.10g}", range.xmin, range.xmax)});
    facts.push_back({"Y 范围", fmt::format("{:.10g} ~ {:.10g}", range.ymin, range.ymax)});
  }

  if (auto* const network = dynamic_cast<CGeomNetCls*>(&cls)) {
    std::vector<std::string> members;
    for (const auto& member : network->GetMemberSFeatureCls()) members.push_back(member->GetSpaceName());
    facts.push_back({"成员类", Join(members, "、")});
  }
  return facts;
}

}  // namespace

std::vector<ClassFact> FactsOf(CStoredCls& cls) {
  const std::optional<ClassInfo> info = cls.GetInfo();
  if (!info) return {};

  CGDataBase& database = *cls.GetGDataBase();
  std::vector<ClassFact> facts{{"名称", info->name},
                               {"别名", info->alias},
                               {"类型", ClassKindName(info->kind, info->geometry_type)},
                               {"数据源", database.GetGDBServer() ? database.GetGDBServer()->GetSvrName() : ""},
                               {"地理数据库", database.GetName()},
                               {"要素数据集", database.fds_GetName(info->dataset_id)},
                               {"坐标系", ReferenceText(database, *info)}};
  std::ranges::move(ContentOf(cls), std::back_inserter(facts));
  facts.insert(
      facts.end(),
      {{"创建者", info->owner}, {"创建时间", TimeText(info->created)}, {"结构修改时间", TimeText(info->restructured)}});

  // Must come after the last insertion, or empty facts added later would stay.
  std::erase_if(facts, [](const ClassFact& fact) { return fact.value.empty(); });
  return facts;
}

}  // namespace lumbra
