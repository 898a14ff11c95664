/*
 * Uses a known password on every way that a login takes here: an address in a project, a saved and
 * an exported file, a failed opening and a map server's deployment. It then looks for that
 * password in the captured messages and traces, in the server's output and in the files of the
 * site. The recorder stands in for the message functions while it lives, so it is made after the
 * set-up and before the first project.
 */
#include <gmock/gmock.h>

#include "platform/framework/data_center.h"
#include "platform/geodb/servers/logins.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_database.h"
#include "tests/support/server_process.h"

namespace lumbra {
namespace {

using namespace testing;

constexpr char kPassword[] = "open-sesame";

/// Everything that the libraries say to the user or to a developer while it lives.
class SaidToUsers {
 public:
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // Declared before the replacements, whose functions append to it: it exists before the first of
  // them and outlives the last.
  std::vector<std::string> lines_;
  decltype(_uiMessageBox)::Replacement messages_{_uiMessageBox, [this](const Message& message) {
                                                   lines_.push_back(message.caption + ": " + message.text);
                                                   return Answer::kCancel;
                                                 }};
  decltype(_uiOptionDialog)::Replacement options_{_uiOptionDialog, [this](const OptionQuestion& question) {
                                                    lines_.push_back(question.caption + ": " + question.text);
                                                    for (const std::string& option : question.options)
                                                      lines_.push_back(option);
                                                    return size_t{0};
                                                  }};
  decltype(DebugOutput)::Replacement debug_{DebugOutput, [this](std::string_view line) { lines_.emplace_back(line); }};
  // Notes the server's name and gives up at once, so that a refused login neither waits for an
  // answer nor tries another password.
  decltype(login_prompt)::Replacement login_{login_prompt, [this](std::string_view server, Credential*) {
                                               lines_.push_back("login for " + std::string(server));
                                               return LoginAnswer::kGiveUp;
                                             }};
};

TEST(SecretsTest, AServersPasswordReachesNoFileNoTraceAndNoMessage) {
  SampleDatabase data;
  CGDBServer plant;
  ASSERT_TRUE(DefineServer({"Plant"}) && GrantLogin("Plant", {"anna", kPassword}) &&
              plant.Connect("Plant", "anna", kPassword));
  std::filesystem::copy_file(data.database.GetFile(), DatabaseFolder() / "plant.hdf");
  ASSERT_GT(plant.AttachDB("Water", DatabaseFolder() / "plant.hdf"), 0);

  const SaidToUsers said;
  {
    CDataCenter center;
    const ProjectPtr project = CXCreateQelData(&center);
    const std::string database = std::string("GDBP://anna:") + kPassword + "@Plant/Water";
    CXCreateProject(project.get());
    CXSetMainStorage(project.get(), database);
    for (const char* cls :
         {"/sfcls/Blocks", "/acls/Names", "/fcls/Features", "/ocls/Owners", "/ds/Water/ncls/Net", "/sfcls/Missing"}) {
      CXAppendItem(project.get(), kProjectRootPath, database + cls);
    }
    ASSERT_TRUE(CXSaveProjectAs(project.get(), (ProjectFolder() / "a.qelproj").string()));
    ASSERT_TRUE(CXExportXml(project.get(), (ProjectFolder() / "a.xml").string()));
  }

  // Once the password has changed, opening finds the data gone, and says so.
  ASSERT_TRUE(GrantLogin("Plant", {"anna", "changed"}));
  for (const char* file : {"a.qelproj", "a.xml"}) {
    CDataCenter center;
    const ProjectPtr project = CXCreateQelData(&center);
    CXOpenProject(project.get(), (ProjectFolder() / file).string());
  }
  // The server below logs in with this password again, when its variable holds the right one.
  ASSERT_TRUE(GrantLogin("Plant", {"anna", kPassword}));
  // Without this, the next check would pass on an empty list.
  EXPECT_THAT(said.lines(), Not(IsEmpty()));
  EXPECT_THAT(said.lines(), Each(Not(HasSubstr(kPassword))));

  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap><Map name="a" path="settings/目录系统/a.qelproj">
      <Login source="Plant" user="anna" passwordVariable="PLANT_PASSWORD"/></Map></DeployMap>)");
  for (const bool right : {true, false}) {
    // Set before the server starts, because a process gets its environment at its start. The
    // `true` lets the second round overwrite the first.
    setenv("PLANT_PASSWORD", right ? kPassword : "wrong", true);
    ServerProcess server;
    const Image image = server.Picture("/maps/a.png?xmin=0&xmax=100&ymin=0&ymax=100&width=100&height=100");
    // The image has one pixel to the unit and its rows count from the top, so row 70 shows y from
    // 29 to 30, inside a block. With the wrong password nothing is drawn there, and the pixel
    // stays transparent.
    EXPECT_EQ(image.at(30, 70).alpha != 0, right);
    server.Reload();  // Which logs in again, and brings the traces of the request and of the reload to the output.
    EXPECT_THAT(server.output(), AllOf(Not(IsEmpty()), Not(HasSubstr(kPassword))));
  }

  // A file may also hold the text as UTF-16, which a search for the plain bytes would miss: the 11
  // characters are 22 bytes there.
  const std::u16string wide = ToUtf16(kPassword);
  const std::string wide_bytes(reinterpret_cast<const char*>(wide.data()), 2 * wide.size());
  for (const auto& file : std::filesystem::recursive_directory_iterator(SiteFolder())) {
    const std::string bytes = ReadFile(file).value_or("");
    EXPECT_TRUE(bytes.find(kPassword) == bytes.npos && bytes.find(wide_bytes) == bytes.npos) << file;
  }
}

}  // namespace
}  // namespace lumbra
