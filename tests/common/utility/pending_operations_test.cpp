#include "common/utility/pending_operations.h"

#include <gmock/gmock.h>

#include "common/utility/database_install.h"
#include "common/utility/folders.h"
#include "common/utility/temporary_database.h"
#include "common/utility/url_login.h"
#include "platform/geodb/servers/logins.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

/// As "code target".
std::vector<std::string> PendingActions() {
  CXMLDocment document;
  EXPECT_TRUE(CQelPendingManager::OpenPendingFile(&document));
  std::vector<std::string> actions;
  if (!document.Root()) return actions;
  for (const CXMLNode& entry : document.Root().Children("PendingAction")) {
    actions.push_back(entry.Attribute("Code").value_or("?") + " " + entry.Text());
  }
  return actions;
}

CGDBServer LocalServer() {
  CGDBServer server;
  EXPECT_TRUE(server.Connect(kLocalServerName));
  return server;
}

TEST(PendingOperations, AFailedMoveWaitsAndIsReplayedOnce) {
  const std::string source = SiteFolder() / "a.txt";
  const std::string destination = SiteFolder() / "moved/b.txt";
  EXPECT_FALSE(CTExcuteAllPending());

  EXPECT_FALSE(CTPendMovePath(source, destination, true));
  EXPECT_TRUE(CTPendMovePath(source, destination, false));
  EXPECT_TRUE(IsFile(SiteFolder() / "QelPendingOper.xml"));  // The site holds all that an installation keeps.
  EXPECT_FALSE(CTPendMovePath(source, "b|c", false));
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_THAT(PendingActions(), ElementsAre("1 " + source + "|" + destination));

  ReplaceFile(source, "first");
  EXPECT_TRUE(CTExcuteAllPending());
  ReplaceFile(source, "second");
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_EQ(ReadFile(destination), "first");
  EXPECT_THAT(PendingActions(), IsEmpty());
}

TEST(PendingOperations, WhatCannotBeSplitOrNamedIsRefusedAndWhatFailsWaits) {
  const std::string file = SiteFolder() / "a.txt";
  struct Case {
    std::string target;
    PendingAction action;
    std::vector<std::string> waiting;
  };
  const Case cases[] = {
      {"\\\\//", PendingAction::kDeletePath, {}},
      {"", PendingAction::kMovePath, {}},
      {file + "|b|c", PendingAction::kMovePath, {}},
      {"|" + file, PendingAction::kMovePath, {"1 |" + file}},
      {file + "|", PendingAction::kMovePath, {"1 " + file + "|"}},
      {file, PendingAction::kMovePath, {"1 " + file}},
      {file, PendingAction{7}, {}},
  };
  for (const Case& c : cases) {
    fs::remove(CQelPendingManager::PendingFile());
    EXPECT_FALSE(CQelPendingManager::ExecuteAction(c.target, c.action, true)) << c.target;
    EXPECT_EQ(PendingActions(), c.waiting) << c.target;
  }

  fs::remove(CQelPendingManager::PendingFile());
  for (const std::string_view root : {"/", "//", "\\", "/\\/"}) {
    EXPECT_FALSE(CQelPendingManager::AddDeletePath(root)) << root;
    EXPECT_FALSE(CTPendRemovePath(root, false)) << root;
  }
  EXPECT_FALSE(CQelPendingManager::AddMovePath(file + "|b|c"));
  EXPECT_THAT(PendingActions(), IsEmpty());
}

TEST(PendingOperations, TargetsAreWrittenDownAndCancelledAsGiven) {
  const std::string folder = SiteFolder() / "busy";
  EXPECT_TRUE(CQelPendingManager::AddDeletePath(folder + "\\"));
  EXPECT_TRUE(CQelPendingManager::AddDeletePath(folder));
  EXPECT_THAT(PendingActions(), ElementsAre("0 " + folder + "\\", "0 " + folder));
  EXPECT_FALSE(CTCancelRemovePath(folder + "/"));
  EXPECT_TRUE(CTCancelRemovePath(folder));
  EXPECT_THAT(PendingActions(), ElementsAre("0 " + folder + "\\"));

  EnsureFolder(folder);
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_FALSE(fs::exists(folder)) << "deleted with its trailing separator";
  EXPECT_THAT(PendingActions(), IsEmpty());
}

TEST(PendingOperations, ReplayTriesEveryEntryAndKeepsWhatItCannotDo) {
  ReplaceFile(CQelPendingManager::PendingFile(),
              "<QelPendingOpers><PendingAction Code='2'>Gone</PendingAction><PendingAction Code='2'>Too</PendingAction>"
              "<PendingAction Code='7'>x</PendingAction><PendingAction>y</PendingAction></QelPendingOpers>");
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_THAT(PendingActions(), ElementsAre("7 x", "? y"));

  ReplaceFile(CQelPendingManager::PendingFile(), "<damaged");
  EXPECT_FALSE(CTPendRemovePath("x", false));
  EXPECT_EQ(ReadFile(CQelPendingManager::PendingFile()), "<damaged");
}

TEST(PendingOperations, DeletesLiterally) {
  const fs::path kept = SiteFolder() / "kept";
  const fs::path doomed = SiteFolder() / "doomed";
  EnsureFolder(kept);
  EnsureFolder(doomed / "sub");
  ReplaceFile(kept / "a.txt", "a");
  fs::create_directory_symlink(kept, doomed / "sub/link");
  fs::create_directory_symlink(kept, SiteFolder() / "link");

  EXPECT_TRUE(CTPendRemovePath(doomed.native(), false));
  EXPECT_TRUE(CTRemovePath(doomed.native() + "\\"));
  EXPECT_TRUE(CTRemovePath((SiteFolder() / "link/").native()));
  EXPECT_TRUE(CTRemovePath((kept / "*").native()));

  EXPECT_FALSE(fs::exists(doomed));
  EXPECT_FALSE(fs::exists(SiteFolder() / "link"));
  EXPECT_TRUE(IsFile(kept / "a.txt"));
  // Written down without the separator, it is another target, which the next replay finds done.
  EXPECT_THAT(PendingActions(), ElementsAre("0 " + doomed.native()));
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_THAT(PendingActions(), IsEmpty());
}

TEST(PendingOperations, ClassesAreListedWithoutTheirLoginAndRemovedWithTheStoredOne) {
  ASSERT_TRUE(DefineServer({"Works", 2}));
  ASSERT_TRUE(GrantLogin("Works", {"ann", "secret"}));
  CGDBServer server;
  CGDataBase database;
  ASSERT_TRUE(server.Connect("Works", "ann", "secret"));
  ASSERT_TRUE(database.Open(&server, server.CreateDB("Net")));
  ASSERT_GT(CSFeatureCls().Create(&database, {"Pipes"}), 0);

  EXPECT_TRUE(CTPendRemoveClasses("GDBP://ann:secret@Works/Net/sfcls/Pipes", false));
  EXPECT_TRUE(CTPendRemoveClasses("GDBP://ann:secret@Works/Net/sfcls/Missing", false));
  EXPECT_TRUE(CTPendRemoveClasses("GDBP://Works/Net/sfcls/Spared", false));
  EXPECT_TRUE(CTCancelRemoveClasses("GDBP://bob:other@Works/Net/sfcls/Spared"));
  EXPECT_THAT(PendingActions(), ElementsAre("3 GDBP://Works/Net/sfcls/Pipes", "3 GDBP://Works/Net/sfcls/Missing"));

  AppendLoginInfo("Works", "ann", "secret");
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_EQ(database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Pipes"), 0);
  EXPECT_THAT(PendingActions(), ElementsAre("3 GDBP://Works/Net/sfcls/Missing"));
}

TEST(UrlLogin, OnlyTheServerElementIsCut) {
  const std::pair<const char*, const char*> cases[] = {
      {"gdbp://ann:p@ss@S/D", "gdbp://S/D"},
      {"ann:secret@S/D", "ann:secret@S/D"},
      {"GDBP://ann:secret@", "GDBP://"},
      {"GDBP://S/D/sfcls/a@b", "GDBP://S/D/sfcls/a@b"},
      {"file:///data/a@b.wl", "file:///data/a@b.wl"},
  };
  for (const auto& [url, kept] : cases) EXPECT_EQ(UrlWithoutLogin(url), kept);
}

TEST(TemporaryDatabase, GoesWithItsHolderAndItsNameIsNeverReused) {
  CreateLocalDatabase("City");
  fs::path file;
  {
    const CQelOTGDataBase temporary;
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->GetName(), "QELOTGDB2");
    file = temporary->GetFile();
    EXPECT_EQ(file.parent_path(), CRGetTempPath());
    EXPECT_THAT(PendingActions(), ElementsAre("2 QELOTGDB2"));
  }
  EXPECT_FALSE(fs::exists(file));

  const auto kept = CTGetOTGDataBase("", false);
  const fs::path forgotten = CTGetOTGDataBase("", true)->GetFile();
  EXPECT_TRUE(CTExcuteAllPending());
  EXPECT_FALSE(fs::exists(forgotten));
  EXPECT_TRUE(IsFile(kept->GetFile()));
  EXPECT_EQ(LocalServer().GetDBList().size(), 2u);
}

TEST(TemporaryDatabase, AttachesAnExistingFile) {
  const std::string file = SiteFolder() / "data.hdf";
  auto first = CTGetOTGDataBase(file, true);
  ASSERT_GT(CSFeatureCls().Create(first.get(), {"Pipes"}), 0);
  EXPECT_TRUE(CTFreeOTGDataBase(std::move(first), false));
  EXPECT_TRUE(CTExcuteAllPending());

  const auto second = CTGetOTGDataBase(file, false);
  ASSERT_TRUE(second);
  EXPECT_GT(second->xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Pipes"), 0);

  ReplaceFile(SiteFolder() / "junk.hdf", "no database");
  EXPECT_FALSE(CTGetOTGDataBase((SiteFolder() / "junk.hdf").native(), true));
  EXPECT_THAT(PendingActions(), IsEmpty());
}

TEST(DatabaseInstallation, StaysInTheWorkFolderAndOverwritesNothing) {
  const CGDBServer server = LocalServer();
  const fs::path work = CRGetWorkPath();
  ReplaceFile(work / "ABC.HDF", "someone else's");

  const int32_t id = CTInstallDataBaseOnServer(&server, "ABC");
  ASSERT_GT(id, 0);
  EXPECT_EQ(server.GetDBInfo(id)->file, work / "ABC (2).HDF");
  EXPECT_EQ(CTInstallDataBaseOnServer(&server, "ABC"), id);

  for (const char* folder : {"..\\x", ".", ".."}) EXPECT_EQ(CTInstallDataBaseOnServer(&server, folder), 0) << folder;
  EXPECT_FALSE(fs::exists(work / "../x.HDF"));
  EXPECT_EQ(CTInstallDataBase({"KorvelLocal", "Nowhere", {}, "D"}), 0);
  EXPECT_EQ(CTInstallDataBase({"KorvelLocal", "KorvelLocal"}), -1);
}

TEST(DatabaseInstallation, FollowsTheServersConnectType) {
  for (const auto& [type, installs] : {std::pair<int16_t, bool>{1, false}, {2, true}, {3, true}, {5, false}}) {
    const std::string name = "Server" + std::to_string(type);
    CGDBServer server;
    ASSERT_TRUE(DefineServer({name, type}) && GrantLogin(name, {"ann", "secret"}) &&
                server.Connect(name, "ann", "secret"));
    EXPECT_EQ(CTInstallDataBaseOnServer(&server, "On" + name) > 0, installs) << type;
  }
}

}  // namespace
}  // namespace lumbra
