/*
 * Checks that layers made from older data files and a drawing keep their content, edits and links
 * when the project is saved, moved and exported, and that a file can be picked in the data
 * browser. The sample database supplies the content, from which the older files are written before
 * the desktop starts. Results are read from the outline, from pixels of the map and from the files
 * themselves.
 */
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "suite/project/items/data_item.h"
#include "suite/project/layers/class_url.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/catalogue_tree.h"
#include "suite/shell/shell_calls.h"
#include "tests/support/desktop.h"
#include "tests/support/older_files.h"
#include "tests/support/sample_drawing.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

TEST(OlderData, FilesAndADrawingSurviveSavingAndMovingTheProject) {
  SampleDatabase data;
  const OlderFiles files(data);
  CCADCls drawing;
  CreateSampleDrawing(data, data.database, drawing);
  ASSERT_TRUE(drawing.GetDressCls()->att_Del(1));

  Desktop desktop;
  ScriptedUser user;
  desktop.Command(
      "AppendItem", "",
      Join(std::vector{UrlOfFile(files.regions), UrlOfFile(files.lines), UrlOfFile(files.points), data.Url(drawing)},
           ";"));
  // Kept for the end: every later opening of the project must give this same text.
  const std::string outline = desktop.Outline();
  EXPECT_THAT(outline, testing::MatchesRegex("blocks .blocks.wp.*, pipes .*, valves .valves.wt_ann.*, Plan"));
  CLGoToRect({0, 0, 100, 100});
  EXPECT_EQ(desktop.ColorAt({30, 30}), QColor(0, 255, 0));

  tagQelDataItem valves;
  // Although it comes from a file, the item is recorded as an ordinary simple feature class.
  ASSERT_TRUE(CXGetInfoByDcPath(CLGetGlobalQelData(), desktop.PathOf("valves"), &valves));
  EXPECT_EQ(valves.type_code, SpaceKind::kSimpleFeatureClass);
  EXPECT_EQ(valves.kind, tagQelDataItem::kClass);

  // The same point turns from green to white, so the color really comes from this layer and not
  // from one beneath it.
  desktop.Click("blocks");
  ASSERT_TRUE(desktop.Choose("关闭图层"));
  EXPECT_EQ(desktop.ColorAt({30, 30}), Qt::white);
  ASSERT_TRUE(desktop.Choose("打开图层"));

  CSFeatureCls* blocks = nullptr;
  desktop.Layer("blocks.wp").As<ISFeatureLayer>()->get_SFeatureClass(&blocks);
  ASSERT_TRUE(blocks->att_Del(2));
  desktop.Command("SaveProjectAs", (files.folder / "town.qelproj").string());
  // Counted in the file and not through the layer: saving the project also wrote the deletion
  // back.
  EXPECT_EQ(OlderFiles::CountIn(files.regions), 1);

  // Twice, since hidden layers too must learn of the first move.
  std::filesystem::path folder = files.folder;
  for (const char* place : {"first", "second"}) {
    ASSERT_TRUE(CXSaveProject(CLGetGlobalQelData()));
    // The project and its data move together, so after opening, each layer has to be found from
    // the project's new place.
    std::filesystem::rename(folder, SiteFolder() / place);
    folder = SiteFolder() / place;
    desktop.Command("OpenProject", (folder / "town.qelproj").string());
    CLGoToRect({0, 0, 100, 100});

    EXPECT_EQ(desktop.Outline(), outline);
    EXPECT_EQ(DataUrlOf(desktop.Layer("blocks").get()), UrlOfFile(folder / "blocks.wp"));
    EXPECT_EQ(desktop.ColorAt({30, 30}), QColor(0, 255, 0));
    EXPECT_EQ(desktop.ColorAt({70, 70}), QColor(0, 255, 0));
    // Opening the project replaced its layers, so the class is fetched anew instead of using the
    // earlier pointer.
    desktop.Layer("blocks.wp_line").As<ISFeatureLayer>()->get_SFeatureClass(&blocks);
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->GetGeomType(), SimpleGeometry::kLine);
  }

  ASSERT_TRUE(CXExportXml(CLGetGlobalQelData(), (folder / "nodes.xml").string()));
  // The exported XML opens as a project of its own, with nothing lost from the outline.
  desktop.Command("OpenProject", (folder / "nodes.xml").string());
  EXPECT_EQ(desktop.Outline(), outline);
  EXPECT_THAT(user.messages, testing::ElementsAre(testing::HasSubstr("较新的文件格式")));
}

TEST(OlderData, AFileClickedInTheDataBrowserBecomesALayer) {
  SampleDatabase data;
  const OlderFiles files(data);
  Desktop desktop;
  ScriptedUser user;

  // Armed first, because the command below does not return until the browser is closed.
  QTimer::singleShot(0, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* const tree = dialog->findChild<CatalogueTree*>();
    // Revealing the folder makes it the current item, so the files are its children. The name is
    // checked before the click, as the index alone could hit another file.
    tree->Reveal(UrlOfFile(files.folder));
    const QTreeWidgetItem* const file = tree->currentItem()->child(1);
    ASSERT_EQ(file->text(0), "pipes.wl");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(file).center());
    QTest::keyClick(dialog, Qt::Key_Return);
    // If the key did not close the browser, this does; otherwise the command would wait forever.
    if (dialog->isVisible()) dialog->reject();
  });
  desktop.Command("AppendItem");
  EXPECT_THAT(desktop.Outline(), testing::StartsWith("pipes (pipes.wl"));
  EXPECT_THAT(user.messages, testing::IsEmpty());
}

}  // namespace
}  // namespace lumbra
