/*
 * Builds a small database with known contents inside one transaction. The database is created and
 * opened before the constructor's body connects `server`; the network and then the other classes
 * are filled through small helpers. Each helper takes its record from `RecordFor`, which asks the
 * class for its structure, so a class must be created before anything is appended to it. A step
 * that fails inside `Must` throws, which ends the construction.
 */
#include "tests/support/sample_database.h"

#include <stdexcept>

#include "platform/geodb/servers/url.h"

namespace lumbra {
namespace {

constexpr PNTSYMBOL_INFOstruct kPoint{.height = 4, .width = 4, .outclr0 = SampleDatabase::kPointColor};
constexpr LINSTYLE_INFOstruct kLine{.outclr0 = SampleDatabase::kLineColor, .xscale = 1, .yscale = 1};
constexpr PATTERN_INFOstruct kRegion{.fillclr = SampleDatabase::kRegionColor};

// The argument is evaluated before the body runs, so the last error is read right after the call
// that failed.
void Must(bool done) {
  if (!done) throw std::runtime_error("The sample database failed: " + LastGeodbError().reason);
}

CFIELD_HEAD LayerField() { return CFIELD_HEAD::Of("mpLayer", FieldType::kLong); }
CFIELD_HEAD NameField() { return CFIELD_HEAD::Text("名称", 20); }

void Create(CStoredCls& cls, const CGDataBase& database, const ClassInfo& info, const CATT_STRU& structure) {
  Must(cls.Create(&database, info, &structure));
}

void AddPoint(CShapeCls& cls, D_DOT point, const RecordBuffer& values) {
  const CRecord record = RecordFor(cls, values);
  Must(cls.pnt_Append(CPoints(point), &record, &kPoint));
}

// Only the height varies: y = 20 gives the line from (10, 20) to (90, 20).
void AddLine(CShapeCls& cls, double y, const RecordBuffer& values) {
  const CRecord record = RecordFor(cls, values);
  Must(cls.line_Append(CAnyLine({{10, y}, {90, y}}), &record, &kLine));
}

void AddRegion(CShapeCls& cls, const D_RECT& rect, const RecordBuffer& values) {
  const CRecord record = RecordFor(cls, values);
  Must(cls.polygon_Append(CPolygon(rect), &record, &kRegion));
}

void AddText(CAnnotationCls& cls, D_DOT position, std::string text, int layer) {
  CAnnDat data;
  data.text = std::move(text);
  data.style = {.height = 8, .width = 8, .color = 1};
  const CRecord record = RecordFor(cls, {layer});
  Must(cls.Append(position, data, 0, &record));
}

void AddNetwork(SampleDatabase& s) {
  s.dataset_id = s.database.fds_Create("Water");

  Create(s.pipes, s.database, {"Pipes", SimpleGeometry::kLine, s.dataset_id},
         {CFIELD_HEAD::Of("管径", FieldType::kLong), CFIELD_HEAD::Text("材质", 20), LayerField()});
  AddLine(s.pipes, 20, {100, "铸铁", 1});
  AddLine(s.pipes, 40, {200, "PE", 1});
  AddLine(s.pipes, 60, {300, "铸铁", 2});
  AddLine(s.pipes, 80, {400, "钢", 3});

  Create(s.valves, s.database, {"Valves", SimpleGeometry::kPoint, s.dataset_id},
         {CFIELD_HEAD::Text("编号", 20), LayerField()});
  // V1 lies on the start of the first pipe, V2 on the middle of the second and V3 on the end of
  // the fourth; the third pipe has no valve.
  AddPoint(s.valves, {10, 20}, {"V1", 1});
  AddPoint(s.valves, {50, 40}, {"V2", 2});
  AddPoint(s.valves, {90, 80}, {"V3", 2});

  // The network refers to its members by space ID, so both classes must have been created by now.
  const NetworkMember members[] = {{s.pipes.GetSpaceID()}, {s.valves.GetSpaceID()}};
  Must(s.network.Create(&s.database, "Net", 0.001, s.dataset_id, members));
}

void AddBackground(SampleDatabase& s) {
  Create(s.blocks, s.database, {"Blocks", SimpleGeometry::kRegion}, {NameField()});
  AddRegion(s.blocks, {0, 0, 40, 40}, {"东区"});
  AddRegion(s.blocks, {60, 60, 100, 100}, {"西区"});

  Create(s.names, s.database, {"Names"}, {LayerField()});
  AddText(s.names, {10, 50}, "人民路", 1);
  AddText(s.names, {60, 10}, "Main", 2);

  // `kAny` lets this one class take a point, a line and a region.
  Create(s.features, s.database, {"Features", FeatureGeometry::kAny}, {NameField(), LayerField()});
  AddPoint(s.features, {20, 20}, {"点", 1});
  AddLine(s.features, 50, {"线", 2});
  AddRegion(s.features, {60, 60, 90, 90}, {"面", 3});

  Create(s.owners, s.database, {"Owners"}, {NameField()});
  for (const char* owner : {"甲", "乙"}) Must(s.owners.att_Append(RecordFor(s.owners, {owner})));
}

}  // namespace

SampleDatabase::SampleDatabase(std::string_view name) : database(CreateLocalDatabase(name)) {
  Must(server.Connect(kLocalServerName));

  Transaction transaction(&database);
  AddNetwork(*this);
  AddBackground(*this);
  Must(transaction.Commit());
}

std::string LocalUrlOf(CStoredCls& cls) {
  const CGDataBase& database = *cls.GetGDataBase();
  // The server is always the local one, whatever server the class came from.
  return CURL2GDBObj::GDBPath2URL({.server = std::string(kLocalServerName),
                                   .database = database.GetName(),
                                   .dataset = database.fds_GetName(cls.GetDsID()),
                                   .classes = {{cls.GetSpaceType(), cls.GetSpaceName()}}});
}

std::string SampleDatabase::Url(CStoredCls& cls) const { return LocalUrlOf(cls); }

CGDataBase CreateLocalDatabase(std::string_view name) {
  CGDBServer server;
  CGDataBase database;
  // Each step needs the one before it, and `&&` stops at the first that fails, so the reason
  // thrown is that step's.
  Must(server.Connect(kLocalServerName) && server.CreateDB(name) && database.Open(&server, name));
  return database;
}

// Values go by position, not by name: {100, "铸铁", 1} for Pipes fills 管径, 材质 and mpLayer in the
// order in which the class was created with them.
CRecord RecordFor(CAttributeSpace& cls, const RecordBuffer& values) {
  CATT_STRU structure;
  Must(cls.att_GetStru(&structure));
  return {structure, values};
}

}  // namespace lumbra
