/*
 * Checks that a record turns incoming values into its field's type, that text is cut to the
 * field's width, and that a structure guards its names and ids. Values go in through Set and come
 * back as text through CvtFldToString, so a conversion is judged by what is stored and not just by
 * whether it was accepted.
 */
#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

// Numbers are rounded, so 2.6 becomes 3, and values beyond the field's range are refused rather
// than wrapped, such as 40000 in a short. 9007199254740993 is 2^53 + 1, which a double cannot
// hold, so that row fails if integer text takes a detour through double.
TEST(Record, ConvertsToTheFieldsType) {
  const struct {
    FieldType type;
    FieldValue value;
    std::optional<std::string> text;  ///< Nothing when the value is refused.
  } kCases[] = {
      {FieldType::kLong, "12", "12"},
      {FieldType::kLong, 2.6, "3"},
      {FieldType::kLong, "12x", {}},
      {FieldType::kShort, 40000, {}},
      {FieldType::kInt64, "9007199254740993", "9007199254740993"},
      {FieldType::kInt64, 1e30, {}},
      {FieldType::kBool, "TRUE", "1"},
      {FieldType::kFloat, double{0.1f}, "0.1"},
      {FieldType::kFloat, 1e300, {}},
      {FieldType::kText, 1.0 / 3, "0.3333333333333333"},
      {FieldType::kDate, "2015/7/20 8:30", "2015-07-20"},
      {FieldType::kDate, "2015-02-30", {}},
      {FieldType::kTime, "8:05:09.5", "08:05:09.500"},
      {FieldType::kTimeStamp, "2015-07-20 08:30", "2015-07-20 08:30:00"},
      {FieldType::kTimeStamp, "2015-07-20T08:30:00+08:00", "2015-07-20T08:30:00+08:00"},
  };
  for (const auto& [type, value, text] : kCases) {
    CRecord record({CFIELD_HEAD::Of("F", type)});
    // The field is named "F" and asked for as "f", so the lookup must ignore case. A refused value
    // must leave the fresh record's field without text.
    EXPECT_EQ(record.Set("f", value), text.has_value()) << TextOf(value);
    EXPECT_EQ(record.CvtFldToString(0), text) << TextOf(value);
  }
}

// A Chinese character takes two bytes in GBK, so three of them just fill the width of 6. With "a"
// in front the text needs 7 bytes, and a cut at 6 would split the last character, so 5 bytes are
// kept.
TEST(Record, CutsTextByGbkBytesBetweenCharacters) {
  CRecord record({CFIELD_HEAD::Text("F", 6)});
  record.Set(0, "球墨铸");
  EXPECT_EQ(record.CvtFldToString(0), "球墨铸");
  record.Set(0, "a球墨铸");
  EXPECT_EQ(record.CvtFldToString(0), "a球墨");
}

TEST(Structure, KeepsNamesApartAndIdsStable) {
  CATT_STRU structure{CFIELD_HEAD::Text("A", 4), CFIELD_HEAD::Text("B", 4)};
  EXPECT_FALSE(structure.AppendFld(CFIELD_HEAD::Text("a", 4)));
  EXPECT_FALSE(structure.AppendFld(CFIELD_HEAD::Of("C", FieldType{22})));

  // Ids are not handed out again: with A (id 1) gone, B keeps 2 and C gets 3. The two refused
  // appends above used up no id either.
  structure.fields.erase(structure.fields.begin());
  structure.AppendFld(CFIELD_HEAD::Text("C", 4));
  EXPECT_EQ(structure.fields[0].id, 2);
  EXPECT_EQ(structure.fields[1].id, 3);
  EXPECT_NE(structure, (CATT_STRU{CFIELD_HEAD::Text("B", 4), CFIELD_HEAD::Text("C", 5)}));
}

}  // namespace
}  // namespace lumbra
