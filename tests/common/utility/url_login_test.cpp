#include "common/utility/url_login.h"

#include <gtest/gtest.h>

namespace lumbra {
namespace {

TEST(UrlLogin, OnlyTheServerPartLosesItsLoginUpToItsLastAt) {
  const std::pair<const char*, const char*> cases[] = {
      {"GDBP://ann:secret@Server/City/sfcls/Pipes", "GDBP://Server/City/sfcls/Pipes"},
      {"gdbp://ann:p@ss@Server/City/sfcls/Pipes", "gdbp://Server/City/sfcls/Pipes"},
      {"GDBP://Server/City/sfcls/Pipes@2", "GDBP://Server/City/sfcls/Pipes@2"},
      {"GDBP://ann@Server/City/sfcls/a@b", "GDBP://Server/City/sfcls/a@b"},
      {"GDBP://Server", "GDBP://Server"},
      {"pipes@2020.wt", "pipes@2020.wt"},
      {"file://ann@Server/pipes.wt", "file://ann@Server/pipes.wt"},
  };
  for (const auto& [url, kept] : cases) EXPECT_EQ(UrlWithoutLogin(url), kept) << url;
}

}  // namespace
}  // namespace lumbra
