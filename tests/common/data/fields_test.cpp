#include <gtest/gtest.h>

#include "common/data/fields/field_extension.h"
#include "common/data/fields/record_map.h"
#include "common/data/fields/system_field.h"
#include "common/data/fields/time_stamp.h"
#include "platform/os/clock.h"

namespace lumbra {
namespace {

constexpr double kJuly20Of2015 = 42205;

TEST(TimeStamp, ConvertsAndFillsOnlyWhatIsBlank) {
  EXPECT_EQ(CQelTimeStamp().ToDateField(), DATEstruct{});
  EXPECT_EQ(CQelTimeStamp().ToTimeField(), TIMEstruct{});
  for (const CQelTimeStamp& blank :
       {CQelTimeStamp(DATEstruct{}), CQelTimeStamp(TIMEstruct{}), CQelTimeStamp::FromAutomationDate(1e300)}) {
    EXPECT_TRUE(blank == CQelTimeStamp::Blank());
  }
  EXPECT_EQ(CQelTimeStamp(CQelTimeStamp::Blank()).ToTimeField().second, -1.0) << "the null time, not 65535 seconds";

  const CQelTimeStamp day(DATEstruct{2015, 7, 20});
  EXPECT_EQ(day.ToAutomationDate(), kJuly20Of2015);
  EXPECT_TRUE(CQelTimeStamp::FromTime(day.ToTime()) == day);

  const CivilTime filled = CQelTimeStamp(TIMEstruct{8, 30, 12.5}).ToCivilTime();
  EXPECT_NEAR(filled.year, LocalNow().year, 1);
  EXPECT_EQ(filled, (CivilTime{filled.year, filled.month, filled.day, 8, 30, 12, 500}));
}

TEST(SystemField, TakesItsSizesAndDefaultFromItsType) {
  const struct {
    FieldType type;
    int16_t length;
    std::tuple<int, int, int> sizes;
    FieldValue default_value;
  } cases[] = {{FieldType::kText, 40, {41, 40, 0}, ""},  {FieldType::kBinary, 100, {100, 5, 0}, {}},
               {FieldType::kDouble, 0, {8, 15, 2}, 0.0}, {FieldType::kLong, 6, {4, 6, 0}, 0},
               {FieldType::kNumber, 0, {22, 15, 2}, {}}, {FieldType::kDate, 0, {4, 10, 0}, "1899-12-30"}};

  for (const auto& c : cases) {
    CATT_STRU structure;
    ASSERT_EQ(CSAddSystemField(&structure, "F", c.type, "别名", c.length, 2), 0);
    const CFIELD_HEAD& head = structure.fields[0];
    EXPECT_EQ(std::tuple(head.length, head.width, head.decimals), c.sizes);
    EXPECT_EQ(head.extension->default_value, c.default_value);
  }
}

TEST(SystemField, IsAddedOnceUnderItsCutName) {
  CATT_STRU structure;
  for (const FieldType type : {FieldType::kLong, FieldType::kText}) {
    EXPECT_EQ(CSAddSystemField(&structure, "一二三四五六七八九十", type), 0);
  }
  EXPECT_EQ(CSAddSystemField(&structure, "G", FieldType{22}), -1);
  EXPECT_EQ(CSAddSystemField(&structure, "", FieldType::kLong), -1);
  ASSERT_EQ(structure.FieldCount(), 1);
  EXPECT_EQ(structure.fields[0].name, "一二三四五六七八九");
}

TEST(FieldExtension, ValuesOfEveryTypeComeBack) {
  const std::pair<FieldType, Variant> cases[] = {
      {FieldType::kText, Variant::Text("铸铁")},
      {FieldType::kByte, Variant::I1(-56)},
      {FieldType::kBool, Variant::Bool(true)},
      {FieldType::kShort, Variant::I2(-3)},
      {FieldType::kLong, Variant::I4(70000)},
      {FieldType::kInt64, Variant::I8(INT64_MAX)},
      {FieldType::kFloat, Variant::R4(0.1f)},
      {FieldType::kDouble, Variant::R8(0.1)},
      {FieldType::kNumber, Variant::R8(2.5)},
      {FieldType::kDate, Variant::R8(kJuly20Of2015)},
      {FieldType::kTimeStamp, Variant::R8(kJuly20Of2015 + 0.5)},
      {FieldType::kBinary, Variant::Bytes(std::string_view("a\0b", 3))},
  };

  for (const auto& [type, value] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    CATT_STRU structure{CFIELD_HEAD::Of("F", type)};
    RecordBuffer values(1);
    Variant read;
    bool is_null = false;

    const bool extends = type != FieldType::kNumber && type != FieldType::kBinary;
    EXPECT_EQ(CSSetFieldExtValue(&structure, "F", ExtValue::kDefault, value), extends);
    EXPECT_TRUE(CSGetRecordFieldValue(&structure, &values, 0, &read, &is_null) && is_null);
    EXPECT_EQ(read == value, extends);

    CSSetFieldExtValue(&structure, "F", ExtValue::kDefault, Variant::Null());
    EXPECT_FALSE(CSGetFieldExtValue(&structure, "F", ExtValue::kDefault, &read));
    ASSERT_TRUE(CSSetRecordFieldValue(&structure, &values, "F", value));
    EXPECT_TRUE(CSGetRecordFieldValue(&structure, &values, "F", &read, &is_null) && !is_null);
    EXPECT_TRUE(read == value);
  }
}

TEST(FieldExtension, IsMadeOnlyWhenNeededAndRefusesWhatDoesNotFit) {
  CATT_STRU structure{CFIELD_HEAD::Of("N", FieldType::kShort), CFIELD_HEAD::Text("T", 4)};
  EXPECT_TRUE(CSSetFieldExtHead(&structure, 0, true) && CSSetFieldExtDomain(&structure, 0, 0));
  EXPECT_FALSE(structure.fields[0].extension);
  EXPECT_TRUE(CSSetFieldExtHead(&structure, 0, false) && CSSetFieldExtDomain(&structure, 0, 5));
  EXPECT_FALSE(CSGetFieldExtHead(&structure, "N"));
  EXPECT_EQ(CSGetFieldExtDomain(&structure, "N"), 5);

  Variant read;
  EXPECT_FALSE(CSSetFieldExtValue(&structure, 0, ExtValue::kMaximum, Variant::I4(70000)));
  EXPECT_FALSE(CSSetFieldExtValue(&structure, 2, ExtValue::kMaximum, Variant::I4(1)));
  EXPECT_TRUE(CSSetFieldExtValue(&structure, 0, ExtValue::kMaximum, Variant::Text("12")));
  structure.fields[0].type = FieldType::kLong;
  EXPECT_FALSE(CSGetFieldExtValue(&structure, 0, ExtValue::kMaximum, &read));
  EXPECT_TRUE(read == Variant::I4(0));

  CSSetFieldExtValue(&structure, 1, ExtValue::kDefault, Variant::Text(std::string(600, 'a')));
  EXPECT_TRUE(CSGetFieldExtValue(&structure, 1, ExtValue::kDefault, &read) && read.text().size() == 511);
}

TEST(RecordMap, PairsFieldsByNameOrByMap) {
  CATT_STRU source{CFIELD_HEAD::Of("A", FieldType::kLong), CFIELD_HEAD::Text("B", 20),
                   CFIELD_HEAD::Of("C", FieldType::kLong), CFIELD_HEAD::Text("D", 20)};
  source.fields[0].flags = 3;
  source.fields[1].flags = 1;
  CATT_STRU destination{CFIELD_HEAD::Of("B", FieldType::kLong), CFIELD_HEAD::Of("A", FieldType::kLong),
                        CFIELD_HEAD::Text("C", 8), CFIELD_HEAD::Text("D", 3)};
  CSSetFieldExtValue(&destination, "C", ExtValue::kDefault, Variant::Text("-"));

  const std::tuple<const char*, uint16_t, RecordBuffer> cases[] = {
      {"", 0, {22, 1, {}, "铸"}},        {"", 3, {22, {}, {}, "铸"}},   {"A:D|B|D:None", 0, {{}, {}, "-", "1"}},
      {"B:A|A:A", 0, {{}, 22, "-", {}}}, {"D:A", 0, {{}, {}, "-", {}}},
  };
  CRecord copy(destination, {9, 9, "x", "x"});
  for (const auto& [field_map, skip_mask, expected] : cases) {
    EXPECT_TRUE(CQelRecordCopyer(source, destination, field_map, skip_mask)
                    .Copy(CRecord(source, {1, "22", {}, "铸铁"}), &copy));
    EXPECT_EQ(*copy.GetAttPtr(), expected) << field_map;
  }
}

}  // namespace
}  // namespace lumbra
