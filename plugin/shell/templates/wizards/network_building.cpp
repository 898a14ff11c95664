#include "plugin/shell/templates/wizards/network_building.h"

#include <fmt/format.h>

#include "common/data/classes/class_helpers.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/paths.h"
#include "common/utility/wait_cursor.h"
#include "platform/geodb/classes/cad_class.h"
#include "suite/project/items/data_item.h"
#include "suite/project/layers/class_url.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

std::string Refuse(std::string_view reason) {
  _uiMsgWarning(fmt::format("无法创建管网\n{}", reason));
  return {};
}

struct Added {
  int64_t points = 0;
  int64_t lines = 0;
};

std::optional<Added> AppendObjects(CSFeatureCls& drawing, CSFeatureCls* points, CSFeatureCls* lines) {
  CSFeatureSet objects;
  if (!drawing.att_Select(nullptr, &objects)) return std::nullopt;

  Added added;
  CRecord record;
  int32_t at = objects.MoveFirst();
  for (; at >= 0; at = objects.MoveNext()) {
    if (!objects.att_Get(kCurrentObject, &record)) return std::nullopt;
    const Feature* const object = objects.ReadFeature();
    if (!object) continue;

    const CGeomBase& shape = object->shape.get();
    if (points && shape.Family() == GeomFamily::kPoint) {
      if (points->pnt_Append(shape, &record, &object->point) < 1) return std::nullopt;
      ++added.points;
    } else if (lines && shape.Family() == GeomFamily::kLine) {
      if (lines->line_Append(shape, &record, &object->line) < 1) return std::nullopt;
      ++added.lines;
    }
  }
  return at == kCursorAtEnd ? std::optional(added) : std::nullopt;
}

std::optional<Added> AddDrawing(CSFeatureCls& drawing, CGeomNetCls& network, CSFeatureCls* points,
                                CSFeatureCls* lines) {
  const CQelWaitCursor waiting;
  Transaction transaction(network.GetGDataBase());
  const std::optional<Added> added = transaction.HasBegun() ? AppendObjects(drawing, points, lines) : std::nullopt;
  return added && network.RebuildNodes() && transaction.Commit() ? added : std::nullopt;
}

}  // namespace

CGeomNetCls* _cpGetCurGeomNetCls(CQelProject* project) {
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    if (auto* const network = dynamic_cast<CGeomNetCls*>(CXGetItemInfo(project, index)->object)) return network;
  }
  return nullptr;
}

std::string BuildNetwork(std::string_view name, double tolerance, std::span<const std::string> class_urls) {
  CGDataBase database;
  std::vector<NetworkMember> members;
  bool has_lines = false;

  for (const std::string& url : class_urls) {
    const CQelDataIdentifier found(url, /*open=*/true);
    const auto* const member = dynamic_cast<CSFeatureCls*>(found.object);
    const int16_t geometry = member ? member->GetGeomType() : 0;
    if (geometry != SimpleGeometry::kPoint && geometry != SimpleGeometry::kLine) {
      return Refuse(CSFormatUrlNoLogin(url) + " 不是点类或线类。");
    }

    if (members.empty()) database = *found.database_object;
    if (!CSEqualGDataBase(&database, found.database_object)) return Refuse("所有的类必须在同一个数据库中。");
    members.push_back({found.class_id});
    has_lines |= geometry == SimpleGeometry::kLine;
  }

  if (!has_lines) return Refuse("管网至少需要一个线类。");
  if (!CTIsFileNameValid(name)) return Refuse("请输入有效的管网名称。");
  if (database.xcls_IsExist(SpaceKind::kNetwork, name) > 0) return Refuse(fmt::format("管网“{}”已存在。", name));

  const CQelWaitCursor waiting;
  const int32_t dataset_id = CSGetXClsDsIDByID(&database, members.front().class_id, SpaceKind::kSimpleFeatureClass);
  const int32_t id = CGeomNetCls().Create(&database, name, tolerance, dataset_id, members);
  return id > 0 ? CSGetXClsUrlByID(&database, id) : Refuse(LastGeodbError().reason);
}

bool AddDrawingToNetwork(std::string_view drawing_url, CGeomNetCls& network, CSFeatureCls* points,
                         CSFeatureCls* lines) {
  const std::unique_ptr<CStoredCls> opened = OpenClassAt(drawing_url);
  auto* const cad = dynamic_cast<CCADCls*>(opened.get());
  CSFeatureCls* const drawing = cad ? cad->GetSFeatureCls() : nullptr;
  if (!drawing) {
    _uiMsgWarning("无法打开 CAD 数据\n" + CSFormatUrlNoLogin(drawing_url));
    return false;
  }

  const std::optional<Added> added = AddDrawing(*drawing, network, points, lines);
  added ? _uiMsgInfo(fmt::format("已向管网追加 {} 个点、{} 条线。", added->points, added->lines))
        : _uiMsgError("追加失败，管网保持原样\n" + LastGeodbError().reason);
  return added.has_value();
}

}  // namespace lumbra
