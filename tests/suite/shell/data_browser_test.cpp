#include "suite/shell/data/data_browser.h"

#include <QLineEdit>
#include <QMimeData>
#include <fstream>

#include "platform/geodb/servers/logins.h"
#include "platform/os/site.h"
#include "suite/shell/data/catalogue_tree.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

/// The names of all that the filter accepts, found by walking only what it shows.
void Collect(const DataFilter& filter, const std::vector<DataEntry>& entries, std::vector<std::string>& names) {
  for (const DataEntry& entry : entries) {
    if (!filter.Shows(entry)) continue;
    if (filter.Accepts(entry)) names.push_back(entry.name);

    std::string problem;
    Collect(filter, ChildrenOf(entry, &problem).value(), names);
  }
}

TEST(DataCatalogueTest, FiltersChooseByKindAndByFileName) {
  const SampleDatabase data;
  const std::filesystem::path folder = SiteFolder() / "files";
  std::filesystem::create_directories(folder / "deep");
  for (const char* name : {"deep/a.TIF", "b.xml", "gdb"}) std::ofstream(folder / name).put(' ');
  std::vector<DataEntry> roots = ServerEntries();
  roots.push_back({DataEntry::Kind::kFolder, "files", "file://" + folder.string()});

  const std::pair<std::string_view, std::string_view> cases[] = {
      {"库|gdb||", "City"},
      {"位置|gdb;ds||", "City Water"},
      {"类|acls;ncls|其他|ocls||", "Net Names"},
      {"影像|*.img;*.tif||", "a.TIF"},
      {"", "Net Net_TopoNod Pipes Valves Blocks Features Names Owners a.TIF b.xml"}};
  for (const auto& [filter, expected] : cases) {
    std::vector<std::string> names;
    Collect(DataFilter::Parse(filter).front(), roots, names);
    EXPECT_EQ(Join(names, " "), expected) << filter;
  }
}

TEST(DataCatalogueTest, AServerOpensOnlyToItsLoginWhichStaysOutOfUrls) {
  CGDBServer server;
  ASSERT_TRUE(DefineServer({"Works", 1}) && GrantLogin("Works", {"ann", "secret"}));
  ASSERT_TRUE(server.Connect("Works", "ann", "secret") && server.CreateDB("Mains"));

  std::deque<std::string> passwords{"", "wrong", "secret"};
  const auto prompt = login_prompt.Replace([&](std::string_view, Credential* login) {
    *login = {"ann", passwords.front()};
    passwords.pop_front();
    return login->password.empty() ? LoginAnswer::kGiveUp : LoginAnswer::kFound;
  });

  std::string problem;
  EXPECT_FALSE(ChildrenOf(ServerEntries().back(), &problem));
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(ChildrenOf(ServerEntries().back(), &problem));
  EXPECT_THAT(problem, AllOf(HasSubstr("Works"), Not(HasSubstr("wrong"))));
  EXPECT_THAT(ChildrenOf(ServerEntries().back(), &problem),
              Optional(ElementsAre(Field(&DataEntry::url, "GDBP://Works/Mains"))));
}

using DataBrowserTest = DialogTest;

TEST_F(DataBrowserTest, OpensOnALocationAndAnswersOnlyWhatTheFilterAccepts) {
  const std::string dataset = "GDBP://KorvelLocal/City/ds/Water";
  InNextDialog([](QDialog& dialog) { dialog.accept(); });
  EXPECT_THAT(BrowseForData("位置|gdb;ds||", false, dataset), ElementsAre(dataset));

  InNextDialog([](QDialog& dialog) { dialog.accept(); });
  EXPECT_THAT(BrowseForData("类|sfcls||", true, dataset), IsEmpty());
}

TEST_F(DataBrowserTest, StartsWhereTheLastChoiceWasAndTakesAPastedPath) {
  const std::string dataset = "GDBP://KorvelLocal/City/ds/Water";
  InNextDialog([](QDialog& dialog) { dialog.accept(); });
  ASSERT_THAT(BrowseForData("位置|gdb;ds||", false, dataset), ElementsAre(dataset));
  InNextDialog([](QDialog& dialog) { dialog.accept(); });
  EXPECT_THAT(BrowseForData("位置|gdb;ds||", false), ElementsAre(dataset));

  const std::filesystem::path file = SiteFolder() / "pasted.wl";
  std::ofstream(file).put(' ');
  InNextDialog([&](QDialog& dialog) {
    auto* const chosen = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(chosen);
    TypeOver(*chosen, file.string());
    dialog.accept();
  });
  EXPECT_THAT(BrowseForData("", true), ElementsAre("file://" + file.string()));
  InNextDialog([](QDialog& dialog) { dialog.accept(); });
  EXPECT_THAT(BrowseForData("位置|gdb;ds||", false), ElementsAre(dataset)) << "A pasted path is no place in the tree.";
}

TEST_F(DataBrowserTest, WhatIsDraggedFromTheCatalogueBecomesALayer) {
  const QList<QTreeWidget*> trees = desktop_.window().findChildren<QTreeWidget*>();
  auto* const catalogue =
      dynamic_cast<CatalogueTree*>(trees.front() == &desktop_.tree() ? trees.back() : trees.front());
  ASSERT_TRUE(catalogue);
  catalogue->Reveal("GDBP://KorvelLocal/City/ds/Water/sfcls/Valves");

  const std::unique_ptr<QMimeData> dragged(
      catalogue->model()->mimeData(catalogue->selectionModel()->selectedIndexes()));
  desktop_.Drop(*dragged, "Pipes", 1);
  EXPECT_TRUE(desktop_.Layer("Valves"));
}

}  // namespace
}  // namespace lumbra
