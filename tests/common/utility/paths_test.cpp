#include "common/utility/paths.h"

#include <gmock/gmock.h>

#include <thread>

#include "common/utility/folders.h"
#include "common/utility/zip_archive.h"
#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

std::string InSite(std::string_view path) { return SiteFolder() / path; }

std::string MakeFile(std::string_view path, std::string_view content = "content") {
  EXPECT_TRUE(CTPrepareDirectoryForWrite(InSite(path), true));
  EXPECT_TRUE(ReplaceFile(InSite(path), content));
  return InSite(path);
}

TEST(Paths, TellsFilesFromFoldersThroughWildcards) {
  MakeFile("maps/a.xml");

  EXPECT_TRUE(CTIsFileExist(" " + InSite("maps\\*.XML ")));
  EXPECT_TRUE(CTIsDirectoryExist(InSite("m?ps\\")));
  EXPECT_FALSE(CTIsDirectoryExist(InSite("maps/*")));
  EXPECT_FALSE(CTIsFileExist(InSite("maps")));
  EXPECT_FALSE(CTIsFileExist("  "));
}

TEST(Paths, SearchListsFoldersOnlyWhenRecursive) {
  const std::string top = MakeFile("maps/a.xml");
  const std::string deep = MakeFile("maps/b.xml/c.xml");
  MakeFile("maps/d.txt");
  std::filesystem::create_directory_symlink(InSite("maps"), InSite("maps/loop"));

  std::vector<std::string> found;
  CTSearchDirectoryForFiles(InSite("maps\\"), &found, "*.xml", false);
  CTSearchDirectoryForFiles(InSite("maps"), &found, "*.xml", true);
  EXPECT_THAT(found, testing::ElementsAre(top, top, deep, InSite("maps/b.xml")));
}

TEST(Paths, CopiesTreesButNeverIntoThemselves) {
  const std::string file = MakeFile("from/sub/.hidden", "new");
  MakeFile("to/sub/.hidden", "old");

  EXPECT_TRUE(CTCopyPath(InSite("from\\"), InSite("to/")));
  EXPECT_EQ(ReadFile(InSite("to/sub/.hidden")), "new");

  EXPECT_TRUE(CTCopyPath(file, InSite("from/sub/../sub/.hidden")));
  EXPECT_EQ(ReadFile(file), "new");

  std::filesystem::create_directory_symlink(InSite("from"), InSite("from/sub/loop"));
  EXPECT_TRUE(CTCopyPath(InSite("from"), InSite("linked")));
  EXPECT_TRUE(std::filesystem::is_symlink(InSite("linked/sub/loop")));
  EXPECT_EQ(ReadFile(InSite("linked/sub/.hidden")), "new");

  EXPECT_FALSE(CTCopyPath(InSite("from"), InSite("from/sub/inner/deeper")));
  EXPECT_FALSE(IsFolder(InSite("from/sub/inner")));
  EXPECT_FALSE(CTCopyPath(InSite("missing"), InSite("to")));
  EXPECT_FALSE(CTCopyPath(file, ""));
}

TEST(Paths, ACopyWaitsForAFolderThatCouldNotBeMadeAtOnce) {
  const std::string file = MakeFile("from/a.db");
  const std::string blocker = MakeFile("busy");  // A file where the target's folder should be.
  std::jthread other_process([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
  });
  EXPECT_TRUE(CTCopyPath(file, InSite("busy/a.db")));
  other_process.join();
  EXPECT_EQ(ReadFile(InSite("busy/a.db")), "content");
}

TEST(Paths, CountsUpToAFreeName) {
  MakeFile("a (2).txt");
  MakeFile("b (2).t(x");
  const std::pair<const char*, const char*> cases[] = {
      {"a.txt", "a (3).txt"},         {"readme", "readme (2)"}, {"x(1)y.dat", "x(2)y.dat"},
      {"v(old).db", "v(old) (2).db"}, {"a.b(c)", "a (2).b(c)"}, {"n(99999999999)", "n(99999999999) (2)"},
      {"a.t(x", "a (2).t(x"},         {"b.t(x", "b (3).t(x"},
  };
  for (const auto& [taken, free] : cases) EXPECT_EQ(CTGetUniqueFileName(MakeFile(taken)), InSite(free));
  EXPECT_EQ(CTGetUniqueFileName(InSite("free.txt")), InSite("free.txt"));
}

TEST(Paths, ChecksNames) {
  EXPECT_TRUE(CTIsPathValid("maps\\新"));
  EXPECT_FALSE(CTIsFileNameValid("maps\\新"));
  EXPECT_TRUE(CTIsFileNameValid("...") && CTIsFileNameValid(".hidden"));
  for (const char* folder : {".", ".."}) EXPECT_FALSE(CTIsFileNameValid(folder)) << folder;
  for (const char* bad : {"", "C:\\maps", "a/b", "a*"}) EXPECT_FALSE(CTIsPathValid(bad)) << bad;
}

TEST(Folders, VariablesEndInASeparator) {
  std::string path;
  EXPECT_TRUE(CRResolveEnvVariable("$[ConfigRoot]目录系统\\a.xml", &path));
  EXPECT_EQ(path, SettingsFolder() / "目录系统/a.xml");
  EXPECT_EQ(CRResolveEnvVariable("$[MainRoot]x"), InSite("x"));
  EXPECT_FALSE(CRResolveEnvVariable("plain\\text", &path));
  EXPECT_EQ(path, "plain\\text");
}

TEST(ZipArchive, GivesBackItsEntriesAndNothingElse) {
  CQelZip zip;
  ASSERT_TRUE(zip.CreateZip(InSite("hdf.zip")));
  EXPECT_FALSE(zip.AddFile(InSite("missing"), "0.hdf"));
  ASSERT_TRUE(zip.AddFile(MakeFile("city.hdf", "pipes"), "1.hdf"));
  {
    CQelUnzip unzip;
    EXPECT_FALSE(unzip.OpenZip(InSite("city.hdf")));
    ASSERT_TRUE(unzip.OpenZip(InSite("hdf.zip")));
    EXPECT_TRUE(unzip.UnZipFile("1.hdf", InSite("out/copy.hdf")));
    EXPECT_FALSE(unzip.UnZipFile("0.hdf", InSite("out/none.hdf")));
    EXPECT_FALSE(unzip.UnZipFile("../../city.hdf", InSite("out/none.hdf")));
  }
  EXPECT_EQ(ReadFile(InSite("out/copy.hdf")), "pipes");
  EXPECT_TRUE(std::filesystem::is_empty(CRGetTempPath()));
}

}  // namespace
}  // namespace lumbra
