/*
 * Exercises creating projects and data from templates at three levels: direct calls, the creation
 * form, and the whole dialog in a running desktop. One fixture works on a project object of its
 * own and checks return values, paths and files; the other works on the desktop's global project
 * and reads results back as outline text or object counts. A modal dialog blocks the command that
 * opens it, so those tests first arm a timer whose callback acts inside the dialog's event loop,
 * and only then send the command. A ScriptedUser supplies files and answers and collects the
 * messages that are checked afterwards.
 */
#include "plugin/shell/templates/new_from_template.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "common/data/naming/databases.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/framework/data_center.h"
#include "plugin/shell/templates/creation_form.h"
#include "plugin/shell/templates/wizards/network_building.h"
#include "plugin/shell/templates/wizards/wizard_classes.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/catalogue_tree.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"
#include "tests/plugin/shell/template_fixture.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_drawing.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

/// On a project object that is not open.
class NewProjectTest : public Test {
 protected:
  int CreateSilently(std::string_view name, const fs::path& file) {
    // Let go of the old project before asking the same data center for another. With one
    // assignment the new project would be made while the old one still existed.
    project = nullptr;
    project = CXCreateQelData(&center);
    return CreateProjectFromTemplate(project.get(), document.get(), file.native(), {}, name, kFromTemplateSilently);
  }

  // The order of these members matters: they are destroyed from the bottom up, so the project goes
  // before the document and the data center that it was made with.
  ScriptedUser user;
  CDataCenter center;
  Ref<IHostDocumentRoot> document = CreateHostDocument();
  ProjectPtr project = CXCreateQelData(&center);
  const TemplateCatalogue catalogue{TemplateKind::kProject};
};

TEST_F(NewProjectTest, IsMadeSilentlyAndFallsBackToAnEmptyOne) {
  // The last name belongs to no template. It still returns 1 and writes a file with no items, just
  // as EMPTY does, so an unknown name is not an error.
  for (const auto& [name, items] : {std::pair{"waterproject", 7}, {"EMPTY", 0}, {"nobody's", 0}}) {
    const fs::path file = ProjectFolder() / (name + std::string(".qelproj"));
    EXPECT_EQ(CreateSilently(name, file), 1);
    EXPECT_EQ(CXGetItemCount(project.get()), items);
    EXPECT_EQ(CXGetMainStorage(project.get()), kMaster);
    EXPECT_TRUE(IsFile(file));
  }
  EXPECT_EQ(CountAt(kMaster + "/ds/供水/sfcls/管段"), 0);
  EXPECT_THAT(user.messages, IsEmpty());

  // The loop has written EMPTY.qelproj as a file, so it cannot serve as the folder of another
  // project. Saving there must fail, which turns the result from 1 to 0.
  EXPECT_EQ(CreateSilently("EMPTY", ProjectFolder() / "EMPTY.qelproj/below.qelproj"), 0);
}

TEST_F(NewProjectTest, ThePathFollowsTheNameUntilAFileIsTyped) {
  CreationForm form(project.get(), "/", {});
  form.SelectTemplate(catalogue.Find("EMPTY"));
  // A template without a name does not complete the form.
  EXPECT_FALSE(form.IsComplete());

  // Each name replaces the one before. The star never reaches the path, and the dot is not taken
  // for the start of an extension, so the path is a.b.qelproj and not a.qelproj.
  for (const char* name : {"a", "a.b", "a.b*"}) form.TypeName(name);
  EXPECT_EQ(form.project_path(), CatalogueFolder() / "a.b.qelproj");
  form.TypeName("a\\b");  // A valid path text, as a name need only be.
  EXPECT_EQ(form.project_path(), CatalogueFolder() / "a\\b.qelproj");
  // A typed folder replaces the default one only; the name still supplies the file in it, so c
  // gives c.qelproj there.
  form.TypeProjectPath(ProjectFolder().native());
  form.TypeName("c");
  EXPECT_EQ(form.project_path(), ProjectFolder() / "c.qelproj");
  // Once a file has been typed the path is the user's own, and the later name d leaves it alone.
  form.TypeProjectPath("own.qelproj");
  form.TypeName("d");
  EXPECT_EQ(form.project_path(), "own.qelproj");

  EXPECT_TRUE(form.IsComplete());
  // This location stops before the part that names a database, which is enough to make a complete
  // form incomplete again.
  form.SetLocation("GDBP://KorvelLocal");
  EXPECT_FALSE(form.IsComplete());
}

// Picking an existing file in the browser counts as consent to replace it. A path that was typed,
// or that differs from the file picked, has to be asked about.
TEST_F(NewProjectTest, AConfirmationHoldsForOnePathOnly) {
  const fs::path first = ProjectFolder() / "a.qelproj", second = ProjectFolder() / "b.qelproj";
  ASSERT_TRUE(ReplaceFile(first, "a") && ReplaceFile(second, "b"));
  CreationForm form(project.get(), "/", {});

  // The two browsing calls below take these in turn: first a.qelproj, then b.txt.
  user.files = {first, ProjectFolder() / "b.txt"};
  form.BrowseProjectPath();
  form.TypeName("other");  // The chosen file stays the project's.
  EXPECT_EQ(form.project_path(), first);
  EXPECT_TRUE(form.ConfirmOverwrite() && user.messages.empty());
  // This file exists but was typed, so the form asks. No answer is scripted yet, and that counts
  // as a refusal.
  form.TypeProjectPath(second.native());
  EXPECT_FALSE(form.ConfirmOverwrite());
  // Choosing b.txt must not pass as consent to replace b.qelproj, so the question comes a second
  // time.
  form.BrowseProjectPath();
  EXPECT_FALSE(form.ConfirmOverwrite());

  // The first call uses up the single yes and the second relies on it being remembered. With the
  // two refusals above that makes three questions, not four.
  user.answers = {Answer::kYes};
  EXPECT_TRUE(form.ConfirmOverwrite() && form.ConfirmOverwrite());
  EXPECT_THAT(user.messages, SizeIs(3));
}

TEST_F(NewProjectTest, AProjectThatCannotBeSavedStaysOpenAndModified) {
  CreationForm form(project.get(), "/", {});
  form.SelectTemplate(catalogue.Find("EMPTY"));  // The path is still a folder.
  // The outcome tells a failed save from a failed creation: the project has its new content, and
  // the modified mark keeps that from passing as saved.
  EXPECT_EQ(form.Create(nullptr), CreationForm::Outcome::kNotSaved);
  EXPECT_TRUE(CXIsDirty(project.get()));
  EXPECT_THAT(user.messages, ElementsAre(StartsWith("保存失败")));
}

/// On the desktop, with its empty project.
class NewDataTest : public Test {
 protected:
  // The steps depend on each other: the description is loaded, its data opened, then copied into
  // the project. The && chain ends at the first failure, so CreateData is reached only with data
  // that opened.
  bool Create(const fs::path& file, std::string_view name) {
    CQelDataTmpl chosen;
    const bool created =
        chosen.Load(file) && chosen.OpenData() && chosen.CreateData(project(), {}, name, kMaster, nullptr);
    // Done after a failure too, so that the outline is read from a settled desktop either way.
    Desktop::Settle();
    return created;
  }
  fs::path Shipped(std::string_view name) const { return catalogue.Find(name)->GetDescriptionPath(); }
  static CQelProject* project() { return CLGetGlobalQelData(); }

  // Finds the catalogue among all tree widgets of the window by its dynamic type. The window must
  // hold one: the result is dereferenced twice, first the iterator and then the pointer it yields.
  CatalogueTree& CatalogueView() {
    const auto trees = desktop.window().findChildren<QTreeWidget*>();
    return dynamic_cast<CatalogueTree&>(
        **std::ranges::find_if(trees, [](QTreeWidget* tree) { return dynamic_cast<CatalogueTree*>(tree); }));
  }
  // The iterator also visits nested and collapsed items, so a name counts as shown when it is in
  // the tree, even if it is not visible on the screen.
  std::vector<std::string> ShownInCatalogue() {
    std::vector<std::string> names;
    for (QTreeWidgetItemIterator item(&CatalogueView()); *item; ++item) names.push_back(FromQt((*item)->text(0)));
    return names;
  }

  // The sample database is made before the desktop and destroyed after it, so layers that use its
  // classes are gone by then.
  SampleDatabase city;
  Desktop desktop;
  ScriptedUser user;
  const TemplateCatalogue catalogue{TemplateKind::kData};
};

TEST_F(NewDataTest, OneItemTakesTheNameAndSeveralAGroupOfIt) {
  // A template of one class gives that single item the name. With two classes the name goes to a
  // group, and the items inside keep their own, here Water and Names.
  EXPECT_TRUE(Create(SaveTemplate("One", {city.Url(city.blocks)}), "街区"));
  EXPECT_TRUE(Create(SaveTemplate("Two", {city.Url(city.pipes), city.Url(city.names)}), "新区"));
  EXPECT_THAT(desktop.Outline(), MatchesRegex(R"(街区, 新区 \(Water \(Pipes.*\), Names.*\))"));
  // Counted in the storage instead of the layer: the class itself was copied under the new name,
  // with both of its objects.
  EXPECT_EQ(CountAt(kMaster + "/sfcls/街区"), 2);
}

TEST_F(NewDataTest, TheCatalogueShowsANewDatabaseAtOnce) {
  CatalogueTree& catalogue = CatalogueView();
  const auto shown = [this] { return ShownInCatalogue(); };
  ASSERT_THAT(shown(), Not(testing::Contains("TZDBMASTER")));

  const CreationForm offering(project(), "/", {});
  EXPECT_THAT(shown(), testing::Contains("TZDBMASTER")) << "The form makes the database that it offers.";

  CQelDataTmpl chosen;
  ASSERT_TRUE(chosen.Load(SaveTemplate("One", {city.Url(city.blocks)})) && chosen.OpenData());
  // Called directly, without the Settle of the fixture's Create, so the tree has to list Fresh as
  // soon as the call returns.
  ASSERT_TRUE(chosen.CreateData(project(), {}, "街区", "GDBP://KorvelLocal/Fresh", nullptr));
  EXPECT_THAT(shown(), testing::Contains("Fresh"));

  // This database is made by a plain call, and only the key is tested for finding it. The tree
  // needs the focus first, because the map has a use for the same key.
  ASSERT_TRUE(CSEnsureUrlGDataBase("GDBP://KorvelLocal/Elsewhere"));
  catalogue.setFocus();
  QTest::keyClick(&catalogue, Qt::Key_F5);
  EXPECT_THAT(shown(), testing::Contains("Elsewhere")) << "The key reads the catalogue anew, even beside the map's.";
}

TEST_F(NewDataTest, TheCatalogueKeepsNoTemplateDatabaseThatWasFreed) {
  // The template object lives only inside Create, so by the next line no database opened for it
  // may still be listed.
  ASSERT_TRUE(Create(SaveTemplate("One", {city.Url(city.blocks)}), "街区"));
  EXPECT_THAT(ShownInCatalogue(), Not(Contains(StartsWith("QELOTGDB"))));
}

TEST_F(NewDataTest, TheDialogComesBackAfterAFailure) {
  ReplaceFile(Shipped("WaterNetwork").replace_filename("hdf.zip"), "damaged");
  SaveTemplate("Sound", {city.Url(city.blocks)});

  // One name for each time the dialog appears: first the template whose archive was just damaged,
  // then a sound one.
  std::deque<QString> to_try{"供水管网", "Sound"};
  QTimer hand;
  // Runs at each idle turn of the event loop. Without a dialog it waits; with names left it fills
  // the dialog in; with none left it rejects the dialog, so one that appears too often ends the
  // test instead of blocking it.
  hand.callOnTimeout([&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (to_try.empty()) return dialog->reject();

    // The last tree in the dialog lists the templates, the first one their types.
    auto* const list = dialog->findChildren<QTreeWidget*>().back();
    list->setCurrentItem(list->findItems(to_try.front(), Qt::MatchRecursive).value(0));
    // Removed before OK is clicked, since the timer can fire again while the click is still being
    // handled and must then see the next name.
    to_try.pop_front();
    auto* const name = dialog->findChild<QLineEdit*>();
    // Selecting everything first makes the typed text replace whatever name the field already
    // holds.
    name->selectAll();
    QTest::keyClicks(name, "Mine");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  hand.start();

  desktop.Command("CreateItem");
  EXPECT_THAT(user.messages, ElementsAre(kDamagedTemplateMessage));
  EXPECT_EQ(desktop.Outline(), "Mine");
}

TEST_F(NewDataTest, TheTemplateToolsShowOnlyForANameOfAStar) {
  SaveTemplate("Sound", {city.Url(city.blocks)});
  bool hidden_at_first = false;
  bool shown_for_star = false;
  // An ASSERT that fails inside the lambda leaves only the lambda. These start values then stay as
  // they are and make the expectations at the end fail.
  QString hint = "(not seen)";
  QTimer::singleShot(0, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* const list = dialog->findChildren<QTreeWidget*>().back();
    list->setCurrentItem(list->findItems("Sound", Qt::MatchRecursive).value(0));
    auto* const tools = dialog->findChild<QToolBar*>();
    auto* const name = dialog->findChild<QLineEdit*>();
    hidden_at_first = !tools->isVisible();
    hint = name->toolTip();
    // The star has to be the whole name. For a* the tools must stay hidden, and shown_for_star
    // becomes true only if that held and the lone star then brought them up.
    TypeOver(*name, "a*");
    const bool shown_for_two = tools->isVisible();
    TypeOver(*name, "*");
    shown_for_star = !shown_for_two && tools->isVisible();
    dialog->reject();
  });
  desktop.Command("CreateItem");
  EXPECT_TRUE(hidden_at_first);
  EXPECT_TRUE(shown_for_star);
  EXPECT_EQ(hint, "") << "The name's place tells nothing of the tools.";
}

TEST_F(NewDataTest, EditingATemplateKeepsTheTypeShown) {
  SaveTemplate("Sound", {city.Url(city.blocks)});
  SaveTemplate("Other", {city.Url(city.blocks)});
  QString shown = "(not seen)";
  QTimer::singleShot(0, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* const types = dialog->findChildren<QTreeWidget*>().front();
    auto* const list = dialog->findChildren<QTreeWidget*>().back();
    // Choose the type and then the template, as the edit below acts on the current template.
    types->setCurrentItem(types->findItems("自定义", Qt::MatchRecursive).value(0));
    list->setCurrentItem(list->findItems("Sound", Qt::MatchRecursive).value(0));
    // Armed before the action is triggered, because the editor is modal too. This inner callback
    // runs in the editor's loop, with the first dialog waiting beneath it.
    QTimer::singleShot(0, [&] {
      auto* const editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(editor && editor != dialog);
      auto* const type = editor->findChild<QComboBox*>();
      ASSERT_GT(type->count(), 1);
      // Takes any type but the current one: from index 0 to 1, from every other index to 0. That
      // needs at least two entries, hence the check above.
      type->setCurrentIndex(type->currentIndex() == 0 ? 1 : 0);
      editor->accept();
    });
    for (QAction* action : dialog->findChild<QToolBar*>()->actions()) {
      if (action->text() == "编辑模板") action->trigger();
    }
    // The template now belongs to another type, yet the dialog must still stand at the type chosen
    // before the edit.
    shown = types->currentItem()->text(0);
    dialog->reject();
  });
  desktop.Command("CreateItem");
  EXPECT_EQ(shown, "自定义");
}

TEST_F(NewDataTest, TheDialogSaysWhereItKeepsTemplatesAndNewData) {
  QString said;
  QTimer hand;
  hand.callOnTimeout([&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // The texts of all labels are joined, so the test does not depend on which label names the
    // folder and which the database.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) said += label->text();
    dialog->reject();
  });
  hand.start();
  desktop.Command("CreateItem");
  EXPECT_THAT(FromQt(said), AllOf(HasSubstr((SiteFolder() / "VarnTemplate").string()), HasSubstr("TZDBMASTER")));
}

TEST_F(NewDataTest, WizardsSayWhatTheyNeed) {
  CreationForm form(project(), "/", {});
  for (const auto& [name, options] :
       {std::pair{"CadToNet", 0}, {"FieldToNet", 0}, {"OgcLink", 1}, {"SimpleFeatureClass", 3}}) {
    form.SelectTemplate(catalogue.Find(name));
    // The number packs two flags: 1 for a name, 2 for a location. SimpleFeatureClass needs both, 1
    // + 2 * 1 = 3, and CadToNet neither, 0.
    EXPECT_EQ(form.UsesName() + 2 * form.UsesLocation(), options) << name;
    // No name has been typed, so only the wizards that need nothing are complete on selection.
    EXPECT_EQ(form.IsComplete(), options == 0) << name;
  }
  EXPECT_TRUE(CreateDataWizard("{39CEA5EE-36F4-4643-988C-A7BACB58339E}").As<ICreateOgcLinkWizard>());

  // True although nothing was made: the wizard ran and told the user that the project has no
  // network data.
  EXPECT_TRUE(Create(Shipped("CadToNet"), {}));
  EXPECT_THAT(user.messages, ElementsAre(StartsWith("在当前工程中没有获取到管网数据")));
}

TEST_F(NewDataTest, TheFieldWizardBuildsANetworkAndLeavesTheProjectAsItWas) {
  std::deque<std::string> to_add{city.Url(city.pipes), city.Url(city.valves)};
  QTimer hand;
  // Serves two kinds of modal dialog by turns. The wizard's button opens the browser, which adds
  // the pipes; the same again adds the valves; with to_add empty the wizard gets its name and is
  // accepted.
  hand.callOnTimeout([&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Only the browser holds a catalogue, which tells it from the wizard.
    if (auto* const catalogue = dialog->findChild<CatalogueTree*>()) {
      catalogue->Reveal(to_add.front());
      to_add.pop_front();
      QTest::mouseClick(catalogue->viewport(), Qt::LeftButton, {},
                        catalogue->visualItemRect(catalogue->currentItem()).center());
      QTest::keyClick(dialog, Qt::Key_Return);
      // A browser that the key did not close is dismissed here, so that no later tick asks an
      // empty to_add for its front.
      if (dialog->isVisible()) dialog->reject();
      return;
    }
    const auto buttons = dialog->findChildren<QPushButton*>();
    // The browser that the button opens must find the hand free.
    if (!to_add.empty()) {
      QPushButton* const add = *std::ranges::find(buttons, "添加(&A)...", &QPushButton::text);
      return (void)QMetaObject::invokeMethod(add, &QPushButton::click, Qt::QueuedConnection);
    }
    dialog->findChild<QLineEdit*>()->setText("Built");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // A wizard that refuses to finish is closed as well; otherwise Create would never return.
    if (dialog->isVisible()) dialog->reject();
  });
  hand.start(10);

  EXPECT_TRUE(Create(Shipped("FieldToNet"), {}));
  EXPECT_TRUE(to_add.empty());
  // The network goes into the database of the classes it was built from. The wizard does not
  // append it to the project, so the outline stays empty.
  EXPECT_GT(city.database.xcls_IsExist(SpaceKind::kNetwork, "Built"), 0);
  EXPECT_EQ(desktop.Outline(), "");
}

TEST_F(NewDataTest, TheLinkWizardAppendsTheServiceOfItsFolder) {
  // The layer's name comes from the service and not from the caller, so the name passed here has
  // no effect.
  EXPECT_TRUE(Create(Shipped("OgcLink"), "ignored"));
  EXPECT_EQ(desktop.Outline(), "地图服务");

  // The configuration lies beside the template's description. Without it the wizard has no service
  // to add, and creation fails.
  fs::remove(Shipped("OgcLink").replace_filename(kMapServerConfigFile));
  EXPECT_FALSE(Create(Shipped("OgcLink"), "ignored"));
}

TEST_F(NewDataTest, ADrawingJoinsTheNetworkWholeOrNotAtAll) {
  CCADCls drawing;
  CreateSampleDrawing(city, city.database, drawing);
  // One point is added to the sample, so that both the point class and the line class given to the
  // calls below are put to use.
  drawing.GetSFeatureCls()->pnt_Append(CPoints({5, 5}), nullptr, nullptr);
  ASSERT_TRUE(Create(Shipped("WaterNetwork"), "Mains"));
  CGeomNetCls& network = *_cpGetCurGeomNetCls(project());
  const auto members = network.GetAllSFeatureCls();
  // The tests rely on this order of the template's members: pipes first, valves second, nodes at
  // the end.
  CSFeatureCls &pipes = *members[0], &valves = *members[1], &nodes = *members.back();

  // A class of pipes is no drawing and is refused. The next call does pass a drawing, but names
  // the line class pipes as the target for its points.
  EXPECT_FALSE(AddDrawingToNetwork(city.Url(city.pipes), network, &valves, &pipes));
  EXPECT_FALSE(
      AddDrawingToNetwork(city.Url(drawing), network, &pipes, &pipes));  // The point comes last, and is refused.
  // The lines were taken before the point was refused, so zero pipes shows that they were removed
  // again.
  EXPECT_EQ(pipes.GetObjCount(), 0);

  EXPECT_TRUE(AddDrawingToNetwork(city.Url(drawing), network, &valves, &pipes));
  // The four lines become pipes and the point a valve; eight nodes are two for each line.
  EXPECT_THAT((std::vector{pipes.GetObjCount(), valves.GetObjCount(), nodes.GetObjCount()}), ElementsAre(4, 1, 8));
}

TEST_F(NewDataTest, ANetworkIsBuiltOfPointAndLineClassesOfOneDatabase) {
  SampleDatabase other("Other");
  const std::string pipes = city.Url(city.pipes), valves = city.Url(city.valves);
  // The first three rows fail by their classes: no line class, a class that is neither points nor
  // lines, and classes from two databases. The last two fail by their names alone, since their
  // pipes are acceptable.
  const std::pair<std::string, std::vector<std::string>> kRefused[] = {
      {"New", {valves}},
      {"New", {pipes, city.Url(city.blocks)}},
      {"New", {pipes, other.Url(other.valves)}},
      {"Net", {pipes}},
      {"a/b", {pipes}},
  };
  for (const auto& [name, urls] : kRefused) EXPECT_EQ(BuildNetwork(name, 0, urls), "") << name;
  // One message for each refusal, five in all.
  EXPECT_THAT(user.messages, SizeIs(std::size(kRefused)));

  // New was refused three times above and is still free, so a refused build leaves nothing behind
  // under its name.
  CXAppendItem(project(), "/", BuildNetwork("New", 0, std::vector{pipes, valves}));
  CGeomNetCls* const network = _cpGetCurGeomNetCls(project());
  ASSERT_TRUE(network && network->GetFCls(city.valves.GetSpaceID()));
  EXPECT_EQ(network->GetAllSFeatureCls().back()->GetObjCount(), 8);
}

}  // namespace
}  // namespace lumbra
