/*
 * Takes two older data files through one long journey: refused by the general command, added
 * through the menu, edited, saved when the window closes, and read again after a restart. Each
 * step builds on the desktop and the files that the last one left, so the order cannot be changed.
 * The scripted files and answers must be set before the menu entry that uses them.
 */
#include "lumbra/document/interfaces/class_layers.h"
#include "platform/legacy/class_backup.h"
#include "platform/os/files.h"
#include "tests/plugin/shell/journey_fixture.h"
#include "tests/support/older_files.h"

namespace lumbra {
namespace {

using namespace testing;

int32_t ClassIdOf(IMapLayer& layer) {
  // Stays 0 if the layer fills in nothing; the four null arguments are values not wanted here.
  int32_t class_id = 0;
  As<ILayerLogin>(&layer)->GetGDBLogInfo(nullptr, nullptr, nullptr, nullptr, &class_id);
  return class_id;
}

TEST_F(JourneyTest, OlderDataUnderAnyNameIsAddedAsLayersAndItsEditsAreSavedIntoItsFile) {
  const std::filesystem::path folder = SiteFolder() / "older";
  const std::filesystem::path lines = folder / "pipes.dat";
  const std::filesystem::path backup = folder / "valves.bak";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(LegacyContent::Of(data_.pipes)->Write(lines));
  ASSERT_TRUE(Backup(data_.valves, backup));

  // 追加图层 takes what a layer opens; the desktop's own 数据 menu reads older data under any name.
  desktop_->Command("AppendItem", "", UrlOfFile(lines) + ";" + UrlOfFile(backup));
  EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("pipes.dat\nfile://" + backup.string())));
  user_->messages.clear();
  // Each choice of the menu entry takes one file, so it is chosen twice.
  user_->files = {lines, backup};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  EXPECT_THAT(desktop_->Outline(), HasSubstr("pipes.dat (子类型 1, 子类型 2, 子类型 3), valves.bak"));
  EXPECT_THAT(user_->messages, IsEmpty());

  // A file that cannot be read is refused with the reason, as a GeoPackage is.
  const std::string bytes = ReadFile(lines).value();
  ReplaceFile(folder / "cut.dat", bytes.substr(0, bytes.size() / 2));
  user_->files = {folder / "cut.dat"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("追加旧格式数据..."));
  ASSERT_THAT(user_->messages, SizeIs(1));
  EXPECT_THAT(user_->messages[0],
              AllOf(HasSubstr("cut.dat"), HasSubstr("作为数据文件读取时: "), Not(EndsWith("作为数据文件读取时: "))));
  user_->messages.clear();
  desktop_->Click("pipes.dat");
  // Replaces number 2 by 7, which turns 1 2 3 into the 1 3 7 expected after the restart.
  user_->texts = {"2 7"};
  ASSERT_TRUE(desktop_->ChooseFromMenuBar("替换图层号..."));
  // Kept for comparison: a different id later shows that the file was loaded into a new class.
  const int32_t class_before = ClassIdOf(*desktop_->Layer("pipes.dat"));

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop_->window().close());
  // Closing must leave no file with a tilde beside the data.
  EXPECT_FALSE(std::filesystem::exists(lines.string() + "~"));
  EXPECT_THAT(user_->messages, ElementsAre("工程已修改，是否保存？"));

  // Opened again, the layers read their files anew: the edit is in the file.
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_NE(ClassIdOf(*desktop_->Layer("pipes.dat")), class_before);
  EXPECT_EQ(NumbersOf(*desktop_->Layer("pipes.dat")), "1 3 7 ");
  EXPECT_EQ(NumbersOf(*desktop_->Layer("valves.bak")), "1 2 ");
  EXPECT_FALSE(desktop_->window().isWindowModified());
}

}  // namespace
}  // namespace lumbra
