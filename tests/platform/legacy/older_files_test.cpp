/*
 * Checks feature classes opened directly over files of the older format. OlderFiles provides the
 * files, OpenFile opens them by URL, and edits stay in a shared memory copy until CommitFile
 * writes them. CountIn tells what the file holds, so the tests can compare it with what the open
 * classes show. The rest covers how a file's type is found and that damaged content is refused.
 */
#include "tests/support/older_files.h"

#include "platform/geodb/error.h"
#include "platform/geodb/servers/url.h"
#include "platform/legacy/class_backup.h"
#include "platform/legacy/envelope.h"
#include "platform/legacy/open_file.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

// Gives null when the class cannot be opened, which several tests expect. The part chooses among
// the geometries of a region file.
template <class Class = CSFeatureCls>
std::unique_ptr<Class> OpenFile(const fs::path& file, int16_t part = 0, bool create = false) {
  CParseURL2XCls parser;
  EXPECT_TRUE(parser.Parser(UrlOfFile(file)));
  return parser.OpenByURL<Class>(part, create);
}

class OlderFilesTest : public testing::Test {
 protected:
  // Must stay ahead of files_, which is built from it.
  SampleDatabase data_;
  OlderFiles files_{data_};
};

TEST_F(OlderFilesTest, ClassesOverOneFileShareItsEditsUntilTheyAreCommittedOrDropped) {
  {
    const auto points = OpenFile(files_.points);
    // Another spelling of the same path, which has to lead to the same shared content.
    const auto again = OpenFile(files_.folder / "." / "valves.wt");
    const auto texts = OpenFile<CAnnotationCls>(files_.points);
    EXPECT_GT(points->GetClassTag(), 0);
    EXPECT_EQ(points->GetClassTag(), texts->GetClassTag());
    EXPECT_FALSE(HasUnsavedChanges(texts.get()));

    // The deletion shows at once through the other classes, even as unsaved changes of the
    // annotations, while the file still counts 3.
    ASSERT_TRUE(points->att_Del(2));
    EXPECT_EQ(again->GetObjCount(), 2);
    EXPECT_TRUE(HasUnsavedChanges(texts.get()));
    EXPECT_EQ(OlderFiles::CountIn(files_.points), 3);

    EXPECT_TRUE(texts->CommitFile());
    EXPECT_FALSE(HasUnsavedChanges(points.get()));
    // Never committed, so it must vanish when the last class over the file closes at the end of
    // this block. The next opening finds both texts again.
    ASSERT_TRUE(texts->Clear());
  }

  EXPECT_EQ(OpenFile<CAnnotationCls>(files_.points)->GetObjCount(), 2);
  const auto points = OpenFile(files_.points);
  // Object 3 keeps its id after the commit, although 2 before it is gone.
  EXPECT_TRUE(points->ReadFeature(3) && !points->ReadFeature(2));

  ASSERT_TRUE(LegacyContent::Of(data_.valves)->Write(files_.points));
  // Sets a time that is far from the present, so that the replacement can be noticed even if it
  // was written within the same clock tick. An older time has to count as a change too.
  fs::last_write_time(files_.points, {});
  EXPECT_EQ(OpenFile(files_.points)->GetObjCount(), 3) << "a file that was replaced is read again";
}

TEST_F(OlderFilesTest, AFailedCommitKeepsTheEdits) {
  const auto lines = OpenFile(files_.lines);
  ASSERT_TRUE(lines->att_Del(1));
  // With the folder moved away the commit has nowhere to write. The edit must stay in memory, so
  // that a second attempt takes the file from 4 lines to 3.
  fs::rename(files_.folder, SiteFolder() / "away");
  EXPECT_FALSE(lines->CommitFile());

  fs::rename(SiteFolder() / "away", files_.folder);
  EXPECT_EQ(OlderFiles::CountIn(files_.lines), 4);
  EXPECT_TRUE(lines->CommitFile());
  EXPECT_EQ(OlderFiles::CountIn(files_.lines), 3);
}

// The lines and nodes are derived from the regions. Deleting region 2 shrinks the range of the
// lines from 100 to 40, and a commit through the nodes is accepted although the lines refuse edits
// of their own.
TEST_F(OlderFilesTest, TheLinesAndNodesOfARegionFileFollowItsRegionsAndRefuseEdits) {
  const auto regions = OpenFile(files_.regions, SimpleGeometry::kRegion);
  const auto lines = OpenFile(files_.regions, SimpleGeometry::kLine);
  const auto nodes = OpenFile(files_.regions, SimpleGeometry::kPoint);
  D_RECT range;
  EXPECT_TRUE(lines->GetRange(&range));
  EXPECT_EQ(range, (D_RECT{0, 0, 100, 100}));
  EXPECT_EQ(nodes->GetObjCount(), 2);
  EXPECT_FALSE(lines->att_Del(1));

  ASSERT_TRUE(regions->att_Del(2) && nodes->CommitFile());
  EXPECT_TRUE(lines->GetRange(&range));
  EXPECT_EQ(range, (D_RECT{0, 0, 40, 40}));
}

TEST_F(OlderFilesTest, TheContentTellsTheTypeAndTheNameThatOfAFileToBeCreated) {
  fs::copy(files_.regions, files_.folder / "misnamed.wl");
  // The copy under a line file's name is still told as a region file (103). new.WL does not exist,
  // so its ending decides in either case, and an unknown ending gives 0 without failing the
  // parser.
  for (const auto& [name, type] : {std::pair{"valves.wt", 101}, {"misnamed.wl", 103}, {"new.WL", 102}, {"a.txt", 0}}) {
    CParseURL2XCls parser;
    ASSERT_TRUE(parser.Parser("file:///" + (files_.folder / name).string()));
    EXPECT_EQ(parser.GetDataType(), type) << name;
  }

  EXPECT_FALSE(OpenFile(files_.folder / "new.wl"));
  EXPECT_FALSE(OpenFile<CAnnotationCls>(files_.lines));
  // The create flag must not empty a file that exists.
  EXPECT_EQ(OpenFile(files_.lines, 0, true)->GetObjCount(), 4);

  const auto created = OpenFile(files_.folder / "new.wl", 0, true);
  CRecord record;
  // Appended without a record, so the layer has to come from a default.
  ASSERT_TRUE(created->att_Get(created->line_Append(CVarLine({{0, 0}, {1, 1}}), nullptr, nullptr), &record));
  EXPECT_EQ(record.CvtFldToString("mpLayer"), "0");
}

TEST_F(OlderFilesTest, DamageIsAnErrorWhereverItLies) {
  const std::string whole = *ReadFile(files_.points);
  // Tries a cut and a single flipped bit at every 97th byte, beginning with an empty file. The
  // create flag is set, so a damaged file must not be taken for a missing one and replaced.
  for (size_t at = 0; at < whole.size(); at += 97) {
    std::string flipped = whole;
    flipped[at] ^= 0x40;
    for (const std::string& damaged : {whole.substr(0, at), flipped}) {
      ASSERT_TRUE(ReplaceFile(files_.points, damaged));
      EXPECT_FALSE(OpenFile(files_.points, 0, true)) << at;
    }
  }
  EXPECT_EQ(LastGeodbError().code, GeodbError::Code::kDamaged);
  EXPECT_FALSE(Restore(files_.lines));

  // Behind a checksum that fits.
  const ClassImage sound = *TakeImage(data_.blocks);
  // Shortens the object data while the rest of the image stays as it was, so the reader has to
  // notice the end by itself.
  for (size_t size = 1; size < sound.objects.size() / 2; size += 7) {
    ClassImage cut = sound;
    cut.objects.resize(size);
    EXPECT_FALSE(CreateFromImage(cut, &data_.database, "Cut")) << size;
  }
  // None of the failed attempts may leave a half-made class behind.
  EXPECT_EQ(data_.database.xcls_IsExist(sound.kind, "Cut"), 0);
  // The envelope is well formed but announces lines around the image of the blocks class, so it
  // has to be refused by its content.
  ASSERT_TRUE(legacy::WriteEnvelope(files_.lines, "LB6X", ToBytes(LegacyFileType::kLine, uint32_t{1}, sound)));
  EXPECT_FALSE(OpenFile(files_.lines));
}

}  // namespace
}  // namespace lumbra
