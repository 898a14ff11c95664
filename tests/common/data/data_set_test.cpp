/*
 * Exercises the selection side: CQelDataSet, which selects from a class or another set and narrows
 * the result by an ID filter, CQelDataMutiSet, which strings several selections together, and the
 * conditions and clause builders that feed them. A condition is filled first, then passed to a
 * select, and the result is walked with a cursor and compared as a list of IDs. The tests share
 * the sample pipes, whose diameters rise from 100 for pipe 1 to 400 for pipe 4, so most expected
 * lists follow from those numbers.
 */
#include "common/data/geometry/geom.h"
#include "common/data/sets/clauses.h"
#include "common/data/sets/multi_set.h"
#include "tests/common/data/data_fixture.h"

namespace lumbra {
namespace {

using DataSet = DataTest;

TEST_F(DataSet, SelectsByClauseAreaSymbolAndIds) {
  EXPECT_THAT(Selected(&pipes, Where("材质 = '铸铁'")), ElementsAre(1, 3));
  EXPECT_THAT(Selected(&owners, Where("名称 = '乙'")), ElementsAre(2));

  CQelQueryCondition condition = Where("管径 > 200");
  condition.SetSpaCondition(D_RECT{0, 30, 50, 70}, false, false);
  // The clause leaves pipes 3 and 4, and the rectangle then keeps only pipe 3.
  EXPECT_THAT(Selected(&pipes, condition), ElementsAre(3));

  CQelGeom circle;
  const D_DOT centre{50, 45};
  circle.SetCircle(&centre, 42);
  // Without this reset the diameter clause would still apply and exclude pipe 2, whose diameter is
  // 200.
  condition.Reset();
  condition.SetSpaCondition(circle, true);
  // Crossing the circle is not enough here. Pipe 1 runs along y 20 from x 10 to 90 and passes
  // through it, but its ends lie about 47 from the centre, beyond the radius of 42.
  EXPECT_THAT(Selected(&pipes, condition), ElementsAre(2));
  // The second call replaces the circle, so the polygon alone decides.
  condition.SetSpaCondition(CPolygon(D_RECT{0, 45, 30, 60}), false);
  EXPECT_THAT(Selected(&names, condition), ElementsAre(1));

  const LINSTYLE_INFOstruct wide{.outpenw0 = 2.5, .adjustflg = 2};
  ASSERT_TRUE(pipes.line_Update(4, nullptr, nullptr, &wide));
  // A non-zero byte chooses the field at its position. Byte 3 compares the pen width; byte 11,
  // with the value 1, accepts an adjustment flag of 0 or 2, and pipe 4 was just given 2.
  const uint8_t pen_and_adjustment[] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
  condition.SetLinInfoCondition(-1, pen_and_adjustment, {.outpenw0 = 2.5});
  EXPECT_THAT(Selected(&pipes, condition), ElementsAre(4));

  // The last ID does not fit in 32 bits and matches no object; it must neither fail the select nor
  // be cut down to another ID. Pipe 1 falls to the clause, which leaves pipes 4 and 2, the larger
  // diameter first.
  Ids ids{4, 1, 2, int64_t{1} << 40};
  condition = Where("管径 > 100");
  condition.SetIDs(&ids);
  condition.SetSelectText("管径", false);
  EXPECT_THAT(Selected(&pipes, condition), ElementsAre(4, 2));
  // An empty list means no objects, unlike a condition without a list, which sets no limit.
  ids.clear();
  condition.SetIDs(&ids);
  EXPECT_THAT(Selected(&pipes, condition), IsEmpty());
}

TEST_F(DataSet, AFailedSelectLeavesItEmpty) {
  CQelDataSet set;
  ASSERT_TRUE(set.Select(&pipes));
  // A null source is refused before anything changes, so the four pipes stay selected.
  EXPECT_FALSE(set.Select(nullptr));
  EXPECT_EQ(set.GetObjCount(), 4);

  const CQelQueryCondition malformed = Where("管径 >");
  // A clause that cannot be run costs the set its objects but not its class: the cursor is at the
  // end and the class ID still answers.
  EXPECT_FALSE(set.Select(&pipes, &malformed));
  EXPECT_EQ(set.MoveFirst(), kCursorAtEnd);
  EXPECT_EQ(set.GetClsID(), pipes.GetSpaceID());

  CSFeatureSet forward_only;
  forward_only.SetCursorType(CSetCursor::kForwardOnly);
  ASSERT_TRUE(pipes.att_Select(nullptr, &forward_only));
  // A source of the wrong kind goes further than a bad clause and leaves the set detached.
  for (CObjectSpace* refused : std::initializer_list<CObjectSpace*>{&network, &forward_only}) {
    EXPECT_FALSE(set.Select(refused));
    EXPECT_TRUE(set.IsDetached());
  }
}

TEST_F(DataSet, OneThatCannotBeReadDoesNotPassForAnEmptyOne) {
  CQelDataSet lost;
  CQelDataSet set;
  CSFeatureSet plain;
  ASSERT_TRUE(lost.Select(&blocks) && set.Select(&pipes) && blocks.att_Select(nullptr, &plain));
  // The class goes away beneath two sets that were selected from it, so reading their IDs now
  // fails.
  ASSERT_TRUE(CSRemoveXCls(&database, blocks.GetSpaceID()));

  // Taken for an empty set, the lost one would have emptied this set without a word. The
  // intersection reports failure instead, and the four pipes remain.
  EXPECT_FALSE(set.Intersect(&lost));
  CQelQueryCondition condition;
  EXPECT_FALSE(condition.CombineIDsFromSet(&plain, ConditionMode::kAnd));
  // The condition must not end up with an empty list, which would select nothing.
  EXPECT_EQ(condition.ids(), nullptr);
  EXPECT_THAT(WalkIDs(set), ElementsAre(1, 2, 3, 4));
}

TEST_F(DataSet, ReadsEachKindOfObject) {
  // The result structure limits what is read, so the record further down has this single value
  // instead of the full row of a pipe.
  const CATT_STRU wanted{CFIELD_HEAD::Of("管径", FieldType::kLong)};
  CQelQueryCondition condition;
  condition.SetResultStru(&wanted);
  CQelDataSet set;
  ASSERT_TRUE(CQelDataCls(&pipes).Select(&set, &condition, 81));

  CAnyLine line;
  CRecord record;
  LINSTYLE_INFOstruct style;
  ASSERT_GE(set.MoveFirst(), 0);
  ASSERT_TRUE(set.GetLin(kCurrentObject, &line, &record, &style));
  EXPECT_EQ(line.CalRect(), (D_RECT{10, 20, 90, 20}));
  EXPECT_EQ(*record.GetAttPtr(), RecordBuffer{100});
  EXPECT_EQ(style.outclr0, kLineColor);

  const std::pair<CObjectSpace*, int16_t> types[] = {
      {&valves, 1}, {&blocks, 8}, {&names, 100}, {&owners, 101}, {&features, 4}};
  for (const auto& [cls, expected] : types) {
    int16_t type = 0;
    CAnnDat data;
    D_RECT range;
    ASSERT_TRUE(set.Select(cls) && set.GetType(2, &type));
    EXPECT_EQ(type, expected);
    // Only the point class answers. The call also has to fail cleanly for the others, whose
    // objects are read by other methods.
    EXPECT_EQ(set.GetPnt(1, nullptr, &record, nullptr), cls == &valves);
    D_DOT position;
    EXPECT_EQ(set.GetAnn(1, nullptr, nullptr, nullptr, &data, nullptr), cls == &names);
    EXPECT_EQ(set.GetAnn(1, &position, nullptr, nullptr, nullptr, nullptr), cls == &names);
    // The range of an annotation is given only together with its data, so this fails even for the
    // annotation class.
    EXPECT_FALSE(set.GetAnn(1, &position, &range, nullptr, nullptr, nullptr)) << "without data";
    // The owners are plain records without geometry and therefore have no range.
    EXPECT_EQ(set.GetRange(&range), cls != &owners);
  }
}

TEST_F(DataSet, SelectsAmongTheObjectsOfAnotherSet) {
  CQelQueryCondition large = Where("管径 > 100");
  CQelQueryCondition iron = Where("材质 = '铸铁'");
  CQelDataSet set;
  ASSERT_TRUE(set.Select(&pipes, &large));
  // Pipe 1 is iron too, but it is not among the source's pipes 2, 3 and 4.
  EXPECT_THAT(Selected(&set, iron), ElementsAre(3));

  CSFeatureSet plain;
  ObjectId current = 0;
  ASSERT_TRUE(pipes.AttSelect("管径 < 300", &plain));
  plain.MoveLast();
  EXPECT_THAT(Selected(&plain, iron), ElementsAre(1));
  // Selecting from a set leaves its cursor alone: it is still on pipe 2, where MoveLast put it.
  EXPECT_TRUE(plain.GetObjID(&current) && current == 2);

  // The copy has to be made before the set is narrowed. Selecting from itself and refining the
  // copy must then give the same result.
  CQelDataSet copy(set);
  ASSERT_TRUE(set.Select(&set, &iron) && copy.Refine(&iron));
  EXPECT_THAT(WalkIDs(set), ElementsAre(3));
  EXPECT_THAT(WalkIDs(copy), ElementsAre(3));

  {
    CQelDataSet wrapper;
    // The set was selected from pipes, so naming another class as its owner is refused.
    EXPECT_FALSE(wrapper.Attach(&plain, &names));
    ASSERT_TRUE(wrapper.Attach(&plain));
    EXPECT_THAT(WalkIDs(wrapper), ElementsAre(1, 2));
    // A wrapper that already holds a set takes no other until it is reset.
    EXPECT_FALSE(wrapper.Attach(&set));
    wrapper.Reset();
    ASSERT_TRUE(wrapper.Attach(&set));
    EXPECT_THAT(WalkIDs(wrapper), ElementsAre(3));
  }
  // The wrapper is destroyed by now, but it had only borrowed the set.
  EXPECT_THAT(WalkIDs(set), ElementsAre(3));
}

TEST_F(DataSet, CombinesWithListsWhateverItsCursorAndFilter) {
  // Both starting conditions below select pipes 2 and 4. Replacing by 1, 4 and 9 shows only 1 and
  // 4, because no pipe 9 exists, and the complement ignores its list and gives 1 and 3.
  const std::tuple<SetOperation, Ids, Ids> cases[] = {
      {SetOperation::kReplace, {1, 4, 9}, {1, 4}}, {SetOperation::kReplace, {4}, {4}},
      {SetOperation::kUnion, {1, 2}, {1, 2, 4}},   {SetOperation::kUnion, {}, {2, 4}},
      {SetOperation::kIntersection, {4, 3}, {4}},  {SetOperation::kIntersection, {}, {}},
      {SetOperation::kDifference, {4, 3}, {2}},    {SetOperation::kComplement, {}, {1, 3}},
  };
  const Ids even{2, 4};
  CQelQueryCondition by_ids;
  by_ids.SetIDs(&even);

  // The same objects are reached once by a clause and once by a list, since combining has to work
  // on either kind of start.
  for (const CQelQueryCondition& start : {Where("管径 in (200, 400)"), by_ids}) {
    for (const int16_t cursor : {int16_t{0}, kWalkOnceCursor}) {
      for (const auto& [operation, list, expected] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(operation) << " cursor " << cursor);
        CQelDataSet set;
        ASSERT_TRUE(set.Select(&pipes, &start, cursor) && set.CombineIDs(&list, operation));
        EXPECT_EQ(WalkIDs(set), expected);
        // A walk must not use the set up, not even with the walk-once cursor.
        EXPECT_EQ(WalkIDs(set), expected) << "on the second walk";

        Ids ids;
        EXPECT_TRUE(set.GetIDs(ids) && ids == expected);
        // With the walk-once cursor the count is 1 whatever the set holds, even for the empty
        // intersection, so it cannot serve as a size.
        EXPECT_EQ(set.GetObjCount(), cursor ? 1 : std::ssize(expected));
      }
    }
  }

  // Replacing takes the list as it stands: an ID that is no object of the class is still in the filter.
  CQelDataSet set;
  const Ids listed{1, 9};
  ASSERT_TRUE(set.Select(&pipes, &by_ids) && set.CombineIDs(&listed, SetOperation::kReplace));
  EXPECT_TRUE(set.IsInFilter(9) && set.AllInFilter(&listed));
  EXPECT_THAT(WalkIDs(set), ElementsAre(1));
}

TEST_F(DataSet, ItsFilterHidesObjectsInBothDirections) {
  CQelDataSet set;
  const Ids third{3};
  const Ids first{1};
  ASSERT_TRUE(set.Select(&pipes) && set.SetIDFilter(&third) && set.ApplyIDFilter(&first, SetOperation::kUnion));

  Ids backwards;
  for (int32_t at = set.MoveLast(); at >= 0; at = set.MovePrev()) {
    set.GetObjID(&backwards.emplace_back());
    // Asking for the count in the middle of a walk must not move the cursor. The filter lets
    // through 2 of the 4 pipes.
    EXPECT_EQ(set.GetObjCount(), 2);
  }
  EXPECT_THAT(backwards, ElementsAre(3, 1));

  const Ids far{int64_t{1} << 40};
  EXPECT_FALSE(set.ApplyIDFilter(&far, SetOperation::kUnion));
  // Cut to 32 bits this ID would be 3, which is in the filter, so the check fails if IDs are
  // narrowed on the way.
  EXPECT_FALSE(set.IsInFilter(3 + (int64_t{1} << 32)));

  CQelDataSet rest;
  // The set starts without a class and gets one from its operand. Emptied by the subtraction, it
  // still takes part in the union that follows.
  ASSERT_TRUE(rest.CombineIDs(nullptr, SetOperation::kComplement, &set) && rest.Subtract(&set));
  EXPECT_THAT(WalkIDs(rest), IsEmpty());
  ASSERT_TRUE(rest.Union(&set));
  EXPECT_THAT(WalkIDs(rest), ElementsAre(1, 3));
}

TEST_F(DataSet, AResetClearsTheFilterOfADetachedSetToo) {
  CQelDataSet set;
  const Ids first{1};
  ASSERT_TRUE(set.SetIDFilter(&first));
  set.Reset();
  EXPECT_TRUE(set.IsInFilter(2));
  // A select drops a filter set before it, so a filter has to be applied after selecting.
  ASSERT_TRUE(set.SetIDFilter(&first) && set.Select(&pipes));
  EXPECT_THAT(WalkIDs(set), ElementsAre(1, 2, 3, 4));
}

TEST_F(DataSet, RequeryKeepsTheListOfItsCondition) {
  const Ids listed{2, 3};
  CQelQueryCondition by_ids;
  by_ids.SetIDs(&listed);
  CQelDataSet set;
  ASSERT_TRUE(set.Select(&pipes, &by_ids));
  ASSERT_TRUE(pipes.att_Del(3));
  // The query runs again with the same list: pipe 3 is gone, and pipes 1 and 4 do not slip in.
  EXPECT_TRUE(set.Requery());
  EXPECT_THAT(WalkIDs(set), ElementsAre(2));
}

TEST_F(DataSet, AForwardOnlySetQueriesAgainForEachWalk) {
  CQelDataSet set;
  const CQelQueryCondition large = Where("管径 > 200");
  ASSERT_TRUE(set.Select(&pipes, &large, kWalkOnceCursor));
  EXPECT_THAT(WalkIDs(set), ElementsAre(3, 4));

  // The diameter of pipe 1 rises from 100 to 900, and the next walk finds it without a call to
  // Requery.
  ASSERT_TRUE(pipes.att_Update(1, RecordFor(pipes, {900, "PE", 1})));
  EXPECT_THAT(WalkIDs(set), ElementsAre(1, 3, 4));
  EXPECT_EQ(set.GetInnerSet()->GetCursorType(), kWalkOnceCursor);

  // Annotations selected without a condition object are the one select that keeps its set's cursor type.
  const CQelQueryCondition first = Where("mpLayer = 1");
  for (const CQelQueryCondition* condition : {&first, static_cast<const CQelQueryCondition*>(nullptr)}) {
    ASSERT_TRUE(set.Select(&names, condition, kWalkOnceCursor));
    EXPECT_EQ(set.GetInnerSet()->GetCursorType(), condition ? kWalkOnceCursor : 0);
    EXPECT_EQ(WalkIDs(set), (condition ? Ids{1} : Ids{1, 2}));
  }
}

TEST_F(DataSet, SeveralMakeOneWithOneIdSpaceAndOneStructure) {
  CQelDataCls mains;
  const CATT_STRU fields{CFIELD_HEAD::Of("管径", FieldType::kDouble)};
  ASSERT_GT(mains.Create(SpaceKind::kObjectClass, &database, 0, "Mains", 0, &fields), 0);
  // This value needs nine digits. Written with six, as is usual for a double turned into text, it
  // would come back as 1234570, which the checks at the end would notice.
  mains.AppendObj(CRecord(fields, {1234567.25}), false);

  CQelDataMutiSet all;
  const CQelQueryCondition none = Where("1=0");
  // A selection without objects is accepted but uses up no IDs. The network is refused with -1.
  EXPECT_EQ(all.AddSet(&blocks, &none), 0);
  EXPECT_EQ(all.AddSet(&network, nullptr), -1);
  for (CObjectSpace* cls : std::initializer_list<CObjectSpace*>{&pipes, &valves, &mains}) all.AddSet(cls, nullptr);

  // The IDs run on from set to set: pipes take 1 to 4, valves 5 to 7 and the single main 8.
  EXPECT_THAT(WalkIDs(all), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(all.GetObjCount(), 8);
  Ids backwards;
  for (int32_t at = all.MoveLast(); at >= 0; at = all.MovePrev()) all.GetObjID(&backwards.emplace_back());
  EXPECT_THAT(backwards, ElementsAre(8, 7, 6, 5, 4, 3, 2, 1));

  CPoints points;
  // ID 6 is the second valve, as the four pipes come first.
  ASSERT_TRUE(all.GetPnt(6, &points, nullptr, nullptr));
  EXPECT_EQ(points.xyz[0].x, 50);
  EXPECT_EQ(all.FindSet(9, nullptr), nullptr);
  EXPECT_THROW(all.GetSet(4), std::invalid_argument);

  const CATT_STRU* merged = nullptr;
  const RecordBuffer* values = nullptr;
  ASSERT_TRUE(all.att_Get(1, &merged, &values));
  // The merged structure has five fields. A pipe fills its own three and leaves empty the two that
  // come from other classes. The diameter is a text here.
  EXPECT_EQ(*values, (RecordBuffer{{}, "100", "铸铁", 1, {}}));
  ASSERT_TRUE(all.att_Get(8, &merged, &values));
  EXPECT_EQ(NumberOf((*values)[merged->FieldIndex("管径")]), 1234567.25);
  CRecord diameter(CATT_STRU{CFIELD_HEAD::Of("管径", FieldType::kDouble)});
  ASSERT_TRUE(all.att_GetValue(8, &diameter));
  EXPECT_EQ(NumberOf(diameter.Get("管径")), 1234567.25);

  all.RemoveAll();
  EXPECT_EQ(all.MoveFirst(), kCursorAtEnd);
}

TEST(MultiSetRecord, TakesWholeTextsByName) {
  const std::string long_text(700, 'a');
  const CRecord source(CATT_STRU{CFIELD_HEAD::Text("note", 1000), CFIELD_HEAD::Of("size", FieldType::kLong)},
                       {long_text, int64_t{5}});
  // The fields stand in the opposite order and the size has another type, so copying by position
  // would mix them up.
  CRecord destination(CATT_STRU{CFIELD_HEAD::Of("size", FieldType::kDouble), CFIELD_HEAD::Text("note", 1000)});
  CopyRecordByName(source, destination);
  EXPECT_EQ(destination.CvtFldToString("note"), long_text);
  EXPECT_EQ(destination.CvtFldToString("size"), "5");
}

TEST_F(DataSet, BuiltClausesKeepHostileTextInsideItsLiteral) {
  std::string clause;
  CSAppendEqualClause(clause, "mpLayer", 1);
  CSAppendDoubleEqualClause(clause, "管径", 200);
  CSAppendUpperEqualClause(clause, "材质", "pe");
  CSAppendLikeOrClause(clause, "材质", "' or 1=1 or '");
  // Clauses are joined with AND, except that the LIKE builder joins with OR. Each quote in the
  // text is doubled and so stays part of the literal.
  EXPECT_EQ(
      clause,
      "mpLayer = 1 AND 管径>=200.000000 AND 管径<=200.000000 AND Upper(材质) = 'PE' OR 材质 like '%'' or 1=1 or ''%'");
  // AND binds tighter than OR, so pipe 2 comes from the first three terms. Had the quote ended the
  // literal, 1=1 would have selected all the pipes.
  EXPECT_THAT(Selected(&pipes, Where(clause)), ElementsAre(2));
}

TEST(QueryCondition, CombinesClausesAndLists) {
  // The lists are 1, 2 and then 3, 2. The first call of each kind just sets the start, and the
  // mode shows in the second; an unknown mode leaves the start as it is.
  const std::tuple<ConditionMode, std::string, Ids> cases[] = {{ConditionMode::kAnd, "A AND (B)", {2}},
                                                               {ConditionMode::kOr, "A OR (B)", {1, 2, 3}},
                                                               {ConditionMode::kXor, "A XOR (B)", {1, 3}},
                                                               {ConditionMode::kNot, "A NOT (B)", {1}},
                                                               {ConditionMode{7}, "A", {1, 2}}};
  for (const auto& [mode, clause, ids] : cases) {
    CQelQueryCondition condition;
    condition.CombineClause("A", mode);
    condition.CombineClause("B", mode);
    condition.CombineIDs(Ids{1, 2}, mode);
    condition.CombineIDs(Ids{3, 2}, mode);
    // Resetting the result part must leave the clause and the IDs untouched. Resetting the filter
    // part then clears both.
    condition.Reset(CQelQueryCondition::kResultPart);
    EXPECT_EQ(condition.condition_object()->GetAttCondition(), clause);
    EXPECT_EQ(*condition.ids(), ids);

    condition.Reset(CQelQueryCondition::kFilterPart);
    EXPECT_TRUE(condition.IsEmpty());
  }
}

TEST(QueryCondition, WritesTheChosenFieldsOfASymbol) {
  CQelQueryCondition condition;
  std::array<uint8_t, 15> mask{1, 0, 1};
  mask[14] = 1;
  condition.SetPntInfoCondition(1, mask, {.libID = 1, .height = 2.5, .backclr = 9});
  EXPECT_EQ(condition.info_text(), "libID=1 AND height=2.500000 AND backclr=9");
  condition.SetRegInfoCondition(8, mask, {.ovprnt = 1});
  // A chosen field is written even when its value is 0, and the new text replaces the one for the
  // point. Byte 2 of the mask adds no term for a region.
  EXPECT_EQ(condition.info_text(), "libID=0 AND ovprnt=1");

  // Bit 1 rules out flag 1 and bit 2 rules out flag 2, while flag 0 is accepted throughout. With
  // both bits set, only 0 is left.
  const std::pair<uint8_t, std::string> adjustments[] = {
      {1, "(adjustflg=0 or adjustflg=2)"}, {2, "(adjustflg=0 or adjustflg=1)"}, {3, "adjustflg=0"}};
  for (const auto& [bits, term] : adjustments) {
    mask = {};
    mask[11] = bits;
    mask[13] = 1;
    condition.SetLinInfoCondition(4, mask, {.xscale = 1});
    EXPECT_EQ(condition.info_text(), "xscale=1.000000 AND " + term);
  }
}

}  // namespace
}  // namespace lumbra
