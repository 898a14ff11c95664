/*
 * Checks that the text of a condition means the same in two places: in a select on a class and in
 * a Condition that is parsed and matched in memory. The fixture fills a class without a database
 * with five objects, Where runs the select and InMemory filters the same objects by hand. Further
 * tests cover very long, deep and faulty texts, and the byte form in which CConditionOBJ is saved.
 */
#include "platform/geodb/conditions/condition.h"

#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

class ConditionTest : public testing::Test {
 protected:
  ConditionTest() {
    cls_.Create(nullptr, {}, &structure_);
    // The objects get the ids 1 to 5 in this order, which the cases below rely on. Object 4 is
    // null in every field and shows how null is treated.
    for (const RecordBuffer& values : {RecordBuffer{100, "铸铁", 1.5, 0.1, 1}, RecordBuffer{300, "a'b", 2.0, 0.2, 0},
                                       RecordBuffer{-5, "", 1e20, {}, 1}, RecordBuffer{{}, {}, {}, {}, {}},
                                       RecordBuffer{300, "10", -0.25, 0.1, 0}}) {
      cls_.att_Append(CRecord(structure_, values));
    }
  }

  /// Parsed, and naming only fields of the class.
  std::optional<Condition> InMemoryCondition(std::string_view text) const {
    std::optional<Condition> condition = Condition::Parse(text);
    const auto is_field = [&](const std::string& name) { return structure_.FieldIndex(name) >= 0; };
    // Parse sees only the text and cannot know the fields, so names outside the structure are
    // refused here, as a select refuses them.
    if (!condition || !std::ranges::all_of(condition->fields(), is_field)) return std::nullopt;
    return condition;
  }

  bool MatchesInMemory(const Condition& condition, ObjectId id) {
    const CRecord record(structure_, ValuesOf(cls_, id));
    std::vector<FieldValue> values;
    // The values are handed over in the order of fields(), not in that of the structure.
    for (const std::string& name : condition.fields()) values.push_back(record.Get(name));
    return condition.Matches(values);
  }

  Ids InMemory(std::string_view text) {
    const std::optional<Condition> condition = InMemoryCondition(text);
    Ids ids = Where(cls_, "");
    std::erase_if(ids, [&](ObjectId id) { return !condition || !MatchesInMemory(*condition, id); });
    return ids;
  }

  const CATT_STRU structure_{CFIELD_HEAD::Of("管径", FieldType::kLong), CFIELD_HEAD::Text("Name", 20),
                             CFIELD_HEAD::Of("D", FieldType::kDouble), CFIELD_HEAD::Of("F", FieldType::kFloat),
                             CFIELD_HEAD::Of("2nd", FieldType::kBool)};
  CObjectCls cls_;
};

TEST_F(ConditionTest, MeansTheSameInASelectAndInMemory) {
  // Null differs from any value, so != keeps object 4 while <= drops it, and NULL in a list
  // matches it. NOT after a condition joins as AND NOT. AND and XOR bind tighter than OR: for "管径
  // = 100 OR 管径 > 0 XOR (D > 0)" the XOR of {1, 2, 5} and {1, 2, 3} gives {3, 5}, and OR adds 1.
  // Taken from left to right, object 1 would be missing.
  const std::pair<std::string_view, Ids> kCases[] = {
      {"  ", {1, 2, 3, 4, 5}},
      {"1=0", {}},
      {"管径 = 300", {2, 5}},
      {"管径 != 300 and 管径 <> -5", {1, 4}},
      {"管径 <= 100", {1, 3}},
      {"管径>100 AND 管径<=3e2", {2, 5}},
      {"D>=1.500000 AND D<=1.500000", {1}},
      {"D > 1E+019 or D < -2.4e-1", {3, 5}},
      {"F = 0.1", {1, 5}},
      {"F = '0.2'", {2}},
      {"Upper(name) = 'A''B'", {2}},
      {"Name like '%''%' OR Name LIKE '_铁'", {1, 2}},
      {"Name like 'A%B'", {2}},
      {"Name not like '%'", {4}},
      {"Name in ('铸铁', '') or Name is NULL", {1, 3, 4}},
      {"Name not in ('') and Name is not NULL", {1, 2, 5}},
      {"管径 in (100, NULL)", {1, 4}},
      {"管径 not in (100, NULL)", {2, 3, 5}},
      {"管径 not in (100)", {2, 3, 4, 5}},
      {"((管径) == ('300')) and ((D) >= (0) and (D) < (20))", {2}},
      {"Name = 10", {5}},
      {"管径 = 'x'", {}},
      {"(2nd)", {1, 3}},
      {"\"2nd\" = 1", {1, 3}},
      {"NOT (管径 > 0)", {3, 4}},
      {"not not (管径 <= NULL)", {}},
      {"管径 = 300 NOT (D > 0)", {5}},
      {"管径 = 300 XOR (D > 0)", {1, 3, 5}},
      {"管径 = 100 OR 管径 = 300 AND (D < 0)", {1, 5}},
      {"管径 = 100 OR 管径 > 0 XOR (D > 0)", {1, 3, 5}},
      {"Name = 'x'' OR ''1''=''1'", {}},
  };
  for (const auto& [text, ids] : kCases) {
    EXPECT_EQ(Where(cls_, text), ids) << text;
    EXPECT_EQ(InMemory(text), ids) << text;
  }
}

TEST_F(ConditionTest, TakesALongChain) {
  std::string text = "管径 != 0";
  // The chain has 3000 terms, for 0 to 2999, well past SQLite's usual limit on the depth of an
  // expression. They rule out 100 and 300, which leaves -5 and null.
  for (int number = 1; number < 3000; ++number) text += " and 管径 != " + std::to_string(number);
  EXPECT_EQ(Where(cls_, text), (Ids{3, 4}));
}

TEST_F(ConditionTest, BadTextFailsAndLeavesTheSet) {
  // A parser that calls itself for each bracket without a limit would run out of stack here. The
  // string must outlive the views in kTexts, one of which points to it.
  const std::string deep = std::string(100'000, '(') + "1" + std::string(100'000, ')');
  const std::string_view kTexts[] = {"管径 =",
                                     "管径 = 1 2",
                                     "Name = 'open",
                                     "(管径 = 1",
                                     "管径 in ()",
                                     "管径 is 3",
                                     "Missing = 1",
                                     "fid = 1",
                                     "length(Name)",
                                     "1; DROP TABLE scratch",
                                     "1 = 1 -- x",
                                     "管径 + 1",
                                     "管径 in (SELECT 1)",
                                     "AllLayerTurnOff",
                                     deep};
  CObjectSet set;
  // Puts object 1 into the set, so that a failed select which empties or refills it is noticed at
  // the end.
  cls_.AttSelect("管径 = 100", &set);
  for (const std::string_view text : kTexts) {
    EXPECT_FALSE(cls_.AttSelect(text, &set)) << text.substr(0, 40);
    EXPECT_FALSE(InMemoryCondition(text)) << text.substr(0, 40);
  }
  EXPECT_EQ(Walk(set), Ids{1});
}

TEST(ConditionObject, SurvivesSavingAndRefusesOtherBytes) {
  EXPECT_EQ(CConditionOBJ().Save(), "");

  CConditionOBJ saved("管径 = 1");
  saved.SetSpaCondition(CPolygon(D_RECT{1, 2, 3, 4}), SpatialMode::kInside);
  const std::string bytes = saved.Save();
  CConditionOBJ loaded;
  ASSERT_TRUE(loaded.Load(bytes));
  // Bytes that end too early are refused, and the checks below show that the condition loaded
  // before is still there.
  EXPECT_FALSE(loaded.Load(bytes.substr(0, bytes.size() - 1)));

  CPolygon polygon;
  SpatialMode mode{};
  EXPECT_EQ(loaded.GetAttCondition(), "管径 = 1");
  ASSERT_TRUE(loaded.GetSpaCondition(&polygon, &mode));
  EXPECT_EQ(polygon.CalRect(), (D_RECT{1, 2, 3, 4}));
  EXPECT_EQ(mode, SpatialMode::kInside);
}

TEST(ConditionObject, ARectangleKeepsItsNumbersAndReadsTheSwitchesOfEarlierWriters) {
  CConditionOBJ saved;
  saved.SetSpaRectCondition(D_RECT{1, 2, 3, 4}, 2, -3);
  const std::string bytes = saved.Save();
  const auto numbers_of = [](std::string_view stored) {
    CConditionOBJ loaded;
    // Starts at a value that no case expects, so a number that was not written is seen.
    int16_t mode = 9;
    int16_t flag = 9;
    bool by_bounds = false;
    EXPECT_TRUE(loaded.Load(stored));
    loaded.GetSpaCondition(nullptr, &by_bounds);
    loaded.GetSpaRectCondition(nullptr, &mode, &flag);
    return std::tuple{mode, flag, by_bounds};
  };
  EXPECT_EQ(numbers_of(bytes), std::tuple(int16_t{2}, int16_t{-3}, true));
  // The last four bytes hold the mode and the flag, two bytes each. Without them both numbers read
  // as 1, while the switch for bounds, stored earlier, still counts.
  EXPECT_EQ(numbers_of(bytes.substr(0, bytes.size() - 4)), std::tuple(int16_t{1}, int16_t{1}, true));

  std::string contradicting = bytes;
  // Both bytes of the mode are cleared, so the result is 0 in either byte order.
  contradicting[contradicting.size() - 4] = 0;  // A mode of 0 where the switch says by bounds.
  contradicting[contradicting.size() - 3] = 0;
  EXPECT_FALSE(CConditionOBJ().Load(contradicting));
}

}  // namespace
}  // namespace lumbra
