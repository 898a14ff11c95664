#include "common/utility/letter_case.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace {

TEST(LetterCase, EveryScriptWithCaseIsRaised) {
  const std::pair<const char*, const char*> cases[] = {
      {"roads", "ROADS"},
      {"élan", "ÉLAN"},
      {"Ωmega", "ΩMEGA"},
      {"ωμέγα", "ΩΜΈΓΑ"},
      {"москва", "МОСКВА"},
      {"管网", "管网"},
      {"ｗｉｄｅ", "ＷＩＤＥ"},
      {"\xff\xfe"
       "ab",
       "\xff\xfe"
       "AB"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(UnicodeUpper(text), upper) << text;
  EXPECT_TRUE(EqualsUnicodeNoCase("Élan", "élan") && !EqualsUnicodeNoCase("Elan", "élan"));
  EXPECT_FALSE(LessUnicodeNoCase()("élan", "ÉLAN") || LessUnicodeNoCase()("ÉLAN", "élan"));
}

}  // namespace
}  // namespace lumbra
