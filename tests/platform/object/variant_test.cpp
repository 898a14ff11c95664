/*
 * Checks how a Variant converts to another type, compares with another and gives back a stored
 * address, then the edge cases of the text helpers. Conversions run through one table, where an
 * empty optional means that ConvertTo has to refuse. Equality minds the stored type as well as the
 * value, and the table relies on that to tell an I4 result from an Int one.
 */
#include "platform/object/variant.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/object/text.h"

namespace lumbra {
namespace {

using V = Variant;

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 9007199254740993 is 2^53 + 1,
// which a detour through double would lose. Before day 0 the time counts away from zero, so 06:00
// on day -1 is -1.25.
TEST(VariantTest, Conversions) {
  const struct {
    Variant from;
    VarType to;
    std::optional<Variant> expected;
  } kCases[] = {
      {V(), VT_I4, V::I4(0)},
      {V(), VT_BSTR, V::Text("")},
      {V::R8(2.5), VT_I4, V::I4(2)},
      {V::R8(3.5), VT_INT, V::Int(4)},
      {V::R8(1e19), VT_I8, std::nullopt},
      {V::R8(NAN), VT_I4, std::nullopt},
      {V::I4(40000), VT_I2, std::nullopt},
      {V::I4(-1), VT_UI4, std::nullopt},
      {V::Text(" 9007199254740993 "), VT_I8, V::I8(9007199254740993)},
      {V::Text("+1e+006"), VT_R8, V::R8(1e6)},
      {V::Text("12abc"), VT_I4, std::nullopt},
      {V::Text("nan"), VT_R8, std::nullopt},
      {V::Text("True"), VT_BOOL, V::Bool(true)},
      {V::Bool(true), VT_BSTR, V::Text("-1")},
      {V::R8(0.1 + 0.2), VT_BSTR, V::Text("0.3")},
      {V::R8(1e20), VT_BSTR, V::Text("1E+20")},
      {V::R4(0.1f), VT_BSTR, V::Text("0.1")},
      {V::R8(1e39), VT_R4, std::nullopt},
      {V::Date(45360.5), VT_BSTR, V::Text("2024-03-09 12:00:00")},
      {V::Text("1899/12/29 06:00"), VT_DATE, V::Date(-1.25)},
      {V::Text("2023-02-29"), VT_DATE, std::nullopt},
      {V::Null(), VT_BSTR, std::nullopt},
      {V::Missing(), VT_I4, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.from.ConvertTo(c.to), c.expected) << "case " << &c - kCases;
}

TEST(VariantTest, EqualityMindsTheType) {
  EXPECT_NE(V::I4(1), V::Int(1));
  // Bool(true) holds -1, so a Boolean made from 1 is a different value.
  EXPECT_NE(V::Bool(true), V::OfInteger(VT_BOOL, 1));
}

TEST(VariantTest, AnAddressComesBackOnlyAsWhatItIs) {
  double target = 0;
  const Variant address = V::Address(&target, VT_UI4);
  EXPECT_EQ(address.type(), VT_UI4);
  EXPECT_EQ(address.address<const double>(), &target);
  EXPECT_EQ(address.address<int>(), nullptr);
  EXPECT_FALSE(address.ToInt64());
  // An integer with the same bits does not count as an address.
  EXPECT_EQ(V::I8(reinterpret_cast<intptr_t>(&target)).address<double>(), nullptr);
}

TEST(TextTest, EdgesOfSplittingAndNumbers) {
  EXPECT_THAT(Split("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("", ','), testing::IsEmpty());
  EXPECT_EQ(ReplaceAll("a'b''", "'", "''"), "a''b''''");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(ToUpper("dn管径"), "DN管径");
  EXPECT_EQ(LeadingInteger(" -12abc"), -12);
  EXPECT_EQ(LeadingInteger("99999999999"), INT32_MAX);
  EXPECT_EQ(LeadingDouble("1.5,2"), 1.5);
  EXPECT_FALSE(ParseInteger("+-1"));
}

}  // namespace
}  // namespace lumbra
