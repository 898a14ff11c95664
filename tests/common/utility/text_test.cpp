#include <gmock/gmock.h>

#include "common/utility/guid_text.h"
#include "common/utility/strings.h"
#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

using Texts = std::vector<std::string>;
using testing::ElementsAre;
using testing::Pair;

TEST(Strings, SplitsAtWholeSeparators) {
  const struct {
    const char* text;
    const char* separator;
    bool keep_empty;
    Texts pieces;
  } cases[] = {
      {"a,,b", ",", true, {"a", "", "b"}},
      {"a,,b", ",", false, {"a", "b"}},
      {" a , b ", ",", false, {"a ", "b"}},
      {"a,", ",", true, {"a", ""}},
      {",,,", ",", false, {}},
      {",,,", ",", true, {"", "", "", ""}},
      {"", ",", true, {}},
      {"abc", "", false, {"abc"}},
      {"a||b|c", "||", false, {"a", "b|c"}},
  };
  for (const auto& [text, separator, keep_empty, expected] : cases) {
    Texts pieces = {"stale"};
    EXPECT_EQ(CTSplitString(text, separator, &pieces, keep_empty), !expected.empty()) << text;
    EXPECT_EQ(pieces, expected) << text;
  }

  std::list<std::string> reversed;
  CTSplitString("a,b,c", ",", &reversed, true, false);
  EXPECT_THAT(reversed, ElementsAre("c", "b", "a"));
}

TEST(Strings, JoinsByIndex) {
  const auto joined = [](const Texts& items, std::string_view separator, bool reverse, bool keep_empty) {
    std::string text = "stale";
    CTUnionString(items, separator, &text, reverse, keep_empty);
    return text;
  };
  EXPECT_EQ(joined({"a", "", "b"}, ",", false, false), "a,b");
  EXPECT_EQ(joined({"a", "b", ""}, ",", false, false), "a,b,");
  EXPECT_EQ(joined({"a", "", "b"}, ",", true, true), "b,,a");
  EXPECT_EQ(joined({"a", "b"}, "", false, false), std::string("a\0b\0", 4));
}

TEST(Strings, ReadsAndWritesKeyValueTexts) {
  std::map<std::string, std::string> entries;
  ASSERT_TRUE(CTSplitMapString("red:0;red:1:extra; blue:2;;green", &entries));
  EXPECT_THAT(entries, ElementsAre(Pair("blue", "2"), Pair("green", ""), Pair("red", "1")));

  std::string text;
  ASSERT_TRUE(CTUnionMapString(entries, &text, "&", "="));
  EXPECT_EQ(text, "blue=2&green=&red=1");

  EXPECT_FALSE(CTSplitMapString(";;", &entries));
  EXPECT_FALSE(CTUnionMapString(entries, &text));
}

TEST(Strings, TakesPartsAndTrimsFractions) {
  EXPECT_EQ(CTGetStringPart("a|b|c", "|", false), "a");
  EXPECT_EQ(CTGetStringPart("a|b|c", "|", true), "c");
  EXPECT_EQ(CTGetStringPart("|a", "|", false), "|a");
  EXPECT_EQ(CTGetStringPart("a|", "|", true), "a|");
  std::string part = "old";
  EXPECT_TRUE(CTGetStringPart("a||b", "||", &part, true));
  EXPECT_EQ(part, "b");

  for (const auto& [number, trimmed] : {std::pair{"1.500", "1.5"}, {"20.000", "20"}, {"100", "100"}, {".000", ""}}) {
    EXPECT_EQ(CTTrimDecimal(number), trimmed);
  }
  for (const auto& [number, text] : {std::pair{1.5, "1.5"}, {-0.0000001, "0"}, {2.0000004, "2"}, {-12.25, "-12.25"}}) {
    EXPECT_EQ(DecimalText(number), text);
  }
  EXPECT_EQ(CTFormatString("%s=%.2f%5000s", "管径", 1.5, "").size(), 5011u);
}

TEST(GuidText, ReadsLooseDigitsAndProgIds) {
  constexpr Guid kGuid = "12345678-1234-1234-1234-123456789ABC"_guid;
  const Module module{{kGuid, nullptr, "Test.Thing.1", ".Thing"}};

  for (const char* text :
       {"12345678123412341234123456789abc", "{12345678_1234_1234_1234_123456789ABC}ff", "test.thing.1"}) {
    EXPECT_EQ(CTConvertStringToGuid(text), kGuid) << text;
  }
  for (const char* text : {"", "x", ".Thing", "No.Such", "12345678-1234-1234-1234-123456789AB"}) {
    Guid guid = kGuid;
    EXPECT_FALSE(CTConvertStringToGuid(text, &guid)) << text;
    EXPECT_TRUE(guid.IsNull());
  }
}

}  // namespace
}  // namespace lumbra
