/*
 * Tests copying classes and networks between databases: whole, by condition, clipped to an area,
 * and onto classes that already exist. Most tests go through CopyToTown, which copies a class of
 * the fixture's source database into "Town" and opens the result as `copy`. MakeOldPipes puts a
 * class in the way first and keeps it open as `old`, so that a test can see what the copy did to
 * it. Several tests damage the source's tables to learn whether a failure costs one object or the
 * whole copy.
 */
#include "common/data/classes/class_object.h"
#include "common/data/copy/clip_copy.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/messages.h"
#include "tests/common/data/data_fixture.h"

namespace lumbra {
namespace {

using Option = tagQelDataCopyOption;

class Copy : public DataTest {
 protected:
  /// Copies into the database "Town", and opens the result as `copy`.
  bool CopyToTown(CObjectSpace& source, const Option& options = {}, std::string_view name = {}, int32_t kind = 0) {
    // The copy's return value is the ID of the new class, or 0 on failure, which does not open, so
    // one bool covers both steps. An empty name keeps the source's name and a kind of 0 its kind.
    return copy.Open(&town, CSCopyXClsData(&source, nullptr, &town, -1, name, kind, &options));
  }

  /// Gives the town a class "Pipes" of one object, with the fields "材质" and "Old".
  void MakeOldPipes(int32_t geometry = SimpleGeometry::kLine) {
    const CATT_STRU fields{CFIELD_HEAD::Text("材质", 40), CFIELD_HEAD::Of("Old", FieldType::kLong)};
    const CRecord record(fields, {"旧", 7});
    const CVarLine line({{0, 0}, {1, 1}});
    const CPoints point({0, 0});
    // An earlier "Pipes" goes first, so the method can be called again within a test.
    CSRemoveXClsByName(&town, "Pipes", SpaceKind::kSimpleFeatureClass);
    ASSERT_GT(old.Create(SpaceKind::kSimpleFeatureClass, &town, geometry, "Pipes", 0, &fields), 0);
    // The class takes the shape that fits its geometry: in a class of points the line is refused
    // and the point is tried next.
    ASSERT_TRUE(old.AppendLin(&line, &record, nullptr, false) || old.AppendPnt(&point, &record, nullptr, false));
  }

  // Declared before the two classes, so it is destroyed after them.
  CGDataBase town = CreateLocalDatabase("Town");
  CQelDataCls copy;
  CQelDataCls old;
};

TEST_F(Copy, EveryKindOfClassArrivesWhole) {
  // Texts are selected by their outlines at their class's scale, which the copies must keep.
  ASSERT_TRUE(pipes.att_Del(2) && pipes.UpdateScaleXY(2, 3) && names.UpdateScaleXY(2, 3));
  const CQelQueryCondition everything = Where("");
  // The pipes come last, because the checks after the loops look at whichever class was copied
  // last.
  const std::pair<CTableCls*, const char*> classes[] = {{&valves, "编号"}, {&blocks, "名称"},   {&names, "mpLayer"},
                                                        {&owners, "名称"}, {&features, "名称"}, {&pipes, "材质"}};

  // An empty clause selects the same objects as no condition but takes another path. The null
  // condition comes last, and its copy is the one checked at the end.
  for (const CQelQueryCondition* condition : {&everything, static_cast<const CQelQueryCondition*>(nullptr)}) {
    for (const auto& [cls, field] : classes) {
      // With a condition a feature class is copied without its objects, so there would be nothing
      // to compare.
      if (condition && cls == &features) continue;
      SCOPED_TRACE(cls->GetSpaceName());
      ASSERT_TRUE(CopyToTown(*cls, {.condition = condition})) << LastGeodbError().reason;
      EXPECT_EQ(Column(&copy, field), Column(cls, field));
      EXPECT_EQ(Bounds(&copy), Bounds(cls));
    }
    EXPECT_EQ(copy.ReadFeature(1)->line.outclr0, kLineColor);
  }

  double x = 0;
  EXPECT_TRUE(copy.GetScaleXY(&x, nullptr) && x == 2);
  // Copied without a condition the objects keep their IDs, with the gap left by the deleted 2.
  EXPECT_THAT(Selected(&copy), ElementsAre(1, 3, 4));
  // The dataset "Water" was not asked for; it comes along with the class.
  EXPECT_EQ(CSGetXClsUrlByPtr(&copy), "GDBP://KorvelLocal/Town/ds/Water/sfcls/Pipes");
}

TEST_F(Copy, AnObjectThatCannotBeReadIsLeftOut) {
  Damage("UPDATE Pipes SET geom = x'00' WHERE fid = 2");

  const CQelQueryCondition everything = Where("");
  ASSERT_TRUE(CopyToTown(pipes, {.condition = &everything})) << LastGeodbError().reason;
  // Copied by condition the objects are numbered afresh: the sources 1, 3 and 4 become 1, 2 and 3.
  EXPECT_THAT(Selected(&copy), ElementsAre(1, 2, 3));
  // The damage is to the geometry alone, so the source still lists four attribute values, of which
  // the second is passed over.
  EXPECT_THAT(Column(&copy, "材质"),
              ElementsAre(Column(&pipes, "材质")[0], Column(&pipes, "材质")[2], Column(&pipes, "材质")[3]));
}

TEST_F(Copy, AClipLeavesOutAnObjectThatCannotBeRead) {
  Damage("UPDATE Pipes SET geom = x'00' WHERE fid = 2");
  CQelQueryCondition window;
  window.SetSpaCondition(D_RECT{20, 30, 70, 70}, false, false);
  ASSERT_TRUE(CopyToTown(pipes, {Option::kClip, &window})) << LastGeodbError().reason;
  // Of the two pipes that cross this window, at y = 40 and y = 60, the damaged one is the first;
  // the other is cut to x from 20 to 70.
  EXPECT_THAT(Bounds(&copy), ElementsAre(D_RECT{20, 60, 70, 60}));
}

TEST_F(Copy, AClipThatCannotWriteAnObjectFailsWhole) {
  // This time an attribute is damaged, in an object that the window takes. A geometry that cannot
  // be read costs one object, but a record that cannot be written ends the copy.
  Damage("UPDATE Pipes SET \"管径\" = x'00ff' WHERE fid = 3");
  CQelQueryCondition window;
  window.SetSpaCondition(D_RECT{20, 30, 70, 70}, false, false);
  EXPECT_FALSE(CopyToTown(pipes, {Option::kClip, &window}));
  // The class begun for the copy must be gone as well.
  EXPECT_THAT(town.xcls_GetList(), IsEmpty());
}

TEST_F(Copy, TheCoordinateSystemComesAlong) {
  const auto local = MAP_SRSstruct::From("+proj=tmerc +lon_0=113.3 +x_0=40000 +ellps=GRS80 +units=m +type=crs");
  CSFeatureCls source;
  ASSERT_GT(source.Create(&database, {"Local", SimpleGeometry::kLine, 0, database.sRef_Append(*local)}), 0);
  // The town already has a system of its own, so a copy that carried over the bare ID from the
  // source could end up pointing at the wrong one.
  town.sRef_Append(*MAP_SRSstruct::From("+proj=tmerc +lon_0=20 +ellps=GRS80 +units=m +type=crs"));

  tagQelXClsInfo info;
  MAP_SRSstruct srs;
  ASSERT_TRUE(CopyToTown(source) && copy.GetInfo(&info) && town.sRef_Get(info.srs_id, &srs));
  EXPECT_THAT(srs.Definition(), testing::HasSubstr("113.3"));
}

TEST_F(Copy, FlagsDecideWhatBecomesOfAnExistingClass) {
  // With no flags the old class is replaced and its field "Old" is gone, which reads as null.
  // Append with the old structure gives five objects without a diameter; with merged structures
  // the four new ones bring theirs and the old one has null. The last two cases leave the old
  // class alone.
  const struct {
    uint32_t flags;
    Texts diameters;
    Texts olds;
  } cases[] = {
      {0, {"100", "200", "300", "400"}, Texts(4, "null")},
      {Option::kNoObjects, {}, {}},
      {Option::kNoAttributes, Texts(4, "null"), Texts(4, "null")},
      {Option::kAppend | Option::kKeepStructure, Texts(5, "null"), {"7", "null", "null", "null", "null"}},
      {Option::kAppend | Option::kMergeStructure,
       {"null", "100", "200", "300", "400"},
       {"7", "null", "null", "null", "null"}},
      {Option::kFailIfExists, {"null"}, {"7"}},
      {Option::kRenameIfExists, {"null"}, {"7"}},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // Each case starts from the same class of one object, whatever the case before did to it.
    MakeOldPipes();
    EXPECT_EQ(CopyToTown(pipes, {c.flags}), c.flags != Option::kFailIfExists);
    // `old` was opened before the copy and must show the new content where the class was replaced.
    EXPECT_EQ(Column(&old, "管径"), c.diameters);
    EXPECT_EQ(Column(&old, "Old"), c.olds);
  }
  // The renaming case comes last, so `copy` is still the class that had to take another name.
  EXPECT_EQ(copy.GetSpaceName(), "Pipes(2)");
}

TEST_F(Copy, MapsFieldsIntoAnOpenClassAndMakesRecordsOfAnything) {
  MakeOldPipes();
  std::string url;
  const CQelQueryCondition large = Where("管径 > 200");
  // Each pair reads source:target, and the pairs are parted by a bar. The pipes of 300 and 400
  // thus put their diameter into "材质" and their layer into "Old", behind the object that was
  // there.
  const Option options{.condition = &large, .field_map = "管径:材质|mpLayer:Old", .destination_url = &url};
  EXPECT_EQ(CSCopyXClsData(&pipes, &old, nullptr, 0, {}, 0, &options), old.GetSpaceID());
  EXPECT_THAT(Column(&old, "材质"), ElementsAre("旧", "300", "400"));
  EXPECT_THAT(Column(&old, "Old"), ElementsAre("7", "2", "3"));
  EXPECT_EQ(url, "GDBP://KorvelLocal/Town/sfcls/Pipes");

  // Asked for as an object class, the features lose their shapes and keep their records, whether
  // point, line or polygon.
  ASSERT_TRUE(CopyToTown(features, {}, "List", SpaceKind::kObjectClass));
  EXPECT_TRUE(copy.AsObjectCls());
  EXPECT_THAT(Column(&copy, "名称"), ElementsAre("点", "线", "面"));
  EXPECT_FALSE(CopyToTown(pipes, {}, "Texts", SpaceKind::kAnnotationClass));
}

TEST_F(Copy, AFailureDamagesNeitherSourceNorTarget) {
  const CQelQueryCondition malformed = Where("管径 >");
  MakeOldPipes(SimpleGeometry::kPoint);
  // Adds a second class to the town, which the count of 2 below relies on.
  ASSERT_TRUE(CopyToTown(features));

  EXPECT_FALSE(CopyToTown(pipes, {.condition = &malformed}));
  // Without flags an existing class is replaced, but not one of another geometry.
  EXPECT_FALSE(CopyToTown(pipes)) << "lines into a class of points";
  EXPECT_EQ(CSCopyUrlToUrl(Url(network), "GDBP://KorvelLocal/Town/ncls/Net"), 0);
  CRelationCls links;
  ASSERT_GT(links.Create(&database, {"Links"}), 0);
  EXPECT_EQ(CSCopyUrlToUrl(kCity + "/rcls/Links", "GDBP://KorvelLocal/Town/rcls/Links"), 0) << "no relation classes";
  EXPECT_THAT(Column(&old, "Old"), ElementsAre("7"));
  EXPECT_EQ(town.xcls_GetList().size(), 2);
  EXPECT_THAT(Selected(CQelXClsObject("KorvelLocal/Town/fcls/Features")), ElementsAre(1, 2, 3));

  // A second object on the same class: copying a class onto itself must be refused through URLs
  // and through open objects alike, or the source could be emptied as its own target.
  CQelDataCls same(&pipes);
  EXPECT_EQ(CSCopyUrlToUrl(Url(pipes), kCity + "/sfcls/Pipes"), 0);
  // A network is not copied within its own database, neither under a new name nor with the flag
  // that renames.
  EXPECT_EQ(CSCopyUrlToCls(Url(network), &database, "Net2", 0, -1), 0);
  const Option renaming{Option::kRenameIfExists};
  EXPECT_EQ(CSCopyUrlToUrl(Url(network), Url(network), &renaming), 0);
  EXPECT_TRUE(network.GetFCls(pipes.GetSpaceID()));
  EXPECT_EQ(CSCopyXClsData(&pipes, &same, nullptr, 0, {}, 0), 0);
  EXPECT_THAT(Selected(&pipes), ElementsAre(1, 2, 3, 4));
}

TEST_F(Copy, AFeatureClassWithAConditionGivesAnEmptyClass) {
  const CQelQueryCondition some = Where("mpLayer = 1");
  ASSERT_TRUE(CopyToTown(features, {.condition = &some}, "Fresh"));
  EXPECT_EQ(CSGetXClsNameByPtr(&copy), "Fresh");
  EXPECT_THAT(Selected(&copy), IsEmpty());
}

TEST_F(Copy, ANetworkIsRebuiltOnCopiesOfItsMembersInANewDatabase) {
  const std::string target = "GDBP://KorvelLocal/Village/ncls/Mains";
  std::string url;
  const Option options{.destination_url = &url};
  // The second round meets the network and the members left by the first, and has to succeed over
  // them.
  for (int round = 0; round < 2; ++round) {
    ASSERT_GT(CSCopyUrlToUrl(Url(network), target, &options), 0) << LastGeodbError().reason;
  }

  const CQelXClsObject opened(target);
  CGeomNetCls* mains = opened;
  ASSERT_TRUE(mains);
  // The target named no dataset, yet the network ends up in "Water" like its source, so the URL
  // handed back differs from the one asked for.
  EXPECT_EQ(CSGetXClsUrlByPtr(mains), "GDBP://KorvelLocal/Village/ds/Water/ncls/Mains");
  EXPECT_EQ(url, CSGetXClsUrlByPtr(mains));
  EXPECT_EQ(mains->GetTolerance(), network.GetTolerance());

  const auto members = mains->GetAllSFeatureCls();
  const auto originals = network.GetAllSFeatureCls();
  ASSERT_EQ(members.size(), 3);
  // Compared pair by pair, so the members must also come in the order of the originals.
  for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(Bounds(members[i].get()), Bounds(originals[i].get()));
}

TEST_F(Copy, ANetworkWithAMemberThatDoesNotOpenIsNotCopied) {
  // The table behind one member is renamed, so the network itself still opens but that member does
  // not.
  Damage("ALTER TABLE Pipes RENAME TO Gone");

  EXPECT_EQ(CSCopyUrlToUrl(Url(network), "GDBP://KorvelLocal/Hamlet/ncls/Mains"), 0);
  EXPECT_FALSE(CQelXClsObject("KorvelLocal/Hamlet/ncls/Mains").object());
  // The valves are sound and could have been copied, so finding them would show a copy broken off
  // halfway.
  EXPECT_FALSE(CQelXClsObject("KorvelLocal/Hamlet/sfcls/Valves").object()) << "the copy is whole or nothing";
}

TEST_F(Copy, ClipsAtTheAreaOfTheCondition) {
  Texts timings;
  const auto listening = DebugOutput.Replace([&](std::string_view line) { timings.emplace_back(line); });
  CQelQueryCondition window;
  window.SetSpaCondition(D_RECT{20, 30, 70, 70}, false, false);
  // The window cuts the pipes to x from 20 to 70 and trims the blocks, while a text is kept whole
  // or left out. With both overlay flags the valves outside come through, at (10, 20) and (90,
  // 80), and the one inside at (50, 40) does not.
  const struct {
    CObjectSpace* cls;
    uint32_t overlay;
    std::vector<D_RECT> expected;
  } cases[] = {
      {&pipes, 0, {{20, 40, 70, 40}, {20, 60, 70, 60}}},
      {&valves, 0, {{50, 40, 50, 40}}},
      {&blocks, 0, {{20, 30, 40, 40}, {60, 60, 70, 70}}},
      {&names, 0, {Bounds(&names)[0]}},
      {&blocks, Option::kOverlayInside, {{20, 30, 40, 40}, {60, 60, 70, 70}}},
      {&names, Option::kOverlayInside, {}},
      {&valves, Option::kOverlayInside | Option::kOverlayOutside, {{10, 20, 10, 20}, {90, 80, 90, 80}}},
  };

  for (const auto& c : cases) {
    ASSERT_TRUE(CopyToTown(*c.cls, {Option::kClip | c.overlay, &window})) << c.cls->GetSpaceName();
    EXPECT_EQ(Bounds(&copy), c.expected) << c.cls->GetSpaceName();
  }
  EXPECT_FALSE(CopyToTown(features, {Option::kClip, &window}));
  // Seven clips and one refusal give four lines, the fourth for the names, which fits the four
  // cases without an overlay flag.
  ASSERT_EQ(timings.size(), 4);
  EXPECT_THAT(timings[3], testing::StartsWith("\n注记类 Names 裁剪耗时: "));
}

TEST_F(Copy, AClipSplitsSingleLinesAndHeedsTheClauseWithinTheClass) {
  // One object of two lines, as against the single lines that a clip may split into several
  // objects.
  CMultiLine two;
  two.lines = {CAnyLine({{10, 25}, {90, 25}}), CAnyLine({{10, 26}, {90, 26}})};
  const CRecord record = RecordFor(pipes, {50, "PE", 1});
  ASSERT_GT(pipes.line_Append(two, &record, nullptr), 0);
  // Plain lines and polygons are cut like the others, not left out.
  const CRecord plain = RecordFor(pipes, {60, "PE", 1});
  ASSERT_GT(pipes.line_Append(CVarLine({{10, 5}, {90, 5}}), &plain, nullptr), 0);
  ASSERT_GT(blocks.polygon_Append(CPolygon(D_RECT{10, 1, 30, 3}), nullptr, nullptr), 0);

  // A closed outline with two legs, x from 20 to 40 and from 60 to 80 up to y = 30, joined by a
  // base up to y = 10. A level line above the base crosses the area twice, and one at y = 5
  // crosses it once.
  const D_DOT fork[] = {{20, 0}, {80, 0}, {80, 30}, {60, 30}, {60, 10}, {40, 10}, {40, 30}, {20, 30}, {20, 0}};
  CQelQueryCondition condition;
  condition.SetSpaCondition(CPolygon(fork), false);
  ASSERT_TRUE(CopyToTown(pipes, {Option::kClip, &condition}));
  // The pipe of 100 falls into two objects, one for each leg. The double line of 50 is cut in both
  // legs too but stays one object, and the line of 60 runs through the base in one piece.
  EXPECT_THAT(Column(&copy, "管径"), ElementsAre("100", "100", "50", "60"));
  EXPECT_EQ(Bounds(&copy).back(), (D_RECT{20, 5, 80, 5}));
  ASSERT_TRUE(CopyToTown(blocks, {Option::kClip, &condition}, "Blocks"));
  // The added polygon ran from x = 10 to 30 and loses the part left of 20.
  EXPECT_THAT(Bounds(&copy), ElementsAre(D_RECT{20, 0, 40, 30}, D_RECT{20, 1, 30, 3}));

  // An area around the whole class takes all of it at once, whatever the clause; without attributes it goes object
  // by object.
  condition = Where("管径 = 300");
  condition.SetSpaCondition(D_RECT{0, 0, 100, 100}, false, false);
  ASSERT_TRUE(CopyToTown(pipes, {Option::kClip, &condition}));
  EXPECT_THAT(Column(&copy, "管径"), ElementsAre("100", "200", "300", "400", "50", "60"));
  // Object by object the clause counts again, so only the pipe of 300 arrives, at its full length
  // because the window reaches beyond it.
  ASSERT_TRUE(CopyToTown(pipes, {Option::kClip | Option::kNoAttributes, &condition}));
  EXPECT_THAT(Bounds(&copy), ElementsAre(D_RECT{10, 60, 90, 60}));
}

TEST_F(Copy, AClipOverTheWholeClassIsABulkCopy) {
  MakeOldPipes();
  CQelQueryCondition everywhere;
  everywhere.SetSpaCondition(D_RECT{-1000, -1000, 1000, 1000}, false, false);
  const Option options{Option::kClip | Option::kAppend | Option::kKeepStructure, &everywhere};
  // A bulk copy does not fit objects into other fields, so it is refused, whereas the same two
  // append flags without a clip succeed and fill in nulls.
  EXPECT_FALSE(CopyToTown(pipes, options)) << "the fields differ";
  EXPECT_THAT(Column(&old, "材质"), ElementsAre("旧"));

  // Under a new name there is no structure to agree with, and the same window copies everything.
  ASSERT_TRUE(CopyToTown(pipes, {Option::kClip, &everywhere}, "Whole"));
  EXPECT_EQ(Column(&copy, "材质"), Column(&pipes, "材质"));
}

}  // namespace
}  // namespace lumbra
