// The target for older-format files.

#include <array>

#include "fuzz/fuzz_target.h"
#include "platform/legacy/class_backup.h"
#include "platform/legacy/envelope.h"
#include "platform/legacy/map_project.h"
#include "platform/legacy/open_file.h"
#include "tests/support/older_files.h"

namespace lumbra {
namespace {

/// Random changes would never match the checksum. So the first byte chooses a kind of file, and the rest is put into a
/// sound envelope of that kind.
class OlderFormats final : public FuzzTarget {
  // The values index `kSignatures`, so the two keep the same order. They are also the first byte
  // of an input, so another order would change what saved inputs mean.
  enum Kind : uint8_t { kDataFile, kBackup, kMapProject };
  static constexpr std::array<std::string_view, 3> kSignatures = {"LB6X", "LB7X", "LB6P"};

  // Turns a sound file into an input: one byte for the kind, then the content without its
  // envelope, which `Run` puts back around it.
  static std::string SeedOf(Kind kind, const std::filesystem::path& file) {
    std::string seed(1, static_cast<char>(kind));
    legacy::ReadEnvelope(file, kSignatures[kind], [&](Reader& content) {
      seed += content.Bytes(content.remaining());
      return true;
    });
    return seed;
  }

  std::vector<std::string> Seeds() override {
    const OlderFiles files(data_);
    const std::filesystem::path backup = files.folder / "backup";
    const std::filesystem::path project = files.folder / "project";
    Backup(data_.pipes, backup);
    CMAPPROJECT6x{{{.file_name = "pipes.wl"}}}.SaveAPrjv6x(project);

    return {SeedOf(kDataFile, files.points), SeedOf(kDataFile, files.lines), SeedOf(kDataFile, files.regions),
            SeedOf(kBackup, backup), SeedOf(kMapProject, project)};
  }

  void Run(std::string_view input) override {
    if (input.empty()) return;
    // The remainder makes every byte a valid kind: 5 % 3 is 2, a map project.
    const auto kind = static_cast<Kind>(static_cast<uint8_t>(input.front()) % kSignatures.size());
    legacy::WriteEnvelope(file_, kSignatures[kind], input.substr(1));

    switch (kind) {
      case kDataFile:
        OpenLegacyFile::Open(file_);
        break;
      case kBackup:
        // Only a backup that can be restored to an image goes on to the second step.
        if (const auto image = Restore(file_)) CreateFromImage(*image, nullptr, "restored");
        break;
      case kMapProject:
        CMAPPROJECT6x().LoadAPrjv6x(file_);
        break;
    }
  }

  SampleDatabase data_;
  // Each input overwrites this one file. Its path is fixed when the target is made, which comes
  // after the temporary site has been set up.
  std::filesystem::path file_ = SiteFolder() / "input";
};

// Enters the target in the list during static initialisation, before the fuzzer's start-up looks
// through it; the target itself is made only when its name is chosen.
const RegisterFuzzTarget<OlderFormats> kOlderFormats("older_formats");

}  // namespace
}  // namespace lumbra
