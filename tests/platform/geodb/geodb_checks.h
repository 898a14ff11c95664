/*
 * Helpers for the tests of the geodatabase, which turn selections, records and shapes into plain
 * values that can be compared, and check a file with outside tools. Where and Within select into a
 * set and hand it to Walk for the ids.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/command.h"
#include "tests/support/sample_database.h"

namespace lumbra {

using Ids = std::vector<ObjectId>;
using ErrorCode = GeodbError::Code;

/// What the cursor meets from the first object on.
inline Ids Walk(CObjectSet& set) {
  Ids ids;
  // A negative position ends the walk, so an empty set gives an empty list.
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) set.GetObjID(&ids.emplace_back());
  return ids;
}

inline Ids Where(CAttributeSpace& space, std::string_view clause) {
  CObjectSet set;
  // EXPECT, as ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(space.AttSelect(clause, &set)) << clause << ": " << LastGeodbError().reason;
  return Walk(set);
}

inline Ids Within(CAttributeSpace& space, const D_RECT& rect, SpatialMode mode = SpatialMode::kIntersects) {
  CObjectSet set;
  EXPECT_TRUE(space.RectSelect(&rect, &set, mode)) << LastGeodbError().reason;
  return Walk(set);
}

inline RecordBuffer ValuesOf(CAttributeSpace& space, ObjectId id) {
  CRecord record;
  EXPECT_TRUE(space.att_Get(id, &record)) << LastGeodbError().reason;
  return *record.GetAttPtr();
}

inline D_RECT BoundsOf(CAttributeSpace& space, ObjectId id) {
  const Feature* feature = space.ReadFeature(id);
  // An object that cannot be read gives the empty rectangle, so the comparison fails instead of
  // the test crashing.
  return feature ? feature->shape.get().CalRect() : D_RECT::Nothing();
}

inline CommandResult RunSql(const std::filesystem::path& file, const std::string& sql) {
  return RunCommand({"sqlite3", file, sql});
}

/// By GDAL's validator and SQLite's own checks.
inline void ExpectValidPackage(const std::filesystem::path& file) {
  const auto copy = std::filesystem::path(file).concat(".checked.gpkg");  // The validator insists on the extension.
  // Overwriting lets one test check the same file several times.
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  const CommandResult result =
      RunCommand({"/usr/bin/python3", "-m", "osgeo_utils.samples.validate_gpkg", "--extra", copy});
  EXPECT_EQ(result.exit_code, 0) << result.output;
  // The first check prints ok and the second prints a row for each broken key, so this output
  // means that both passed.
  EXPECT_EQ(RunSql(copy, "PRAGMA integrity_check; PRAGMA foreign_key_check").output, "ok\n");
}

}  // namespace lumbra
