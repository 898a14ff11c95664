/*
 * Creates the town's feature classes, fills them, and runs the whole write as one transaction.
 * WriteTown makes the plan and the spatial reference, then has the base map and the water network
 * written into a dataset each. FeatureWriter creates its class on construction and appends shapes
 * through one reused record, and failures surface as exceptions from Require.
 */
#include "apps/site/town_writer.h"

#include "apps/site/new_map.h"
#include "platform/display/driver/color_library.h"
#include "platform/geometry/spatial_reference.h"

namespace lumbra {
namespace {

constexpr std::string_view kTownReference = "EPSG:4547";

}  // namespace

// Takes 0xRRGGBB apart, because a COLORREF keeps red in its lowest byte: 0x3B8FD0 becomes red
// 0x3B, green 0x8F, blue 0xD0.
int32_t ColorNo(uint32_t rgb) { return GetColorNoByCOLORREF(RGB(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF)); }

void TownDataset::Create(CStoredCls& cls, std::string_view name, int16_t geometry_type, const CATT_STRU& fields) const {
  Require(cls.Create(&database, {std::string(name), geometry_type, dataset_id, srs_id}, &fields) > 0, "create a class");
}

FeatureWriter::FeatureWriter(const TownDataset& dataset, std::string_view name, int16_t geometry_type,
                             const CATT_STRU& fields)
    : record_(fields) {
  dataset.Create(class_, name, geometry_type, fields);
}

// Points to the writer's only record, which the next call overwrites, so the result serves just
// the append at hand.
const CRecord* FeatureWriter::RecordOf(RecordBuffer values) {
  *record_.GetAttPtr() = std::move(values);
  return &record_;
}

void FeatureWriter::Add(D_DOT point, const PNTSYMBOL_INFOstruct& symbol, RecordBuffer values) {
  Require(class_.pnt_Append(CPoints(point), RecordOf(std::move(values)), &symbol) > 0, "write a point");
}

void FeatureWriter::Add(std::vector<D_DOT> line, const LINSTYLE_INFOstruct& style, RecordBuffer values) {
  Require(class_.line_Append(CAnyLine(std::move(line)), RecordOf(std::move(values)), &style) > 0, "write a line");
}

void FeatureWriter::Add(const CPolygon& region, uint32_t rgb, RecordBuffer values) {
  const PATTERN_INFOstruct fill{.fillclr = ColorNo(rgb)};
  Require(class_.polygon_Append(region, RecordOf(std::move(values)), &fill) > 0, "write a region");
}

TownClasses WriteTown(CGDataBase& database, int64_t pipes) {
  const TownPlan plan(static_cast<double>(pipes) / kPipesPerStretch);
  // Opened before the reference and the datasets are added, so that they belong to the same
  // transaction. A failed Require leaves before the commit.
  Transaction transaction(&database);
  const int32_t srs_id = database.sRef_Append(MAP_SRSstruct::From(kTownReference).value());

  TownClasses classes = WriteBaseMap({database, database.fds_Create("地形", srs_id), srs_id}, plan);
  classes.network = WriteWaterNetwork({database, database.fds_Create("供水", srs_id), srs_id}, plan);
  Require(transaction.Commit(), "write the town");
  return classes;
}

}  // namespace lumbra
