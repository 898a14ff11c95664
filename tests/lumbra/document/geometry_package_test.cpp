/*
 * Appends pairs of database and class numbers to a package and reads them back by index. A pair
 * that fails to open is reported to the user and answered with S_FALSE, but it is listed all the
 * same, so an index follows the order of the Append calls.
 */
#include "lumbra/document/packages/geometry_package.h"

#include <gmock/gmock.h>

#include "platform/object/class_registry.h"
#include "platform/os/files.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

TEST(GeometryPackage, ListsEveryClassAndComplainsOfThoseThatDoNotOpen) {
  SampleDatabase city;
  const int32_t database = city.database.GetDBID();
  const int32_t damaged = city.server.CreateDB("Damaged");
  ReplaceFile(city.server.GetDBInfo(damaged)->file, "no database");
  ScriptedUser user;
  const auto package = CreateInstance<IGeometryPackage>("Lumbra.GeometryPackage");

  int16_t done = -1;
  EXPECT_EQ(package->Append(database, city.features.GetSpaceID(), &done), S_OK);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(package->Append(999, 1, &done), S_OK);
  EXPECT_EQ(package->Append(database, city.pipes.GetSpaceID(), &done), S_FALSE);
  EXPECT_EQ(package->Append(damaged, 7, &done), S_FALSE);
  EXPECT_EQ(done, 0);
  EXPECT_THAT(user.messages, testing::ElementsAre("打开要素类失败", "打开地理数据库失败"));

  int32_t database_id = 0;
  int32_t class_id = 0;
  // Index 3 is the fourth Append, the one with the damaged database. With four pairs listed, -1
  // and 4 are outside; the next Append makes 4 valid.
  EXPECT_EQ(package->Get(3, &database_id, &class_id, &done), S_OK);
  EXPECT_EQ(std::pair(database_id, class_id), std::pair(damaged, 7));
  for (const int32_t outside : {-1, 4}) EXPECT_EQ(package->Get(outside, &database_id, &class_id, &done), S_FALSE);

  // A caller may leave out what it does not want.
  EXPECT_EQ(package->Append(999, 2, nullptr), S_OK);
  EXPECT_EQ(package->Get(4, nullptr, &class_id, nullptr), S_OK);
  EXPECT_EQ(class_id, 2);
}

}  // namespace
}  // namespace lumbra
