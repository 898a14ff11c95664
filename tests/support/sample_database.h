#pragma once

#include "platform/geodb/classes/network.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {

/// A small database on the local server of the test's site. All lies within (0, 0) to (100, 100); IDs count from 1.
///
/// - Pipes, lines from (10, y) to (90, y) for y = 20, 40, 60, 80: 管径 100 200 300 400; 材质 铸铁 PE 铸铁 钢;
///   mpLayer 1 1 2 3.
/// - Valves, points at (10, 20), (50, 40), (90, 80): 编号 V1 V2 V3; mpLayer 1 2 2.
/// - Blocks, regions from (0, 0) to (40, 40) and (60, 60) to (100, 100): 名称 东区 西区.
/// - Names, annotations "人民路" at (10, 50) and "Main" at (60, 10), 8 high: mpLayer 1 2.
/// - Features, a feature class of a point (20, 20), a line (10, 50) to (90, 50) and a region (60, 60) to (90, 90):
///   名称 点 线 面; mpLayer 1 2 3.
/// - Owners, two records: 名称 甲 乙.
/// - Net, a network of Pipes and Valves, which lie with it in the dataset Water.
///
/// Points are `kPointColor` and 4 wide, lines `kLineColor` and one pixel wide, regions `kRegionColor`, texts black.
struct SampleDatabase {
  static constexpr int32_t kPointColor = 0x01FF0000;
  static constexpr int32_t kLineColor = 0x010000FF;
  static constexpr int32_t kRegionColor = 0x0100FF00;

  explicit SampleDatabase(std::string_view name = "City");

  /// The URL of one of its classes, without a login.
  std::string Url(CStoredCls& cls) const;

  CGDBServer server;
  CGDataBase database;
  int32_t dataset_id = 0;
  CSFeatureCls pipes;
  CSFeatureCls valves;
  CSFeatureCls blocks;
  CAnnotationCls names;
  CFeatureCls features;
  CObjectCls owners;
  CGeomNetCls network;
};

/// A new, empty database on the local server.
CGDataBase CreateLocalDatabase(std::string_view name);

/// The URL of an open class of the local server.
std::string LocalUrlOf(CStoredCls& cls);

/// A record for a class, with these values in its first fields.
CRecord RecordFor(CAttributeSpace& cls, const RecordBuffer& values);

}  // namespace lumbra
