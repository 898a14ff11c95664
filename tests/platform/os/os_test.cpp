/*
 * Exercises the services between the program and the operating system: text encodings, file
 * replacement, XML, settings, zip archives, timers, credentials and progress. The file tests work
 * on real files in the site and temporary folders and check what is left behind after a failure as
 * closely as the result itself. Time comes from a ManualClock, so the timer test moves it by hand
 * and never waits.
 */
#include <gmock/gmock.h>

#include "platform/os/credentials.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/progress.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "platform/os/zip.h"
#include "tests/support/manual_clock.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(EncodingTest, ConvertsCutsAndSurvivesBadInput) {
  // The emoji has no GBK code and \xFF is no UTF-8, so each becomes one question mark.
  EXPECT_EQ(ToGbk("a管😀\xFF"), "a\xB9\xDC??");
  EXPECT_EQ(FromGbk("a\xB9\xDC\xBE"), "a管?");
  // In GBK the text takes 1 + 2 + 2 bytes. A limit of 4 would split the last character, so it is
  // dropped whole.
  EXPECT_EQ(CutToGbkSize("a管径", 4), "a管");
  EXPECT_EQ(CutToGbkSize("a管径", 5), "a管径");
  EXPECT_EQ(ToUtf16("管😀"), u"管😀");
  EXPECT_EQ(ToUtf32("管😀\xFF"), U"管😀?");
  // 0xD800 is half of a surrogate pair; without its partner it is replaced and the text after it
  // survives.
  EXPECT_EQ(FromUtf16(std::u16string{0xD800, u'x'}), "?x");

  // 3000 characters are 9000 bytes in UTF-8 and 6000 in GBK, so a character lost where two buffers
  // meet would show.
  const std::string longer_than_a_buffer = FromUtf16(std::u16string(3000, u'管'));
  EXPECT_EQ(FromGbk(ToGbk(longer_than_a_buffer)), longer_than_a_buffer);
  EXPECT_EQ(GbkSize(longer_than_a_buffer), 6000u);
}

TEST(FilesTest, ReplacingKeepsLinksAndPermissionsAndLeavesNothingBehind) {
  const fs::path file = SiteFolder() / "file";
  ASSERT_TRUE(ReplaceFile(file, "old"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(file, SiteFolder() / "link");

  // Writing through the link has to change the file it points to; the link stays a link and the
  // file keeps its owner-only permissions.
  EXPECT_TRUE(ReplaceFile(SiteFolder() / "link", "new"));
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(ReplaceFile(ProjectFolder(), "a folder"));
  EXPECT_FALSE(ReplaceFile(SiteFolder() / "absent/file", ""));
  // The file, the link and the settings folder. A temporary file left by one of the two refused
  // calls would be a fourth entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(SiteFolder()), {}), 3);
}

TEST(FilesTest, ACopyThatBreaksOffLeavesTheOldFile) {
  const std::filesystem::path source = TemporaryFolder() / "source";
  const std::filesystem::path target = TemporaryFolder() / "target";
  const std::string several_pieces(200'000, 'x');
  ASSERT_TRUE(ReplaceFile(source, several_pieces) && ReplaceFile(target, "old"));

  // Address 0 of the process is not mapped, so the copy fails after the source was opened, when
  // writing a new file may already have begun.
  EXPECT_FALSE(ReplaceFileByCopy(target, "/proc/self/mem")) << "it opens, and fails at the first read";
  EXPECT_EQ(ReadFile(target), "old");

  EXPECT_TRUE(ReplaceFileByCopy(target, source));
  EXPECT_TRUE(ReadFile(target) == several_pieces);
}

TEST(FilesTest, Wildcards) {
  // Case does not matter, a question mark stands for one character and not one byte, and "*.*"
  // also takes names without a dot. For "aab" the star must first try nothing, then give way and
  // swallow an "a".
  const std::tuple<const char*, const char*, bool> kCases[] = {{"OXL_a.so", "oxl_*.SO", true},
                                                               {"OXL_a.so.1", "OXL_*.so", false},
                                                               {"管线", "?线", true},
                                                               {"管线", "???", false},
                                                               {"README", "*.*", true},
                                                               {"aab", "*ab", true},
                                                               {"", "*", true},
                                                               {"a", "", false}};
  for (const auto& [name, pattern, expected] : kCases) EXPECT_EQ(MatchesWildcard(name, pattern), expected) << pattern;
}

TEST(SiteTest, OnlyPathsInsideBecomeRelative) {
  EXPECT_EQ(SiteRelativePath(ProjectFolder() / "a"), "settings/目录系统/a");
  // A path that leaves the site folder comes back absolute, with the ".." resolved.
  EXPECT_EQ(SiteRelativePath(SiteFolder() / "../b"), SiteFolder().parent_path() / "b");
}

TEST(XmlTest, TextAndChildrenSurviveBothEncodings) {
  for (const bool gb2312 : {false, true}) {
    CXMLDocment written, read;
    CXMLNode root = written.CreateRoot("管网");
    root.AppendChild("Blank", " ");
    // A parser turns a plain CR LF into LF and a plain line break in an attribute into a space, so
    // both survive only if they are written as character references.
    root.SetText(" a<&\r\n管 ");
    root.SetAttribute("T", "\"8\"\n");
    EXPECT_FALSE(root.AppendChild("1 bad"));
    ASSERT_TRUE(written.Save(SiteFolder() / "a.xml", {.gb2312 = gb2312}));
    // The GBK bytes of the Chinese names are not valid UTF-8, which shows that the option reached
    // the file.
    EXPECT_EQ(IsUtf8(*ReadFile(SiteFolder() / "a.xml")), !gb2312);

    ASSERT_TRUE(read.Open(SiteFolder() / "a.xml"));
    EXPECT_EQ(read.Root().Name(), "管网");
    EXPECT_EQ(read.Root().Text(), " a<&\r\n管 ");
    EXPECT_EQ(read.Root().Attribute("T"), "\"8\"\n");
    EXPECT_EQ(read.Root().Child("Blank").Text(), " ");
  }
}

TEST(XmlTest, AMissingFileIsEmptyAndBadTextIsRefused) {
  CXMLDocment document;
  EXPECT_TRUE(document.Open(SiteFolder() / "absent.xml"));
  EXPECT_FALSE(document.Root());

  std::string deep;
  // This text is well formed; it is refused for its depth alone.
  for (int level = 0; level < 1000; ++level) deep = "<a>" + deep + "</a>";
  for (const std::string& bad : {std::string("<a><b></a>"), std::string("text"), deep}) {
    // One expectation for three conditions: parsing fails, no root remains, and there is an error
    // message.
    EXPECT_FALSE(document.Parse(bad) || document.Root() || document.error().empty());
  }
}

TEST(SettingsTest, KeysAreKeptInAFileThatIsNeverOverwrittenWhenDamaged) {
  EXPECT_TRUE(WriteSetting("Layers\\Group", "Name", "组"));
  // The other spelling of "Layers" has to land in the same key, or the list of subkeys below would
  // lack "Image".
  EXPECT_TRUE(WriteSetting("layers\\Image", "", "default"));
  EXPECT_EQ(ReadSetting("LAYERS\\group", "name"), "组");
  EXPECT_THAT(SettingSubkeys("Layers"), ElementsAre("Group", "Image"));
  EXPECT_TRUE(RemoveSettingKey("Layers\\Group"));
  EXPECT_FALSE(ReadSetting("Layers\\Group", "Name"));

  // The root is never closed, so the file cannot be read. Writing must then fail, as starting
  // afresh would wipe out the other settings.
  ReplaceFile(SettingsFolder() / "registry.xml", "<Registry>");
  EXPECT_FALSE(WriteSetting("Layers", "Name", "x"));
  EXPECT_EQ(ReadFile(SettingsFolder() / "registry.xml"), "<Registry>");
}

TEST(ZipTest, UnpacksOnlyWhatStaysInsideAndWithinTheLimit) {
  const fs::path file = SiteFolder() / "file", archive = SiteFolder() / "a.zip", out = SiteFolder() / "out/inner";
  ReplaceFile(file, std::string(1000, 'x'));
  for (const char* hostile : {"../escape", "a\\..\\..\\escape", "/escape"}) {
    // The harmless entry comes first, so unpacking entry by entry would already have created the
    // folder before reaching the bad name.
    ASSERT_TRUE(WriteZip(archive, {{"fine", file}, {hostile, file}}));
    EXPECT_FALSE(UnpackZip(archive, out)) << hostile;
  }

  ASSERT_TRUE(WriteZip(archive, {{"1.hdf", file}, {"图/2.hdf", file}}));
  // The failed write must leave the earlier archive in place, since it is unpacked below.
  EXPECT_FALSE(WriteZip(archive, {{"absent", SiteFolder() / "absent"}}));
  // The two entries hold 2000 bytes together, one more than this limit.
  EXPECT_FALSE(UnpackZip(archive, out, 1999));
  EXPECT_FALSE(UnpackZip(file, out));
  EXPECT_FALSE(fs::exists(out.parent_path()));

  EXPECT_TRUE(UnpackZip(archive, out, 2000));
  EXPECT_EQ(ReadFile(out / "图/2.hdf"), ReadFile(file));
}

TEST(TimerTest, RepeatsRestartsAndMayDestroyItself) {
  ManualClock clock;
  int ticks = 0;
  std::optional<Timer> timer;
  timer.emplace([&] {
    // The callback destroys the timer that is calling it, so it touches nothing afterwards.
    if (++ticks == 3) timer.reset();
  });

  timer->Start(500ms);
  clock.Advance(499ms);
  // Starting again drops the 499 ms already waited; otherwise the next advance would tick.
  timer->Start(500ms);
  clock.Advance(499ms);
  EXPECT_EQ(ticks, 0);
  // Ten seconds have room for 20 ticks; the reset at the third ends them.
  clock.Advance(10s);
  EXPECT_EQ(ticks, 3);
}

TEST(CredentialsTest, WithoutAServiceTheyStayInMemory) {
  StoreCredential("plant", {"anna", "s3cret"});
  EXPECT_EQ(FindCredential("plant"), (Credential{"anna", "s3cret"}));
  EXPECT_TRUE(fs::is_empty(SiteFolder()));
  EraseCredential("plant");
  EXPECT_FALSE(FindCredential("plant"));
}

TEST(ProgressTest, TheViewCanStopTheWork) {
  struct StopHalfway : ProgressView {
    bool Show(int64_t done, int64_t total) override { return done < total / 2; }
  };
  const auto view = StartProgressView.Replace([](std::string_view) { return std::make_unique<StopHalfway>(); });

  Progress progress("copy", 10000);
  int steps = 0;
  while (steps < 10000 && progress.Step()) ++steps;
  // The margin allows for a view that is not asked at every step.
  EXPECT_NEAR(steps, 5000, 100);
}

}  // namespace
}  // namespace lumbra
