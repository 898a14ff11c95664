/*
 * Tests storages and streams kept in a compound file: that a tree comes back unchanged after a
 * commit, that the file on disk changes at no other time, and that broken files and failed writes
 * are reported. A fixture writes a small sample tree, and Describe turns a tree into one text so
 * that whole trees can be compared. The gsf command line tool serves as an independent reader and
 * writer of the format.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/storage/storage.h"
#include "tests/support/command.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr Guid kClass = "2D6316C7-D25B-4CDA-8EEC-EB3A7A3CBA9A"_guid;

/// The whole tree as one text.
std::string Describe(IStorage& storage) {
  std::string text = storage.Stat().class_id.ToString() + std::to_string(storage.Stat().state_bits);
  for (const STATSTG& element : storage.EnumElements()) {
    Ref<IStorage> child;
    // An element that does not open as a storage is taken for a stream, and its content is printed
    // instead of its children.
    const bool nested = storage.OpenStorage(element.name, &child) == S_OK;
    text +=
        element.name + "(" + (nested ? Describe(*child) : BytesOf(*OpenOrCreateStream(storage, element.name))) + ")";
  }
  return text;
}

class CompoundFileTest : public testing::Test {
 protected:
  // The format keeps streams below 4096 bytes in a separate area of small sectors. With 5, 0 and
  // 5000 bytes the sample covers both areas and the empty stream.
  void SetUp() override {
    Ref<IStorage> group, empty;
    root_->SetClass(kClass);
    root_->CreateStorage("图层", &group);
    group->SetClass(kClass);
    // The second argument is a mask: of 0x1F only 0x0F is taken over, which a later test reads
    // back.
    group->SetStateBits(0x1F, 0x0F);
    group->CreateStorage("Empty", &empty);
    OpenOrCreateStream(*group, "Small")->Write("pipes");
    OpenOrCreateStream(*root_, "Nothing");
    OpenOrCreateStream(*root_, "Large")->Write(std::string(5000, 'x'));
    ASSERT_EQ(root_->Commit(), S_OK);
  }

  fs::path file_ = SiteFolder() / "sample.map";
  // Initialized from file_, so it has to be declared after it.
  Ref<IStorage> root_ = CreateCompoundFile(file_);
};

TEST_F(CompoundFileTest, ComesBackWholeAndChangesOnlyOnCommit) {
  const auto written = ReadFile(file_);
  // Opening must manage without the right to write.
  fs::permissions(file_, fs::perms::owner_read);

  Ref<IStorage> opened, group;
  ASSERT_EQ(OpenCompoundFile(file_, &opened), S_OK);
  EXPECT_EQ(Describe(*opened), Describe(*root_));
  ASSERT_EQ(opened->OpenStorage("图层", &group), S_OK);
  EXPECT_EQ(group->Stat().state_bits, 0x0Fu);

  EXPECT_EQ(group->DestroyElement("SMALL"), S_OK);
  // Committing an inner storage does not reach the disk; that takes a commit of the root.
  EXPECT_EQ(group->Commit(), S_OK);
  EXPECT_EQ(ReadFile(file_), written);
}

TEST_F(CompoundFileTest, NamesCopiesAndPositions) {
  Ref<IStream> stream;
  // Names may have 31 characters, so 32 is one too many.
  EXPECT_EQ(root_->CreateStream(std::string(32, 'n'), &stream), STG_E_INVALIDNAME);
  EXPECT_EQ(root_->OpenStream("图层", &stream), STG_E_FILENOTFOUND);

  const std::string before = Describe(*root_);
  const auto copy = CreateMemoryStorage();
  ASSERT_EQ(root_->CopyTo(copy.get()), S_OK);
  // Creating "large" replaces "Large", as names ignore case. The 5000 old bytes are gone, and
  // writing at position 2 fills the gap before it with zeros.
  ASSERT_EQ(root_->CreateStream("large", &stream), S_OK);
  stream->Seek(2);
  stream->Write("ab");
  EXPECT_EQ(BytesOf(*OpenOrCreateStream(*root_, "Large")), std::string("\0\0ab", 4));
  EXPECT_EQ(Describe(*copy), before);
}

TEST_F(CompoundFileTest, AgreesWithAnOutsideProgram) {
  EXPECT_THAT(RunCommand({"gsf", "list", file_}).output, HasSubstr("5000 Large"));
  EXPECT_EQ(RunCommand({"gsf", "cat", file_, "Large"}).output, std::string(5000, 'x'));

  const fs::path folder = SiteFolder() / "Group";
  fs::create_directory(folder);
  ReplaceFile(folder / "Note", "valves");
  ASSERT_EQ(RunCommand({"gsf", "createole", SiteFolder() / "theirs.ole", folder}).exit_code, 0);

  Ref<IStorage> theirs, group;
  ASSERT_EQ(OpenCompoundFile(SiteFolder() / "theirs.ole", &theirs), S_OK);
  ASSERT_EQ(theirs->OpenStorage("Group", &group), S_OK);
  EXPECT_EQ(BytesOf(*OpenOrCreateStream(*group, "Note")), "valves");
}

TEST_F(CompoundFileTest, DamageIsRefusedOrHarmless) {
  const std::string sound = *ReadFile(file_);
  Ref<IStorage> opened;
  const auto open = [&](std::string_view bytes) {
    std::FILE* const file = std::fopen(file_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return OpenCompoundFile(file_, &opened);
  };

  // Without the eight signature bytes a file is not taken for a compound file at all; from there
  // on a cut counts as corruption.
  for (size_t size = 0; size < sound.size(); size += 97) {
    EXPECT_EQ(open(sound.substr(0, size)), size < 8 ? STG_E_FILEALREADYEXISTS : STG_E_DOCFILECORRUPT) << size;
  }
  EXPECT_EQ(open("<QelProject/>"), STG_E_FILEALREADYEXISTS) << "no compound file at all";

  // The format has no checksums, so a changed byte of content cannot be noticed.
  std::mt19937 random(1);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string scrambled = sound;
    // The subtraction wraps for 0 to 3, giving the bytes 0xFC to 0xFF and 0 to 19. Sector numbers
    // and end marks are built from such bytes, so many hits make links that look plausible but
    // lead astray.
    for (int hit = 0; hit < 12; ++hit) scrambled[random() % scrambled.size()] = static_cast<char>(random() % 24 - 4);
    refused += open(scrambled) != S_OK;
  }
  // Most of the test is to get here without a crash or an endless loop; this makes sure that some
  // hits struck the structure.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(OpenCompoundFile(SiteFolder() / "absent", &opened), STG_E_FILENOTFOUND);
}

TEST_F(CompoundFileTest, AFailedCommitLeavesTheOldFile) {
  const auto written = ReadFile(file_);
  OpenOrCreateStream(*root_, "Huge")->SetSize(1 << 20);

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // 64 KiB, far less than the 1 MiB stream needs. The hard limit stays as it was, so the usual one
  // can be restored.
  const rlimit full_disk{1 << 16, usual.rlim_max};
  // By default this signal ends the process; ignored, it lets the write fail with an error.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full_disk);
  const HRESULT result = root_->Commit();
  // Restored before the checks, so that the output of the test itself is not cut off.
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_EQ(result, STG_E_WRITEFAULT);
  EXPECT_EQ(ReadFile(file_), written);
}

}  // namespace
}  // namespace lumbra
