/*
 * Exercises CQelDataCls, a wrapper through which one class of objects is opened, created, edited
 * and transformed, and CQelDataLayeringTask, which sums up the values of a field. The tests act
 * through the wrapper and mostly check through the fixture's own class objects or a fresh
 * selection, so a change has to reach the class itself. Undo records gather in a shared log that
 * TakeUndo drains: the tests that compare it empty it first, then expect one list in the order of
 * the edits.
 */
#include <limits>
#include <numbers>

#include "common/data/fields/layering_task.h"
#include "platform/geodb/tools/undo_list.h"
#include "platform/geometry/transform_parameters.h"
#include "tests/common/data/data_fixture.h"

namespace lumbra {
namespace {

using DataClass = DataTest;

/// Object code, operation and ID of each undo record since the last call.
std::vector<std::tuple<int32_t, int32_t, ObjectId>> TakeUndo() {
  std::vector<std::tuple<int32_t, int32_t, ObjectId>> records;
  for (const UndoRecord& record : TakeUndoRecords()) {
    // The enums become plain integers so that a list can be compared with tuples of numbers.
    records.emplace_back(static_cast<int32_t>(record.object), static_cast<int32_t>(record.operation), record.id);
  }
  return records;
}

TEST_F(DataClass, OwnsWhatItOpensAndBorrowsWhatIsAttached) {
  CQelDataCls cls;
  // A wrapper with no class has nothing to clear, and opening by ID fails both for the ID of a
  // network and for an unknown one.
  EXPECT_FALSE(cls.Clear() || cls.IsOpened() || cls.Open(&database, network.GetSpaceID()) || cls.Open(&database, 999));
  EXPECT_EQ(cls.GetClassGeom(), -1);

  ASSERT_TRUE(cls.Attach(&blocks));
  // An attached class is only borrowed, so Remove(true) leaves it in place. The failed OpenByName
  // below does not disturb the attachment either.
  cls.Remove(true);
  EXPECT_FALSE(cls.OpenByName(&database, SpaceKind::kSimpleFeatureClass, "Missing"));
  EXPECT_EQ(cls.AsSFeatureCls(), &blocks);

  CQelDataCls empty;
  // Attaching a wrapper that holds nothing fails and also drops the former attachment, yet blocks
  // stays open because it was borrowed.
  EXPECT_FALSE(cls.Attach(&empty));
  EXPECT_TRUE(cls.IsDetached() && blocks.HasOpened());

  ASSERT_TRUE(cls.Open(&blocks));
  // Attaching or opening what the wrapper already holds, even through itself, must not release it.
  // The hold gained by Open survives too, since Remove(true) below still closes blocks, which it
  // did not do after a mere Attach.
  EXPECT_TRUE(cls.Attach(cls.GetInnerCls()) && cls.Attach(&cls) && cls.Open(&cls));
  EXPECT_EQ(cls.GetObjNum(), 2);
  cls.Remove(true);
  EXPECT_FALSE(blocks.HasOpened());
}

TEST_F(DataClass, CreatesClassesThatStay) {
  // The temporary wrapper is gone at the end of this statement, so opening "Bare" by name
  // afterwards shows that the class outlives its creator.
  ASSERT_GT(CQelDataCls().Create(SpaceKind::kObjectClass, &database, 0, "Bare"), 0);
  CQelDataCls cls;
  CATT_STRU fields;
  ASSERT_TRUE(cls.OpenByName(&database, SpaceKind::kObjectClass, "Bare") && cls.GetAttStru(&fields));
  // No fields were given, but the new class still has one placeholder field.
  ASSERT_EQ(fields.FieldCount(), 1);
  EXPECT_EQ(fields.fields[0].name, "NONESENCE");

  // A name already taken yields 0, and the wrapper lets go of the class it held before the
  // attempt.
  EXPECT_EQ(cls.Create(SpaceKind::kObjectClass, &database, 0, "Bare"), 0);
  EXPECT_TRUE(cls.IsDetached());

  // Neither a database nor a name is needed here. The geometry type -1 ends up as kMixed.
  ASSERT_GT(cls.Create(SpaceKind::kSimpleFeatureClass, nullptr, -1, {}), 0);
  EXPECT_EQ(cls.GetClassGeom(), SimpleGeometry::kMixed);
  EXPECT_THAT(Selected(&cls), IsEmpty());

  ASSERT_GT(cls.Create(SpaceKind::kDynamicClass, &database, 0, "Vans"), 0);
  EXPECT_FALSE(cls.Clear());

  const ClassDescription description{"阀门", "model", "ext", 5, 4326};
  ASSERT_GT(cls.Create(SpaceKind::kSimpleFeatureClass, &database, SimpleGeometry::kPoint, "Taps", dataset_id, nullptr,
                       description),
            0);
  // The description is read back from the database by name rather than from the wrapper, which
  // shows that it was stored with the class.
  tagQelXClsInfo info;
  ASSERT_TRUE(CSGetXClsInfoByName(&database, "Taps", SpaceKind::kSimpleFeatureClass, &info));
  EXPECT_EQ(
      std::tie(info.alias, info.model_name, info.extension_name, info.feature_value, info.srs_id, info.dataset_id),
      std::tie(description.alias, description.model_name, description.extension_name, description.feature_value,
               description.srs_id, dataset_id));
}

TEST_F(DataClass, RemovesTheClassesOfAUrlAndReportsThoseThatStay) {
  // A class that does not exist counts as removed, so the result is true and the walk goes on to
  // Blocks.
  EXPECT_TRUE(CQelDataCls::RemoveClassesByUrl(kCity + "/sfcls/Missing/sfcls/Blocks"));
  // The network cannot be removed this way, which makes the result false, but Owners after it in
  // the URL is still removed.
  EXPECT_FALSE(CQelDataCls::RemoveClassesByUrl(kCity + "/ncls/Net/ocls/Owners"));
  EXPECT_FALSE(blocks.HasOpened() || owners.HasOpened());
  EXPECT_TRUE(network.HasOpened());
}

TEST_F(DataClass, EditsSimpleFeaturesWithUndoRecords) {
  TakeUndo();
  CQelDataCls cls(&pipes);
  const CVarLine line({{0, 0}, {5, 5}});
  const CRecord record = RecordFor(pipes, {500, "PE", 9});
  const LINSTYLE_INFOstruct red{.outclr0 = 6};

  // The ID announced here is the one the next append receives.
  EXPECT_EQ(cls.GetFreeObjID(), 5);
  EXPECT_EQ(cls.AppendLin(&line, &record, nullptr, true), 5);
  // The class holds lines, so a region is refused with 0 instead of an ID.
  EXPECT_EQ(cls.AppendReg(&line, nullptr, nullptr, true), 0);
  EXPECT_TRUE(cls.UpdateLin(5, nullptr, nullptr, &red, true));
  // The last argument asks for an undo record. With false the update takes effect, but pipe 1 is
  // missing from the list below.
  EXPECT_TRUE(cls.UpdateLin(1, nullptr, &record, nullptr, false));
  // An update with no geometry, record or style is refused and leaves no undo record.
  EXPECT_FALSE(cls.UpdateLin(1, nullptr, nullptr, nullptr, true));
  EXPECT_TRUE(cls.UpdateAtt(2, record.GetStruPtr(), record.GetAttPtr(), true));
  EXPECT_FALSE(cls.DelPnt(3, true));
  EXPECT_TRUE(cls.Delete(3, true));

  // Operation 1 stands for the append, 3 for an update and 2 for a deletion. Deleting one pipe
  // leaves two records under different object codes, so five records come from four successful
  // edits.
  EXPECT_THAT(TakeUndo(), ElementsAre(std::tuple(0x100, 1, 5), std::tuple(0x100, 3, 5), std::tuple(0x100, 3, 2),
                                      std::tuple(0x80, 2, 3), std::tuple(0x100, 2, 3)));
  // Pipes 1, 2 and 5 carry the new record, pipe 4 keeps 400 and pipe 3 is gone.
  EXPECT_THAT(Column(&pipes, "管径"), ElementsAre("500", "500", "400", "500"));

  CVarLine read;
  LINSTYLE_INFOstruct style;
  ASSERT_TRUE(cls.GetLin(5, &read, nullptr, &style));
  EXPECT_EQ(read.xy, line.xy);
  EXPECT_EQ(style, red);
}

TEST_F(DataClass, ReadsAndEditsFeaturesAnnotationsAndRecords) {
  TakeUndo();
  CQelDataCls cls(&features);
  int16_t type = 0;
  for (const auto& [id, expected] : {std::pair{1, 1}, {2, 4}, {3, 3}}) {
    EXPECT_TRUE(cls.GetObjType(id, &type) && type == expected) << id;
  }
  CPoints points;
  CPolygon polygon;
  CRecord record;
  EXPECT_FALSE(cls.GetPnt(2, &points, nullptr, nullptr));
  ASSERT_TRUE(cls.GetReg(3, &polygon, &record, nullptr));
  EXPECT_EQ(cls.AppendReg(&polygon, &record, nullptr, true), 4);
  // A feature's update is not bound to one family: the point 1 becomes a line, whose style must then be a line's.
  const CVarLine line({{0, 0}, {3, 4}});
  const LINSTYLE_INFOstruct red{.outclr0 = 6};
  const PNTSYMBOL_INFOstruct dot{};
  // Without a new geometry the style has to suit the one the feature has, and feature 2 is not a
  // point.
  EXPECT_FALSE(cls.UpdatePnt(2, nullptr, nullptr, &dot, true));
  EXPECT_TRUE(cls.UpdateLin(1, &line, nullptr, &red, true));
  CVarLine read;
  LINSTYLE_INFOstruct style;
  EXPECT_TRUE(cls.GetLin(1, &read, nullptr, &style) && read.xy == line.xy && style == red);
  EXPECT_TRUE(cls.Delete(1, true));
  EXPECT_THAT(Column(&features, "名称"), ElementsAre("线", "面", "面"));

  cls.Open(&names);
  CAnnDat data;
  const D_DOT moved{1, 2};
  const D_DOT nowhere{std::nan(""), 0};
  record = RecordFor(names, {7});
  EXPECT_FALSE(cls.UpdateAnn(1, nullptr, &data, &record, true));
  // A position that is not a number refuses the whole update: the valid record passed with it is
  // not written, so annotation 1 still shows layer 1 below.
  EXPECT_FALSE(cls.UpdateAnn(1, &nowhere, nullptr, &record, false));
  EXPECT_TRUE(cls.UpdateAnn(2, &moved, nullptr, &record, false) && cls.UpdateAnnTxt(2, "路", false));
  D_DOT position;
  ASSERT_TRUE(cls.GetAnn(2, &position, nullptr, nullptr, &data, nullptr));
  EXPECT_TRUE(position == moved && data.text == "路");
  EXPECT_THAT(Column(&names, "mpLayer"), ElementsAre("1", "7"));

  cls.Open(&owners);
  const CATT_STRU* structure = nullptr;
  const RecordBuffer* values = nullptr;
  ASSERT_TRUE(cls.GetAtt(1, &structure, &values));
  EXPECT_EQ(cls.AppendObj(structure, values, true), 3);
  EXPECT_FALSE(cls.DelAnn(1, true));
  EXPECT_THAT(Column(&owners, "名称"), ElementsAre("甲", "乙", "甲"));

  // The records for feature 2 and annotation 1 belong to updates that returned false. An entry
  // therefore tells that an update was asked for, not that it took place.
  EXPECT_THAT(TakeUndo(), ElementsAre(std::tuple(0x20, 1, 4), std::tuple(0x20, 3, 2), std::tuple(0x20, 3, 1),
                                      std::tuple(0x20, 2, 1), std::tuple(0x40, 3, 1), std::tuple(0x1000, 1, 3)));
}

TEST_F(DataClass, TransformsEveryObjectWithoutUndoRecords) {
  TakeUndo();
  const CTRAN_PAR move{.steps = {CTRAN_PAR::kTranslate}, .dx = 1000};
  CQelDataCls cls(&pipes);
  D_RECT range;
  ASSERT_TRUE(cls.Transform(&move, false) && cls.GetRange(&range));
  EXPECT_EQ(range, (D_RECT{1010, 20, 1090, 80}));

  const CTRAN_PAR turn{.steps = {CTRAN_PAR::kRotate}, .ang = std::numbers::pi / 2};
  // The order matters, since both rounds turn the same objects. The first leaves the stored angles
  // at 0 and the second adds a quarter turn; the other way round, the check for 0 would meet 90.
  // The parameter is in radians, the stored angles are in degrees.
  for (const bool with_info : {false, true}) {
    ASSERT_TRUE(CQelDataCls(&names).Transform(&turn, with_info) && CQelDataCls(&valves).Transform(&turn, with_info));
    EXPECT_FLOAT_EQ(names.ReadFeature(1)->annotation.style.angle, with_info ? 90 : 0);
    EXPECT_FLOAT_EQ(valves.ReadFeature(3)->point.angle, with_info ? 90 : 0);
  }
  // Two quarter turns have made a half turn by now. The tolerance takes up the rounding of pi.
  EXPECT_NEAR(names.ReadFeature(1)->position.y, -50, 1e-9);
  EXPECT_THAT(TakeUndo(), IsEmpty());
}

TEST_F(DataClass, TransformsAFeatureClassToo) {
  const CTRAN_PAR move{.steps = {CTRAN_PAR::kTranslate}, .dx = 1000};
  const std::vector<D_RECT> before = Bounds(&features);
  ASSERT_TRUE(CQelDataCls(&features).Transform(&move, true));

  const std::vector<D_RECT> after = Bounds(&features);
  // The loop below indexes both lists by position, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].xmin, before[i].xmin + 1000) << i;
}

TEST_F(DataClass, TransformMovesEveryObjectOrNone) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // A double ends near 1.8e308. Scaled by 1e307, a coordinate of 50 would become 5e308 and
  // overflow, while one of 10 would still fit at 1e308. This gives a mixed case, in which the
  // objects that fit must stay unmoved as well.
  const struct {
    const char* what;
    CTRAN_PAR par;
  } kRefused[] = {
      {"two of three land beyond the doubles", {.steps = {CTRAN_PAR::kScale}, .rx = 1e307, .ry = 1e307}},
      {"none can be transformed", {.steps = {CTRAN_PAR::kScale}, .rx = 1e308, .ry = 1e308}},
      {"no coordinate is a number", {.steps = {CTRAN_PAR::kTranslate}, .dx = kNaN}},
  };
  const std::vector<D_RECT> valves_before = Bounds(&valves);
  for (const auto& [what, par] : kRefused) {
    EXPECT_FALSE(CQelDataCls(&valves).Transform(&par, false)) << what;
    EXPECT_EQ(Bounds(&valves), valves_before) << what;
  }

  Damage("UPDATE Pipes SET geom = x'00' WHERE fid = 2");
  // The bounds are taken after the damage, so the comparison covers just the effect of the
  // transform.
  const std::vector<D_RECT> pipes_before = Bounds(&pipes);
  const CTRAN_PAR move{.steps = {CTRAN_PAR::kTranslate}, .dx = 1000};
  EXPECT_FALSE(CQelDataCls(&pipes).Transform(&move, false)) << "one shape cannot be read";
  EXPECT_EQ(Bounds(&pipes), pipes_before);
}

TEST_F(DataClass, GivesTheRangeAndTheDistinctValuesOfAField) {
  const CVarLine line({{0, 0}, {5, 5}});
  // The new pipe has the smallest diameter and no material, which the value lists below depend on.
  const CRecord small = RecordFor(pipes, {50, {}, 1});
  ASSERT_GT(pipes.line_Append(line, &small, nullptr), 0);

  CQelDataLayeringTask task;
  task.SetLayeringData(&pipes);
  double smallest = 0;
  double largest = 0;
  ASSERT_TRUE(task.GetMaxAndMinValue("管径", smallest, largest));
  EXPECT_EQ(std::pair(smallest, largest), std::pair(50.0, 400.0));

  Texts values;
  EXPECT_TRUE(task.GetExistFldVal("管径", values));
  // Numbers are sorted by value: as texts, "100" would come before "50".
  EXPECT_THAT(values, ElementsAre("50", "100", "200", "300", "400"));
  EXPECT_TRUE(task.GetExistFldVal("材质", values));
  // The iron of pipes 1 and 3 appears once, and the missing material of the new pipe adds no
  // entry.
  EXPECT_THAT(values, ElementsAre("PE", "钢", "铸铁"));
  EXPECT_FALSE(task.GetExistFldVal("None", values) || task.GetMaxAndMinValue("None", smallest, largest));
}

}  // namespace
}  // namespace lumbra
