/*
 * Tests the classes of a geodatabase against the objects that SampleDatabase prepares, covering
 * shapes, records, structures, transactions, networks, copies and overlays. Many tests edit a
 * class and then call Reopen, which closes the handles and the database so that the values read
 * afterwards come from storage. Refused calls are checked twice, by their result and by what they
 * leave unchanged. The expected ids, counts and rectangles rest on the sample, such as its four
 * pipes and two blocks, so a change there changes the numbers here.
 */
#include <cmath>

#include "platform/geodb/tools/overlay.h"
#include "platform/geodb/tools/rapid_copy.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/progress.h"
#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

class ClassTest : public testing::Test, protected SampleDatabase {
 protected:
  /// Lets go of the file and opens a class anew, so that only what was stored is seen.
  template <class Class>
  void Reopen(Class& cls) {
    // The id is read while cls is still open, because it is all that finds the class again.
    const int32_t id = cls.GetSpaceID();
    // The list names its element type because the classes differ and share only the base. When cls
    // is one of the sample's own classes it is closed twice, which Close has to bear.
    for (CStoredCls* open :
         std::initializer_list<CStoredCls*>{&pipes, &valves, &blocks, &names, &features, &owners, &network, &cls}) {
      open->Close();
    }
    database.Close();
    // A failed assertion here returns from Reopen only; the calling test goes on.
    ASSERT_TRUE(database.Open(nullptr, "City") && cls.Open(&database, id));
  }

  static CATT_STRU StructureOf(CAttributeSpace& space) {
    CATT_STRU structure;
    space.att_GetStru(&structure);
    return structure;
  }
};

TEST_F(ClassTest, KeepsExactShapesSymbolsAndEveryFieldType) {
  CATT_STRU structure;
  // Fifteen field types, 0 to 14, take the first fifteen values below in the same order. Each name
  // holds a double quote, and the two fields added after them repeat the names of the table's own
  // columns, geom and fid, so names that reach the SQL unquoted or unchanged would break it.
  for (int8_t type = 0; type <= 14; ++type)
    structure.AppendFld(CFIELD_HEAD::Of("f\"" + std::to_string(type), FieldType{type}));
  structure.AppendFld(CFIELD_HEAD::Text("geom", 4));
  structure.AppendFld(CFIELD_HEAD::Text("FID", 4));
  const RecordBuffer values{"铸铁",
                            -7,
                            1,
                            300,
                            70000,
                            int64_t{1} << 60,
                            0.1,
                            1e-9,
                            2.5,
                            "2015-07-20",
                            "08:30:00.000",
                            "2015-07-20T08:30:00.000Z",
                            std::string("\0\xFF", 2),
                            "",
                            {},
                            "g",
                            "f"};
  const CRecord record(structure, values);
  const CAnyLine arc(LineKind::kArc, {5, 5, 2, 0, 1});
  const LINSTYLE_INFOstruct style{.linstyID = 3, .outpenw0 = 0.5f};
  CAnyLine sloped({{0, 0}, {1, 1}});
  // One height for each vertex, kept apart from the x and y values, so they need a check of their
  // own.
  sloped.line.z = {7, 8};

  CSFeatureCls cls;
  // The class name holds a quote and a statement, and may be treated as nothing but a name.
  ASSERT_TRUE(cls.Create(&database, {"a\"; DROP TABLE Pipes", SimpleGeometry::kLine}, &structure));
  ASSERT_EQ(cls.line_Append(arc, &record, &style), 1) << LastGeodbError().reason;
  ASSERT_EQ(cls.line_Append(sloped, nullptr, nullptr), 2);
  Reopen(cls);

  CAnyLine line;
  CRecord read;
  // The second read reuses this variable, so the default style found then must have been written
  // by line_Get and is not a leftover.
  LINSTYLE_INFOstruct read_style;
  ASSERT_TRUE(cls.line_Get(1, &line, &read, &read_style));
  EXPECT_EQ(line.kind, LineKind::kArc);
  EXPECT_EQ(line.p, arc.p);
  EXPECT_EQ(read_style, style);
  EXPECT_EQ(*read.GetStruPtr(), structure);
  EXPECT_EQ(*read.GetAttPtr(), values);

  ASSERT_TRUE(cls.line_Get(2, &line, nullptr, &read_style));
  EXPECT_EQ(line.line.z, sloped.line.z);
  EXPECT_EQ(read_style, kDefaultLineStyle);
  // Object 1 exists but is a line, so it cannot be read as a point, even when no output is asked
  // for.
  EXPECT_FALSE(cls.pnt_Get(1, nullptr, nullptr, nullptr));
}

TEST_F(ClassTest, RefusedEditsChangeNothing) {
  const CAnyLine line({{0, 0}, {1, 1}});
  // The record declares the field as text, while pipes keeps numbers in it, and "wide" has no
  // number to become.
  const CRecord bad({CFIELD_HEAD::Text("管径", 8)}, {"wide"});
  EXPECT_FALSE(pipes.line_Append(CAnyLine(), nullptr, nullptr));
  EXPECT_FALSE(pipes.line_Append(CAnyLine({{0, 0}, {NAN, 1}, {2, 2}}), nullptr, nullptr));
  EXPECT_FALSE(pipes.line_Append(CPoints({1, 1}), nullptr, nullptr));
  EXPECT_FALSE(pipes.pnt_Append(CPoints({1, 1}), nullptr, nullptr));
  // The shape is valid and only the record is bad. The bounds checked at the end show that the
  // shape was not stored ahead of the refusal.
  EXPECT_FALSE(pipes.line_Update(1, &line, &bad, nullptr));
  EXPECT_FALSE(pipes.line_Update(9, &line, nullptr, nullptr));
  EXPECT_FALSE(pipes.pnt_Del(1));
  // Unlike pipes, features mixes kinds of shapes, and its object 1 is a point.
  EXPECT_FALSE(features.line_Del(1));
  EXPECT_FALSE(CSFeatureCls().line_Append(line, nullptr, nullptr));

  EXPECT_EQ(pipes.GetObjCount(), 4);
  EXPECT_EQ(BoundsOf(pipes, 1), (D_RECT{10, 20, 90, 20}));
}

TEST_F(ClassTest, EditsMoveIndexAndRangeAndNeverReuseAnId) {
  const CAnyLine moved({{200, 200}, {210, 220}});
  // Pipe 4 holds the highest id, so removing it would show up later if ids were taken from the
  // largest one left.
  ASSERT_TRUE(pipes.line_Update(1, &moved, nullptr, nullptr) && pipes.line_Del(4));
  Reopen(pipes);

  D_RECT range;
  EXPECT_EQ(Within(pipes, {0, 0, 100, 100}), (Ids{2, 3}));
  // The moved line climbs two units for each unit to the right and enters this rectangle at (205,
  // 210).
  EXPECT_EQ(Within(pipes, {205, 205, 300, 300}), Ids{1});
  // The update passed neither a record nor a style, which leaves the stored ones as they were.
  EXPECT_EQ(ValuesOf(pipes, 1)[1], FieldValue("铸铁"));
  EXPECT_EQ(pipes.ReadFeature(1)->line.outclr0, kLineColor);
  ASSERT_TRUE(pipes.GetRange(&range));
  EXPECT_EQ(range, (D_RECT{10, 20, 210, 220}));
  // Edits only widen the range: it still starts at y 20, where pipe 1 used to lie. Recalculating
  // takes in just the stored pipes, the lowest of which is now at y 40.
  ASSERT_TRUE(pipes.RecalculateRange() && pipes.GetRange(&range));
  EXPECT_EQ(range, (D_RECT{10, 40, 210, 220}));

  ASSERT_TRUE(pipes.Clear() && pipes.GetRange(&range));
  EXPECT_EQ(range, D_RECT{});
  // Four ids have been given out, so the next is 5 even though the class is empty.
  EXPECT_EQ(pipes.GetFreeObjID(), 5);
  EXPECT_EQ(pipes.line_Append(moved, nullptr, nullptr), 5);
}

TEST_F(ClassTest, AnnotationsFollowTheirText) {
  const D_DOT origin{};
  ASSERT_TRUE(names.UpdateTxt(1, "人民路东段") && names.Update(1, &origin, nullptr, nullptr));
  Reopen(names);

  // Starts away from the origin, so that finding the origin proves that Get wrote it.
  D_DOT position{1, 1};
  D_RECT rect;
  CAnnDat data;
  CRecord record;
  ASSERT_TRUE(names.Get(1, &position, &rect, nullptr, &data, &record));
  EXPECT_EQ(position, D_DOT{});
  // Five characters at 8 by 8 make a box 40 wide and 8 high from the new position.
  EXPECT_EQ(rect, (D_RECT{0, 0, 40, 8}));
  EXPECT_EQ(data.text, "人民路东段");
  EXPECT_EQ(record.Get("mpLayer"), FieldValue(1));
  // This window lies at the far right end of the text, so it is hit only if the index followed
  // both the new words and the move.
  EXPECT_EQ(Within(names, {38, 1, 39, 2}), Ids{1});

  EXPECT_EQ(names.Append({70, 70}, CAnnDat(), 5), 3);
  EXPECT_EQ(names.ReadFeature(3)->annotated_id, 5);
}

TEST_F(ClassTest, ChangesTheStructureOfAFilledClassAllOrNothing) {
  // The first index must outlive the change of structure below, and the second must go along with
  // its field mpLayer.
  ASSERT_TRUE(pipes.att_CreateIndex({"by_size", {"管径"}}) && pipes.att_CreateIndex({"by_layer", {"mpLayer"}}));
  CSFeatureSet set;
  pipes.AttSelect("", &set);
  // The set stays open on object 1 while the structure changes under it, and is read again
  // afterwards.
  set.MoveFirst();

  const CATT_STRU before = StructureOf(pipes);
  // The text "铸铁" in this field cannot become a number, so the whole change is refused, including
  // the removal of the other fields.
  EXPECT_FALSE(pipes.att_SetStru({CFIELD_HEAD::Of("材质", FieldType::kLong)}));
  EXPECT_EQ(StructureOf(pipes), before);
  EXPECT_EQ(ValuesOf(pipes, 1), (RecordBuffer{100, "铸铁", 1}));

  CFIELD_HEAD depth = CFIELD_HEAD::Of("埋深", FieldType::kDouble);
  depth.extension = {
      .alias = "Depth", .type = FieldType::kDouble, .nullable = false, .maximum = 5.0, .default_value = 1.5};
  ASSERT_TRUE(pipes.att_SetStru({depth, CFIELD_HEAD::Text("材质", 2), CFIELD_HEAD::Text("管径", 8)}))
      << LastGeodbError().reason;
  // Existing objects get null in the new field, not its default of 1.5. A width of 2 holds one
  // Chinese character, which cuts "铸铁" to "铸", and the number 100 becomes the text "100".
  EXPECT_EQ(ValuesOf(set, kCurrentObject), (RecordBuffer{{}, "铸", "100"}));

  // The set is still bound to pipes, which Reopen is about to close.
  set.Detach();
  Reopen(pipes);
  EXPECT_EQ(StructureOf(pipes).fields[0].extension, depth.extension);
  EXPECT_EQ(pipes.att_GetIndexList(), (std::vector<IndexInfo>{{"by_size", {"管径"}}}));
  // An object appended without a record does take the default, unlike the objects that were there
  // before.
  EXPECT_EQ(ValuesOf(pipes, pipes.line_Append(CAnyLine({{0, 0}, {1, 1}}), nullptr, nullptr))[0], FieldValue(1.5));

  // With a maximum of 5.0, the value 5.0 passes and 5.1 fails. Pipe 4 gets no value and fails as
  // null, while pipe 5 holds the default 1.5, so the errors name 2 and 4.
  for (const auto& [id, value] : {std::pair{1, 5.0}, {2, 5.1}, {3, 0.0}})
    pipes.att_Update(id, CRecord({depth}, {value}));
  std::vector<RULE_ERR_INFO> errors;
  ASSERT_TRUE(pipes.rule_ValidateCls(&errors));
  EXPECT_EQ(errors, (std::vector<RULE_ERR_INFO>{{2, "埋深"}, {4, "埋深"}}));
  // The clause leaves out pipe 2 with its 5.1, so the largest remaining value is 5.0. The 200 is
  // quoted because the field is text by now.
  EXPECT_EQ(pipes.att_GetFldSpcVal("埋深", CTableCls::Statistic::kMaximum, "管径 != '200'"), 5.0);
  ExpectValidPackage(database.GetFile());
}

TEST_F(ClassTest, TransactionsNestAndUndoEverything) {
  CSFeatureCls added;
  {
    Transaction outer(&database);
    pipes.line_Append(CAnyLine({{0, 0}, {500, 500}}), nullptr, nullptr);
    {
      // There is no Commit for this one, so leaving the block undoes its edits, and only its
      // edits.
      const Transaction inner(&database);
      ASSERT_TRUE(pipes.Clear() && pipes.UpdateScaleXY(2, 3) && added.Create(&database, {"Added"}));
      ASSERT_TRUE(database.xcls_Remove(blocks.GetSpaceID()));
    }
    // The class was created inside the undone part, so its handle has nothing left to refer to.
    EXPECT_FALSE(added.HasOpened());
    ASSERT_TRUE(outer.Commit());
  }

  double scale = 0;
  D_RECT range;
  ASSERT_TRUE(pipes.GetScaleXY(&scale, &scale) && pipes.GetRange(&range));
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(range.xmax, 500);
  // Four pipes and the one appended in the outer transaction; the Clear is gone.
  EXPECT_EQ(pipes.GetObjCount(), 5);
  EXPECT_EQ(blocks.GetObjCount(), 2);
}

TEST_F(ClassTest, NamesAreUniqueWithinAKindByExactComparison) {
  EXPECT_FALSE(CSFeatureCls().Create(&database, {"Pipes"}));
  EXPECT_EQ(LastGeodbError().code, ErrorCode::kExists);
  EXPECT_FALSE(CSFeatureCls().Create(&database, {"Lost", 0, 999}));
  // Case counts in names, so "pipes" is still free beside "Pipes".
  EXPECT_EQ(database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "pipes"), 0);

  const int32_t lower = CSFeatureCls().Create(&database, {"pipes"});
  // A class of another kind may share the name "Pipes". The name gpkg_contents belongs to a table
  // of every GeoPackage, so a class name cannot simply serve as its table name.
  EXPECT_TRUE(lower && CObjectCls().Create(&database, {"Pipes"}) && CObjectCls().Create(&database, {"gpkg_contents"}));
  EXPECT_FALSE(CObjectCls().Open(&database, lower));
  EXPECT_FALSE(database.xcls_Remove(dataset_id));

  const int32_t last = CMapSet().Create(&database, {"Last"});
  ASSERT_TRUE(database.xcls_Remove(last));
  // Not even the id of the class removed last is given out again.
  EXPECT_GT(CMapSet().Create(&database, {"Last"}), last);
  EXPECT_EQ(pipes.GetObjCount(), 4);
}

TEST_F(ClassTest, ANetworkIsRebuiltUnderItsName) {
  // The first point lies about 0.28 from the end of pipe 1 at (90, 20), within the tolerance of
  // 0.5, so the two ends share one node. Five lines have ten ends, which leaves the nine nodes
  // counted below.
  pipes.line_Append(CAnyLine({{90.2, 20.2}, {89.9, 39.7}, {50, 50}}), nullptr, nullptr);
  // Read before the rebuild, which replaces the node class; its old id must then belong to
  // nothing.
  const int32_t old_nodes = network.GetTopoNodClsID();
  const NetworkMember members[] = {{pipes.GetSpaceID(), 7}};
  const NetworkMember strangers[] = {{names.GetSpaceID()}};
  // A refused rebuild must leave the existing network whole, with its three classes.
  EXPECT_FALSE(CGeomNetCls().Create(&database, "Net", 0.5, dataset_id, strangers));
  EXPECT_EQ(network.GetAllSFeatureCls().size(), 3u);

  ASSERT_TRUE(network.Create(&database, "Net", 0.5, dataset_id, members));
  Reopen(network);
  const auto classes = network.GetAllSFeatureCls();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes, network.GetAllSFeatureCls());
  EXPECT_EQ(network.GetFCls(classes[0]->GetSpaceID()), members[0]);
  EXPECT_EQ(network.GetTolerance(), 0.5);
  EXPECT_EQ(classes[1]->GetSpaceID(), network.GetTopoNodClsID());
  EXPECT_EQ(classes[1]->GetObjCount(), 9);
  EXPECT_EQ(database.xcls_GetType(old_nodes), 0);

  ASSERT_TRUE(database.xcls_Remove(network.GetSpaceID()));
  // The pipes outlive the network that used them, while the node class goes with it.
  EXPECT_TRUE(classes[0]->HasOpened());
  EXPECT_FALSE(classes[1]->HasOpened());
}

TEST_F(ClassTest, RapidCopyKeepsIdsInAnEmptyClassAndIsAllOrNothing) {
  const CGDataBase other = CreateLocalDatabase("Other");
  const CATT_STRU structure = StructureOf(pipes);
  CSFeatureCls copy;
  copy.Create(&other, {"Copy", SimpleGeometry::kLine}, &structure);
  // Leaves a gap in the ids, so that keeping them as 1, 3, 4 can be told from numbering anew.
  pipes.att_Del(2);

  ASSERT_TRUE(CRapidDup_FCls().Copy7x_7x(pipes, copy));
  // The class is no longer empty, so its own objects are appended under the new ids 5, 6 and 7.
  // Reading must stop at the objects that were there at the start, or the copy would feed on
  // itself.
  ASSERT_TRUE(CRapidDup_FCls().Copy7x_7x(copy, copy));
  EXPECT_EQ(Where(copy, ""), (Ids{1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ValuesOf(copy, 7), ValuesOf(pipes, 4));
  EXPECT_EQ(copy.ReadFeature(7)->line, pipes.ReadFeature(4)->line);

  EXPECT_FALSE(CRapidDup_FCls().Append7x_7x(features, valves));  // Only its first object is a point.
  EXPECT_FALSE(CRapidDup_FCls().Append7x_7x(names, blocks));
  // The first object of features would have fitted, yet it must not stay behind when a later one
  // is refused.
  EXPECT_EQ(valves.GetObjCount(), 3);

  // Owners takes over just the value for its own single field. Names is source and target at once,
  // and its object 3 is the copy of object 1.
  ASSERT_TRUE(CRapidDup_OCls().Append7x_7x(blocks, owners) && CRapidDup_ACls().Append7x_7x(names, names));
  EXPECT_EQ(ValuesOf(owners, 4), RecordBuffer{"西区"});
  EXPECT_EQ(names.ReadFeature(3)->annotation.text, "人民路");
}

TEST_F(ClassTest, ACopyAndTheNodesOfANetworkTellHowFarTheyAre) {
  /// Each title with the last count that it showed.
  std::map<std::string, std::pair<int64_t, int64_t>> shown;
  class Recorder final : public ProgressView {
   public:
    explicit Recorder(std::pair<int64_t, int64_t>& last) : last_(last) {}
    bool Show(int64_t done, int64_t total) override {
      last_ = {done, total};
      return true;
    }

   private:
    std::pair<int64_t, int64_t>& last_;
  };
  // The reference handed to each Recorder stays good because adding titles to a std::map does not
  // move its entries.
  const auto recording = StartProgressView.Replace(
      [&](std::string_view title) { return std::make_unique<Recorder>(shown[std::string(title)]); });

  const CGDataBase other = CreateLocalDatabase("Other");
  const CATT_STRU structure = StructureOf(pipes);
  CSFeatureCls copy;
  copy.Create(&other, {"Copy", SimpleGeometry::kLine}, &structure);
  ASSERT_TRUE(CRapidDup_FCls().Copy7x_7x(pipes, copy));
  const NetworkMember members[] = {{copy.GetSpaceID()}};
  ASSERT_TRUE(CGeomNetCls().Create(&other, "Net", 0.5, 0, members));

  const std::pair<int64_t, int64_t> all{pipes.GetObjCount(), pipes.GetObjCount()};
  // The map sorts by title, which fixes the order here, and a third title would fail the match.
  // Each last count must have reached the total.
  EXPECT_THAT(shown, testing::ElementsAre(testing::Pair("复制 Pipes", all), testing::Pair("生成结点 Copy", all)));
}

TEST_F(ClassTest, ClassWideSettingsPersistAndAreCopied) {
  const MAP_SRSstruct srs = *MAP_SRSstruct::From("+proj=tmerc +lon_0=113.7 +x_0=40000 +ellps=GRS80 +type=crs");
  const Guid library = Guid::Create();
  const CATT_STRU structure = StructureOf(pipes);
  const CGDataBase other = CreateLocalDatabase("Other");
  CSFeatureCls source;
  // The reference system is registered through a copy of the handle, as other is const here.
  source.Create(&other, {.name = "S", .srs_id = CGDataBase(other).sRef_Append(srs)}, &structure);
  ASSERT_TRUE(source.UpdateScaleXY(2, 3) && source.SetSymbolLibrary(library) &&
              source.subT_SetSubTypeField("mpLayer") && source.subT_AppendSubType(4, "干管") &&
              source.subT_SetDefValBySubType(4, "管径", "600"));
  // Only code 4 was appended, so 5 cannot become the default.
  EXPECT_FALSE(source.subT_SetDefaultSubtypeCode(5));

  ASSERT_TRUE(CopyGlobalInf7x_7x(source, pipes)) << LastGeodbError().reason;
  Reopen(pipes);
  double y = 0;
  MAP_SRSstruct copied;
  // The system came from another database, so its definition is looked up through the id that
  // pipes now holds in its own.
  ASSERT_TRUE(pipes.GetScaleXY(nullptr, &y) && database.sRef_Get(pipes.GetInfo()->srs_id, &copied));
  EXPECT_EQ(y, 3);
  EXPECT_THAT(copied.Definition(), testing::HasSubstr("113.7"));
  EXPECT_EQ(pipes.GetSymbolLibrary(), library);
  EXPECT_EQ(pipes.subT_GetSubTypeFieldIndex(), 2);
  // The default was given as text and comes back as a number, because that is the type of the
  // field.
  EXPECT_EQ(pipes.subT_GetDefValBySubType(4, "管径"), FieldValue(600));
  ExpectValidPackage(database.GetFile());
}

TEST_F(ClassTest, OverlayKeepsOneSideOfTheRegions) {
  CSFeatureCls inside;
  CSFeatureCls outside;
  CAnnotationCls texts;
  const CATT_STRU structure = StructureOf(pipes);
  inside.Create(nullptr, {.geometry_type = SimpleGeometry::kLine}, &structure);
  outside.Create(nullptr, {.geometry_type = SimpleGeometry::kLine});
  texts.Create(nullptr, {});
  blocks.polygon_Append(CPolygon(D_RECT{5, 45, 15, 55}), nullptr, nullptr);

  ASSERT_TRUE(OverlayClasses(pipes, blocks, inside, OverlayMode::kKeepInside));
  ASSERT_TRUE(OverlayClasses(pipes, blocks, outside, OverlayMode::kKeepOutside));
  ASSERT_TRUE(OverlayClasses(names, blocks, texts, OverlayMode::kKeepInside));
  EXPECT_EQ(BoundsOf(inside, 4), (D_RECT{60, 80, 90, 80}));
  EXPECT_EQ(ValuesOf(inside, 4), ValuesOf(pipes, 4));
  // Pipe 1 runs from x 10 to 90 at y 20. The regions cover it up to 40, so the part from 40 to 90
  // stays outside.
  EXPECT_EQ(BoundsOf(outside, 1), (D_RECT{40, 20, 90, 20}));
  EXPECT_EQ(texts.GetObjCount(), 1);
}

}  // namespace
}  // namespace lumbra
