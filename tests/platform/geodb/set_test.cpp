/*
 * Checks how a feature set walks, reads, selects and combines objects of the sample classes. A
 * selection fills the shared set, Walk collects the ids of one full pass, and ValuesOf and
 * BoundsOf read either the object under the cursor (kCurrentObject) or one given by id. Walk moves
 * the cursor, so a test that needs its place afterwards has to save it first.
 */
#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

// The sample database is a base class, so it is built before the set and destroyed after it.
// Google Test makes a new fixture for each test, so edits do not carry over.
class SetTest : public testing::Test, protected SampleDatabase {
 protected:
  CSFeatureSet set;
};

TEST_F(SetTest, CursorMovesBothWaysAndPassesOverDeletedObjects) {
  for (const char* clause : {"", "管径 > 0"}) {
    // Left without a Commit, so that pipe 2 is back for the second clause.
    const Transaction undone(&database);
    pipes.AttSelect(clause, &set);
    // Deleted after the selection, so the moves meet an object that has gone and must step over it
    // in both directions.
    pipes.att_Del(2);

    Ids backwards;
    for (int32_t at = set.MoveLast(); at != kCursorAtStart; at = set.MovePrev())
      set.GetObjID(&backwards.emplace_back());
    EXPECT_EQ(backwards, (Ids{4, 3, 1})) << clause;

    // The cursor stands before the first object. Two moves lead to 1 and then, past the deleted 2,
    // to 3, whose first value is 300; after the restore the next move must reach 4.
    set.MoveNext();
    set.MoveNext();
    const CursorPosition saved = set.GetCursorPos();
    EXPECT_EQ(Walk(set), (Ids{1, 3, 4}));
    EXPECT_EQ(set.MoveNext(), kCursorAtEnd);
    EXPECT_FALSE(set.ReadFeature());

    set.SetCursorPos(saved);
    EXPECT_EQ(ValuesOf(set, kCurrentObject)[0], FieldValue(300));
    set.MoveNext();
    EXPECT_EQ(BoundsOf(set, kCurrentObject).ymin, 80);
  }
}

// The loop edits the very field that the set was selected by. Objects 1 and 2 no longer meet the
// condition afterwards but stay in the set, while their values are read afresh as 9.
TEST_F(SetTest, KeepsItsObjectsWhileTheClassIsEdited) {
  pipes.AttSelect("mpLayer = 1", &set);
  CRecord record;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
    ASSERT_TRUE(set.att_GetValue(kCurrentObject, &record) && record.SetLongVal("mpLayer", 9));
    ASSERT_TRUE(pipes.att_Update(set.ReadFeature()->id, record));
    EXPECT_EQ(ValuesOf(set, kCurrentObject)[2], FieldValue(9));
  }
  EXPECT_EQ(Walk(set), (Ids{1, 2}));

  pipes.AttSelect("", &set);
  // The set keeps to the four objects that it selected. Otherwise this loop would run into its own
  // appended lines and never end.
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext())
    pipes.line_Append(set.ReadFeature()->shape.get(), nullptr, nullptr);
  EXPECT_EQ(set.GetObjCount(), 4);
  EXPECT_EQ(pipes.GetObjCount(), 8);
}

TEST_F(SetTest, ReadsAheadWithoutMixingUpObjectsOrHoldingALock) {
  constexpr int kCount = 3000;
  Transaction transaction(&database);
  for (int id = 5; id <= kCount; ++id) {
    // Puts "x" on neighbours and on scattered ids alike, such as 100, 101, 102, 105 and 112, so
    // the filtered walk has both runs and gaps.
    const CRecord record = RecordFor(pipes, {id, id % 50 < 3 || id % 7 == 0 ? "x" : "y"});
    pipes.line_Append(CAnyLine({{id * 1.0, 0}, {id * 1.0, 1}}), &record, nullptr);
  }
  ASSERT_TRUE(transaction.Commit());

  for (const char* clause : {"", "材质 = 'x'"}) {
    pipes.AttSelect(clause, &set);
    int64_t seen = 0;
    ObjectId id = 0;
    for (int32_t at = set.MoveFirst(); at >= 0 && set.GetObjID(&id); at = set.MoveNext(), ++seen) {
      if (id < 100) continue;  // So that the fields are first asked for in the middle of a block.
      // Jumps to object 1 and back at each step. Appended lines have their id as xmin while object
      // 1 has 10, so a mix-up of blocks shows at once.
      ASSERT_EQ(BoundsOf(set, 1).xmin, 10);
      ASSERT_EQ(BoundsOf(set, id).xmin, id);
      ASSERT_EQ(ValuesOf(set, id)[0], FieldValue(id));
      // Both clauses reach 700, a multiple of 7. The write goes straight to the database file in
      // the middle of the walk, and empty output means that no lock stood in its way.
      if (id == 700) {
        EXPECT_EQ(RunSql(database.GetFile(), "UPDATE Owners SET 名称 = '丙'").output, "");
      }
    }
    EXPECT_EQ(seen, set.GetObjCount());
  }
}

TEST_F(SetTest, SelectsByArea) {
  pipes.line_Append(CAnyLine({{0, 0}, {100, 100}}), nullptr, nullptr);
  EXPECT_EQ(Within(pipes, {70, 10, 80, 20}), Ids{1});
  EXPECT_EQ(Within(pipes, {70, 10, 80, 20}, SpatialMode::kNear), (Ids{1, 5}));
  EXPECT_EQ(Within(pipes, {10, 20, 90, 50}, SpatialMode::kInside), (Ids{1, 2}));
  // The minimum lies above the maximum, so the rectangle is empty and selects nothing.
  EXPECT_EQ(Within(pipes, {60, 60, 40, 40}), Ids{});
  EXPECT_EQ(Within(blocks, {10, 10, 11, 11}), Ids{1});
  EXPECT_EQ(Within(names, {30, 55, 31, 56}), Ids{1});

  const D_DOT triangle[] = {{0, 0}, {100, 0}, {0, 100}, {0, 0}};
  ASSERT_TRUE(valves.RegSelect(CPolygon(triangle), &set));
  EXPECT_EQ(Walk(set), (Ids{1, 2}));

  // The clause, the area and the filter passed with the options have to hold together.
  CConditionOBJ condition("管径 > 100");
  condition.SetSpaCondition(CPolygon(triangle), SpatialMode::kIntersects);
  ASSERT_TRUE(pipes.att_Select(&condition, &set, {.filter = "材质 != 'PE'"}));
  EXPECT_EQ(Walk(set), (Ids{3, 4}));
}

// The floats 2.1f and 1.0f / 3 are not exactly the decimals in the clause, so the comparison has
// to allow for values written with six places.
TEST_F(SetTest, SelectsBySymbol) {
  const PNTSYMBOL_INFOstruct symbol{.libID = 1, .height = 2.1f, .angle = 1.0f / 3};
  valves.pnt_Update(2, nullptr, nullptr, &symbol);

  ASSERT_TRUE(valves.InfoSelect("libID=1 AND height=2.100000 AND (angle=0.333333 or angle=2)", &set));
  EXPECT_EQ(Walk(set), Ids{2});
  EXPECT_FALSE(valves.InfoSelect("colour=1", &set));
}

// The type of the set decides which elements answer. Region 3 also counts as an arc through its
// outline, so a small rectangle in its interior finds the region but no arc.
TEST_F(SetTest, SelectsElementsOfAFeatureClassByTheKindOfSet) {
  const auto select = [&](CObjectSet&& elements, const D_RECT& rect) {
    EXPECT_TRUE(features.RectSelect(&rect, &elements));
    return Walk(elements);
  };
  const D_RECT all{0, 0, 100, 100};
  EXPECT_EQ(select(CGeomPntSet(), all), Ids{1});
  EXPECT_EQ(select(CGeomLinSet(), all), Ids{2});
  EXPECT_EQ(select(CGeomRegSet(), {70, 70, 71, 71}), Ids{3});
  EXPECT_EQ(select(CArcSet(), {70, 70, 71, 71}), Ids{});
  EXPECT_EQ(select(CArcSet(), all), (Ids{2, 3}));
  EXPECT_EQ(select(CDotSet(), {0, 45, 20, 55}), Ids{2});
  EXPECT_EQ(select(CDotSet(), {40, 45, 50, 55}), Ids{});
}

TEST_F(SetTest, OptionsNarrowFieldsOrderAndCount) {
  // The wanted fields are matched by name: the unknown one is dropped without an error, and the
  // length of 1 does not shorten the two characters read back.
  const CATT_STRU wanted{CFIELD_HEAD::Text("材质", 1), CFIELD_HEAD::Text("Missing", 1)};
  ASSERT_TRUE(pipes.AttSelect("", &set, {.fields = &wanted, .order_by = "管径", .ascending = false, .limit = 3}));
  EXPECT_EQ(Walk(set), (Ids{4, 3, 2}));
  EXPECT_EQ(ValuesOf(set, 3), RecordBuffer{"铸铁"});
}

TEST_F(SetTest, CombinesWithOtherSets) {
  CSFeatureSet other;
  pipes.AttSelect("管径 >= 200", &other);
  ASSERT_TRUE(set.AddSet(&other));

  const D_RECT lower{0, 0, 100, 65};
  // The set is source and target at once, so it is narrowed from the larger pipes to those within
  // the rectangle.
  ASSERT_TRUE(set.RectSelect(&lower, &set));
  EXPECT_EQ(Walk(set), (Ids{2, 3}));
  D_RECT range;
  ASSERT_TRUE(set.GetRange(&range));
  EXPECT_EQ(range, (D_RECT{10, 40, 90, 60}));

  pipes.AttSelect("材质 = '铸铁'", &other);
  // UpdateSet does not bring in object 4, which the set lacks, and the order of the ids passed
  // does not matter.
  ASSERT_TRUE(set.AddSet(&other) && set.UpdateSet(Ids{3, 2, 1, 4}));
  EXPECT_EQ(Walk(set), (Ids{1, 2, 3}));
  ASSERT_TRUE(set.SubSet(&other));
  EXPECT_EQ(Walk(set), Ids{2});

  valves.AttSelect("", &other);
  // Sets of different classes cannot be added together, whereas a copy takes over the other set's
  // class.
  EXPECT_FALSE(set.AddSet(&other));
  ASSERT_TRUE(set.CopySet(&other));
  EXPECT_EQ(set.GetClassID(), valves.GetSpaceID());

  // A detached set is empty: each move ends at the far side, so loops in either direction stop at
  // once.
  set.Detach();
  EXPECT_EQ(set.MoveFirst(), kCursorAtEnd);
  EXPECT_EQ(set.MoveLast(), kCursorAtStart);
}

// The first move after the class has gone answers kCursorAtStart, which sets it apart from a
// normal end. The next one answers kCursorAtEnd, so a caller that carries on still comes to a
// stop.
TEST_F(SetTest, ReportsOnceThatItsClassIsGone) {
  blocks.AttSelect("", &set);
  set.MoveFirst();
  ASSERT_TRUE(database.xcls_Remove(blocks.GetSpaceID()));

  EXPECT_FALSE(set.ReadFeature());
  EXPECT_EQ(set.MoveNext(), kCursorAtStart);
  EXPECT_EQ(set.MoveNext(), kCursorAtEnd);
}

}  // namespace
}  // namespace lumbra
