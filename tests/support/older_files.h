#pragma once

#include <gmock/gmock.h>

#include "platform/geodb/servers/file_url.h"
#include "platform/legacy/file_content.h"
#include "platform/os/site.h"
#include "tests/support/sample_database.h"

namespace lumbra {

/// Sample classes as older-format files in one folder of the site: the valves with the names, the pipes, the blocks.
struct OlderFiles {
  explicit OlderFiles(SampleDatabase& data) {
    std::filesystem::create_directories(folder);
    LegacyContent valves_and_names = LegacyContent::Of(data.valves).value();
    EXPECT_TRUE(valves_and_names.ReplacePart(data.names) && valves_and_names.Write(points));
    EXPECT_TRUE(LegacyContent::Of(data.pipes)->Write(lines));
    EXPECT_TRUE(LegacyContent::Of(data.blocks)->Write(regions));
  }

  /// How many objects of a kind the file on disk holds; -1 when it cannot be read.
  static int64_t CountIn(const std::filesystem::path& file, int32_t kind = SpaceKind::kSimpleFeatureClass) {
    const std::optional<LegacyContent> content = LegacyContent::Read(file);
    return content ? CreateFromImage(*content->FindPart(kind), nullptr, "counted")->GetObjCount() : -1;
  }

  std::filesystem::path folder = SiteFolder() / "older";
  std::filesystem::path points = folder / "valves.wt";
  std::filesystem::path lines = folder / "pipes.wl";
  std::filesystem::path regions = folder / "blocks.wp";
};

}  // namespace lumbra
