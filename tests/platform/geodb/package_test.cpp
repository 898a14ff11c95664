/*
 * Tests the database file as a GeoPackage that is shared with other programs. In one direction
 * GDAL's tools and validator read what this code wrote; in the other, ForeignPackage has GDAL
 * write a file that is then attached, read and edited here. The remaining tests make a file
 * damaged, read-only, locked or unable to grow, and check the error code as well as what survives.
 * They need ogr2ogr and ogrinfo on the path, besides the tools that the shared checks run.
 */
#include <sys/resource.h>

#include <csignal>
#include <future>

#include "platform/geodb/tools/rapid_copy.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// A GeoPackage as GDAL writes it, attached to the local server, with its one table open.
struct ForeignPackage {
  explicit ForeignPackage(std::vector<std::string> options) {
    const auto source = SiteFolder() / "source.json";
    // Object 2 has no geometry, and object 3 lacks the fields 管径 and 日期, so both kinds of gap are
    // covered.
    ReplaceFile(source, R"({"type": "FeatureCollection", "features": [
      {"type": "Feature", "properties": {"材质": "球墨铸铁", "管径": 300, "日期": "2015-07-20"},
       "geometry": {"type": "LineString", "coordinates": [[1, 1], [2, 3]]}},
      {"type": "Feature", "properties": {"材质": null, "管径": 100}, "geometry": null},
      {"type": "Feature", "properties": {"材质": "PE"},
       "geometry": {"type": "LineString", "coordinates": [[5, 5], [6, 7]]}}]})");
    // The program and its fixed arguments go ahead of the options of the caller.
    options.insert(options.begin(), {"ogr2ogr", "-nln", "管线", file, source});
    // The tool prints nothing when all goes well, so any warning fails the test.
    EXPECT_EQ(RunCommand(options).output, "");
    // Kept from before the file is attached, so a test can show later that reading changed no
    // byte.
    original = *ReadFile(file);

    CGDBServer server;
    EXPECT_TRUE(server.Connect(kLocalServerName) && server.AttachDB("Foreign", file) &&
                database.Open(&server, "Foreign"));
    // xcls_IsExist gives the id of the class, or 0 if there is none, and the id goes straight into
    // Open.
    EXPECT_TRUE(lines.Open(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "管线")));
  }

  const std::filesystem::path file = SiteFolder() / "foreign.gpkg";
  std::string original;
  CGDataBase database;
  CSFeatureCls lines;
};

TEST(Package, WithEveryKindOfClassIsValidAndReadByGdal) {
  SampleDatabase sample;
  for (const int32_t kind : {SpaceKind::kDynamicClass, SpaceKind::kDressClass, SpaceKind::kRelationClass,
                             SpaceKind::kRasterCatalog, SpaceKind::kRasterDataset, SpaceKind::kMapSet}) {
    const int32_t id = MakeClass(kind)->Create(&sample.database, {.name = "其他", .srs_id = 4547});
    ASSERT_TRUE(OpenClass(&sample.database, id)) << kind;
  }
  // A circle has to be stored as a plain line string too, as the column is declared to hold those.
  ASSERT_TRUE(sample.pipes.line_Append(CAnyLine(LineKind::kCircle, {5, 5, 2}), nullptr, nullptr));
  // What a removed class leaves behind must not make the package invalid either.
  ASSERT_TRUE(sample.database.xcls_Remove(sample.blocks.GetSpaceID()));
  ExpectValidPackage(sample.database.GetFile());

  // The window from y 50 to 70 holds just the pipe at y 60, so one row follows the header.
  const std::string text =
      RunCommand({"ogr2ogr", "-f", "CSV", "/vsistdout/", sample.database.GetFile(), "Pipes", "-select", "管径,材质",
                  "-spat", "0", "50", "100", "70", "-lco", "GEOMETRY=AS_WKT"})
          .output;
  EXPECT_THAT(text, testing::EndsWith("WKT,管径,材质\n\"MULTILINESTRING ((10 60,90 60))\",\"300\",铸铁\n"));

  // The validator has found that every shape is of the declared type.
  EXPECT_THAT(RunCommand({"ogrinfo", "-q", sample.database.GetFile()}).output,
              AllOf(HasSubstr("Pipes (3D Multi Line String)"), HasSubstr("Valves (3D Multi Point)"),
                    HasSubstr("Names (3D Multi Polygon)")));
}

TEST(Package, OfGdalIsReadWithoutBeingChanged) {
  // The column declares no particular type and has no spatial index. The kind of class must come
  // from the shapes themselves, and the rectangle select must do without an index.
  ForeignPackage foreign({"-nlt", "GEOMETRY", "-lco", "SPATIAL_INDEX=NO"});
  CSFeatureCls& lines = foreign.lines;
  EXPECT_EQ(lines.GetGeomType(), SimpleGeometry::kLine);
  EXPECT_EQ(ValuesOf(lines, 1), (RecordBuffer{"球墨铸铁", 300, "2015-07-20"}));
  EXPECT_EQ(lines.ReadFeature(1)->line, kDefaultLineStyle);
  // Without a geometry there is no feature to read, yet the select below still finds the object by
  // its fields.
  EXPECT_FALSE(lines.ReadFeature(2));
  EXPECT_EQ(Where(lines, "管径 < 200"), Ids{2});
  EXPECT_EQ(Within(lines, {4, 4, 9, 9}), Ids{3});
  // A scale of 1 is accepted, but it must not reach the file, as the comparison at the end shows.
  EXPECT_TRUE(lines.UpdateScaleXY(1, 1));

  MAP_SRSstruct srs;
  ASSERT_TRUE(foreign.database.sRef_Get(lines.GetInfo()->srs_id, &srs));
  // GeoJSON coordinates are WGS 84, which GDAL records under this code.
  EXPECT_EQ(srs.EpsgCode(), 4326);

  CSFeatureCls copy;
  ASSERT_TRUE(copy.Create(nullptr, *lines.GetInfo()) && CRapidDup_FCls().Copy7x_7x(lines, copy));
  // The object without a geometry is copied as well.
  EXPECT_EQ(copy.GetObjCount(), 3);
  EXPECT_EQ(ReadFile(foreign.file), foreign.original);
}

TEST(Package, OfGdalStaysValidWhenEdited) {
  ForeignPackage foreign({"-nlt", "MULTILINESTRING"});
  CSFeatureCls& lines = foreign.lines;
  const int32_t id = lines.GetSpaceID();
  const LINSTYLE_INFOstruct style{.outclr0 = 5};
  const CAnyLine line({{20, 20}, {21, 21}});
  CATT_STRU structure;
  lines.att_GetStru(&structure);
  structure.AppendFld(CFIELD_HEAD::Of("埋深", FieldType::kDouble));
  const CRecord record(structure, {"钢", 1, {}, 1.5});

  // Object 2 had no geometry so far and gets its first one here, so the update also has to enter
  // it in the spatial index.
  ASSERT_TRUE(lines.att_SetStru(structure) && lines.line_Del(1) && lines.line_Update(2, &line, nullptr, nullptr));
  ASSERT_EQ(lines.line_Append(line, &record, &style), 4) << LastGeodbError().reason;
  ASSERT_TRUE(CAnnotationCls().Create(&foreign.database, {"注记"}));
  ExpectValidPackage(foreign.file);
  const std::string text = RunCommand({"ogrinfo", foreign.file, "管线", "-spat", "19", "19", "22", "22"}).output;
  // Objects 2 and 4 now share the shape in this window, while object 3 ends at (6, 7). The search
  // by another program shows that the index was kept up to date.
  EXPECT_THAT(text, HasSubstr("Feature Count: 2"));
  EXPECT_THAT(text, HasSubstr("材质 (String) = 钢"));

  // Another program adds a table while the database is open here. The new class must be found
  // without opening the database again, and the ids and styles known before must hold.
  ASSERT_EQ(RunCommand({"ogr2ogr", "-update", "-nln", "More", foreign.file, SiteFolder() / "source.json"}).output, "");
  EXPECT_TRUE(foreign.database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "More"));
  EXPECT_EQ(lines.GetSpaceID(), id);
  EXPECT_EQ(lines.ReadFeature(4)->line, style);
  ASSERT_TRUE(foreign.database.xcls_Remove(id));
  ExpectValidPackage(foreign.file);
}

TEST(Package, OfGdalGivesItsArcs) {
  // Each text comes with the bounds of its true curve, which go beyond its points. An arc that
  // ends where it starts is a full circle with the middle point opposite: (0 0,2 0,0 0) has its
  // centre at (1, 0) and radius 1, so y runs from -1 to 1.
  const std::pair<std::string, D_RECT> cases[] = {
      {"CIRCULARSTRING (0 0,1 1,2 0)", {0, 0, 2, 1}},
      {"CIRCULARSTRING Z (0 0 5,1 1 5,2 0 5,3 -1 5,4 0 5)", {0, -1, 4, 1}},
      {"COMPOUNDCURVE ((-5 0,0 0),CIRCULARSTRING (0 0,1 1,2 0))", {-5, 0, 2, 1}},
      {"MULTICURVE ((7 7,8 8),CIRCULARSTRING (0 0,2 0,0 0))", {0, -1, 8, 8}},
      {"CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (0 0,1 1,2 0),(2 0,0 0)))", {0, 0, 2, 1}},
      {"MULTISURFACE (((5 5,6 5,6 6,5 5)),CURVEPOLYGON (CIRCULARSTRING (0 0,2 0,0 0)))", {0, -1, 6, 6}},
  };
  std::string rows = "n,WKT\n";
  // The quotes keep the commas of the geometry text within one CSV column.
  for (const auto& [text, bounds] : cases) rows += "1,\"" + text + "\"\n";
  const auto source = SiteFolder() / "Arcs.csv";
  const auto file = SiteFolder() / "arcs.gpkg";
  ReplaceFile(source, rows);
  RunCommand({"ogr2ogr", file, source});

  CGDBServer server;
  CGDataBase database;
  CSFeatureCls arcs;
  ASSERT_TRUE(server.Connect(kLocalServerName) && database.Open(&server, server.AttachDB("Arcs", file)));
  ASSERT_TRUE(arcs.Open(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Arcs")));
  EXPECT_EQ(arcs.GetGeomType(), SimpleGeometry::kMixed);

  ObjectId id = 0;
  for (const auto& [text, bounds] : cases) {
    // The rows were written in the order of the cases, so the ids count along with them.
    const Feature* feature = arcs.ReadFeature(++id);
    ASSERT_TRUE(feature) << text;
    const D_RECT found = feature->shape.get().CalRect();
    // The tolerance leaves room for arcs that are followed by short straight pieces.
    EXPECT_THAT((std::array{found.xmin, found.ymin, found.xmax, found.ymax}),
                testing::Pointwise(testing::DoubleNear(0.01), {bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax}))
        << text;
  }
}

TEST(Package, OfGdalWithACurvedColumnTakesOnlyWhatKeepsItValid) {
  for (const auto& [type, takes_lines] : {std::pair{"MULTICURVE", true}, {"COMPOUNDCURVE", false}}) {
    SCOPED_TRACE(type);
    ForeignPackage foreign({"-nlt", type});
    EXPECT_EQ(foreign.lines.GetGeomType(), SimpleGeometry::kLine);
    EXPECT_EQ(BoundsOf(foreign.lines, 3), (D_RECT{5, 5, 6, 7}));
    // The result is the new id, or 0 when refused. A multicurve may hold the new line, but the
    // column of compound curves must refuse it to stay valid.
    EXPECT_EQ(foreign.lines.line_Append(CAnyLine({{0, 0}, {1, 1}}), nullptr, nullptr) > 0, takes_lines);
    ExpectValidPackage(foreign.file);
    // Frees the name and the file for the next round, which attaches under the same name.
    ASSERT_TRUE(foreign.database.GetGDBServer()->DeleteDB("Foreign"));
  }
}

TEST(Package, ForgetsACurveWhoseGeometryAnotherProgramChanged) {
  SampleDatabase sample;
  const ObjectId id = sample.pipes.line_Append(CAnyLine(LineKind::kCircle, {5, 5, 2}), nullptr, nullptr);
  // The update has no condition of its own, so every pipe gets the geometry of pipe 1. The circle
  // remembered for the new object no longer fits and must give way to what the column holds.
  RunCommand(
      {"ogrinfo", sample.database.GetFile(), "-sql", "UPDATE Pipes SET geom = (SELECT geom FROM Pipes WHERE fid = 1)"});
  EXPECT_EQ(BoundsOf(sample.pipes, id), (D_RECT{10, 20, 90, 20}));
}

TEST(Package, ThatIsForeignOrDamagedGivesAReason) {
  SampleDatabase sample;
  const auto file = SiteFolder() / "bad.hdf";
  const std::string sound = *ReadFile(sample.database.GetFile());
  // No such file exists yet, which gives a different code than a file with the wrong content.
  EXPECT_FALSE(sample.server.AttachDB("Bad", file));
  EXPECT_EQ(LastGeodbError().code, ErrorCode::kNotFound);

  // Text and an empty file are no package at all, while half of a sound one is recognised but
  // counts as damaged.
  for (const auto& [bytes, code] : {std::pair{std::string(2000, 'x'), ErrorCode::kForeign},
                                    {"", ErrorCode::kForeign},
                                    {sound.substr(0, sound.size() / 2), ErrorCode::kDamaged}}) {
    ReplaceFile(file, bytes);
    EXPECT_FALSE(sample.server.AttachDB("Bad", file));
    EXPECT_EQ(LastGeodbError().code, code) << LastGeodbError().reason;
    EXPECT_THAT(LastGeodbError().reason, testing::EndsWith("：" + file.string()));
    // A refused file keeps its bytes, even the empty one, which SQLite would otherwise be ready to
    // fill as a new database.
    EXPECT_EQ(ReadFile(file), bytes);
  }

  // Cuts the geometry of pipe 2 short, so that only this one object is damaged.
  RunCommand(
      {"ogrinfo", sample.database.GetFile(), "-sql", "UPDATE Pipes SET geom = substr(geom, 1, 50) WHERE fid = 2"});
  EXPECT_FALSE(sample.pipes.ReadFeature(2));
  EXPECT_EQ(LastGeodbError().code, ErrorCode::kDamaged);
  // One unreadable shape stops the whole append.
  EXPECT_FALSE(CRapidDup_FCls().Append7x_7x(sample.pipes, sample.features));
  // Deleting must work without reading the shape, or the damaged object could not be removed.
  EXPECT_TRUE(sample.pipes.line_Del(2));
}

TEST(Package, ThatIsReadOnlyIsReadAndRefusesEdits) {
  // File permissions do not bind the superuser, but SQLite writes no file of a later write version.
  constexpr size_t kWriteVersionOffset = 18;
  // The temporary sample ends with this statement, so the file is closed before its bytes are
  // changed.
  const std::filesystem::path file = SampleDatabase().database.GetFile();
  std::string bytes = *ReadFile(file);
  // SQLite knows write versions up to 2 and opens a file with a higher one for reading only.
  bytes[kWriteVersionOffset] = 3;
  ReplaceFile(file, bytes);

  CGDataBase database;
  CSFeatureCls pipes;
  ASSERT_TRUE(database.Open(nullptr, "City") &&
              pipes.Open(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Pipes")));
  EXPECT_FALSE(pipes.CanUpdate());
  EXPECT_FALSE(pipes.att_Del(1));
  EXPECT_EQ(LastGeodbError().code, ErrorCode::kReadOnly);
  EXPECT_EQ(Within(pipes, {0, 0, 100, 30}), Ids{1});
}

TEST(Package, ThatIsLockedRefusesEditsUntilItIsFree) {
  SampleDatabase sample;
  std::promise<void> locked;
  std::promise<void> done;
  // The other user has a database handle of its own on a second thread, and holds its transaction
  // from the first signal until the second.
  auto other_user = std::async(std::launch::async, [&] {
    CGDataBase database;
    database.Open(nullptr, "City");
    const Transaction transaction(&database);
    locked.set_value();
    done.get_future().wait();
  });

  locked.get_future().wait();
  // EXPECT matters here: an ASSERT would return before done is set, and the destructor of
  // other_user would then wait for its thread without end.
  EXPECT_FALSE(sample.pipes.att_Del(1));
  EXPECT_EQ(LastGeodbError().code, ErrorCode::kLocked);
  EXPECT_EQ(sample.pipes.GetObjCount(), 4);

  done.set_value();
  // Waits until the transaction has ended and the lock is gone; the signal alone does not promise
  // that.
  other_user.wait();
  EXPECT_TRUE(sample.pipes.att_Del(1));
}

TEST(Package, OnAFullDiskLosesOnlyTheTransaction) {
  SampleDatabase sample;
  const CATT_STRU structure{CFIELD_HEAD::Of("照片", FieldType::kBlob)};
  CObjectCls photos;
  photos.Create(&sample.database, {"Photos"}, &structure);
  const ObjectId id = photos.att_Append(CRecord());
  ASSERT_TRUE(photos.PutBlobDat(id, "照片", "small"));

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // The limit is the present size of the file, so any write that makes it grow fails as on a full
  // disk.
  const rlimit tight{file_size(sample.database.GetFile()), usual.rlim_max};
  // The signal sent at the limit would end the process by default. Ignoring it lets the write fail
  // with an error instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  {
    Transaction transaction(&sample.database);
    sample.pipes.att_Del(1);
    // One mebibyte is far more than the file can take in without growing.
    photos.PutBlobDat(id, "照片", std::string(1 << 20, 'x'));
    EXPECT_FALSE(transaction.Commit());
  }
  // The usual limit comes back before the checks, as the last one has to write again.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  CBlobData data;
  EXPECT_TRUE(photos.GetBlobDat(id, "照片", &data));
  EXPECT_EQ(data, "small");
  // The deletion in the failed transaction was undone together with the large value.
  EXPECT_EQ(sample.pipes.GetObjCount(), 4);
  EXPECT_TRUE(sample.pipes.att_Del(1));
}

}  // namespace
}  // namespace lumbra
