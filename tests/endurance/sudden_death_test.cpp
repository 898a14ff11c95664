// Kills a process again and again while it writes. Each time, the old or the new state must open whole.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <random>
#include <thread>

#include "common/data/copy/class_copy.h"
#include "common/utility/pending_operations.h"
#include "platform/framework/data_center.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "plugin/shell/templates/data_template.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using testing::AnyOf;

constexpr int kDeaths = 200;

/// `write` gets 0 and 1 in turn, in a child process. No database may be open here meanwhile: SQLite's connections do
/// not survive a fork.
void KillRepeatedly(const std::function<void(int state)>& write, const std::function<void()>& check) {
  const auto start = std::chrono::steady_clock::now();
  write(1);
  write(0);
  const auto two_writes = std::chrono::steady_clock::now() - start;

  std::mt19937 random(1);
  for (int death = 0; death < kDeaths && !testing::Test::HasFailure(); ++death) {
    const pid_t child = fork();
    for (int state = 1; child == 0; state = 1 - state) write(state);

    std::this_thread::sleep_for(two_writes * std::uniform_real_distribution(0.0, 2.0)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    check();
  }
}

TEST(SuddenDeathTest, WhileSavingAProject) {
  const std::string file = ProjectFolder() / "a.qelproj";
  const auto with_project = [](const auto& use) {
    CDataCenter center;
    use(CXCreateQelData(&center).get());
  };
  KillRepeatedly(
      [&](int state) {
        with_project([&](CQelProject* project) {
          CXCreateProject(project);
          for (int group = 0; group < 5 + state; ++group) CXAppendGroup(project, kProjectRootPath);
          CXSaveProjectAs(project, file);
        });
      },
      [&] {
        with_project([&](CQelProject* project) {
          ASSERT_TRUE(CXOpenProject(project, file));
          EXPECT_THAT(CXGetItemCount(project), AnyOf(5, 6));
        });
      });
}

TEST(SuddenDeathTest, WhileCopyingAClass) {
  for (const int state : {0, 1}) {
    const CGDataBase database = CreateLocalDatabase("From" + std::to_string(state));
    CSFeatureCls points;
    points.Create(&database, {"Points", SimpleGeometry::kPoint});
    Transaction transaction(&database);
    for (int index = 0; index < 2000 + state; ++index) points.pnt_Append(CPoints({index * 1.0, 0}), nullptr, nullptr);
    ASSERT_TRUE(transaction.Commit());
  }

  KillRepeatedly(
      [](int state) {
        CSCopyUrlToUrl("GDBP://KorvelLocal/From" + std::to_string(state) + "/sfcls/Points",
                       "GDBP://KorvelLocal/To/sfcls/Points");
      },
      [] {
        CGDataBase database;
        ASSERT_TRUE(database.Open(nullptr, "To"));
        const auto points = OpenClass(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Points"));
        const D_RECT everywhere{-1, -1, 1e4, 1};
        CObjectSet indexed;
        ASSERT_TRUE(points && points->RectSelect(&everywhere, &indexed));
        EXPECT_THAT(points->GetObjCount(), AnyOf(2000, 2001));
        EXPECT_EQ(indexed.GetObjCount(), points->GetObjCount());
      });
}

TEST(SuddenDeathTest, WhileSavingATemplate) {
  const std::filesystem::path file = SiteFolder() / "template" / kTemplateDescriptionFile;
  EnsureFolder(file.parent_path());
  SampleDatabase();

  // The two states hold different classes, so a description beside the other's archive would come up empty.
  KillRepeatedly(
      [&](int state) {
        CQelDataTmpl edited;
        edited.Load(file);
        edited.OpenData();
        edited.name.value = "water";
        for (const auto& item : edited.items) item->removed = true;
        edited.AddItemFromUrl(state ? "GDBP://KorvelLocal/City/sfcls/Blocks" : "GDBP://KorvelLocal/City/ocls/Owners");
        edited.Save(file);
      },
      [&] {
        CQelDataTmpl loaded;
        loaded.Load(file);
        ASSERT_TRUE(loaded.OpenData());
        EXPECT_EQ(loaded.items.size(), 1u);
      });
}

TEST(SuddenDeathTest, WhileWritingPendingOperations) {
  const std::string coming_and_going = TemporaryFolder() / "b";
  CTPendRemovePath((TemporaryFolder() / "a").string(), /*try_now=*/false);
  KillRepeatedly(
      [&](int state) { state ? CTPendRemovePath(coming_and_going, false) : CTCancelRemovePath(coming_and_going); },
      [] {
        CXMLDocment pending;
        ASSERT_TRUE(CQelPendingManager::OpenPendingFile(&pending));
        EXPECT_THAT(pending.ToBytes(), testing::HasSubstr("temp/a"));
      });
}

}  // namespace
}  // namespace lumbra
