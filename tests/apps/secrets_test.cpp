#include <gmock/gmock.h>

#include "platform/framework/data_center.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_database.h"
#include "tests/support/server_process.h"

namespace lumbra {
namespace {

using namespace testing;

constexpr char kPassword[] = "open-sesame";

TEST(SecretsTest, AServersPasswordReachesNoFileAndNoTrace) {
  SampleDatabase data;
  CGDBServer plant;
  ASSERT_TRUE(DefineServer({"Plant"}) && GrantLogin("Plant", {"anna", kPassword}) &&
              plant.Connect("Plant", "anna", kPassword));
  std::filesystem::copy_file(data.database.GetFile(), DatabaseFolder() / "plant.hdf");
  ASSERT_GT(plant.AttachDB("Water", DatabaseFolder() / "plant.hdf"), 0);

  CDataCenter center;
  const ProjectPtr project = CXCreateQelData(&center);
  const std::string database = std::string("GDBP://anna:") + kPassword + "@Plant/Water";
  CXCreateProject(project.get());
  CXSetMainStorage(project.get(), database);
  for (const char* cls : {"/sfcls/Blocks", "/acls/Names", "/fcls/Features", "/ocls/Owners", "/ds/Water/ncls/Net"}) {
    EXPECT_NE(CXAppendItem(project.get(), kProjectRootPath, database + cls), kNoItem) << cls;
  }
  ASSERT_TRUE(CXSaveProjectAs(project.get(), (ProjectFolder() / "a.qelproj").string()));
  ASSERT_TRUE(CXExportXml(project.get(), (ProjectFolder() / "a.xml").string()));

  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap><Map name="a" path="projects/a.qelproj">
      <Login source="Plant" user="anna" passwordVariable="PLANT_PASSWORD"/></Map></DeployMap>)");
  for (const bool right : {true, false}) {
    setenv("PLANT_PASSWORD", right ? kPassword : "wrong", true);
    const ServerProcess server;
    const Image image = server.Picture("/maps/a.png?xmin=0&xmax=100&ymin=0&ymax=100&width=100&height=100");
    EXPECT_EQ(image.at(30, 70).alpha != 0, right);
    EXPECT_THAT(server.output(), Not(HasSubstr(kPassword)));
  }

  const std::u16string wide = ToUtf16(kPassword);
  const std::string wide_bytes(reinterpret_cast<const char*>(wide.data()), 2 * wide.size());
  for (const auto& file : std::filesystem::recursive_directory_iterator(SiteFolder())) {
    const std::string bytes = ReadFile(file).value_or("");
    EXPECT_TRUE(bytes.find(kPassword) == bytes.npos && bytes.find(wide_bytes) == bytes.npos) << file;
  }
}

}  // namespace
}  // namespace lumbra
