#include <QComboBox>

#include "common/utility/temporary_database.h"
#include "common/utility/zip_archive.h"
#include "platform/os/zip.h"
#include "plugin/shell/templates/dialogs/template_dialog.h"
#include "plugin/shell/templates/template_edit.h"
#include "tests/plugin/shell/template_fixture.h"
#include "tests/support/desktop.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class DataTemplateTest : public Test {
 protected:
  /// Makes `subject` the template of that file, with its data open.
  void Open(const fs::path& file) { ASSERT_TRUE(subject.Load(file) && subject.OpenData()); }

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& item : subject.items) paths.push_back(item->display_path);
    return paths;
  }

  SampleDatabase city;
  ScriptedUser user;
  const fs::path root = TemplateRoots(TemplateKind::kData).front();
  CQelDataTmpl subject;
};

TEST_F(DataTemplateTest, KeepsItsStoredFormAndReadsGapsByTheKindOfSequence) {
  const fs::path file = root / "T" / kTemplateDescriptionFile;
  const std::string gapped = R"(<L_0><m_strName T="8">a</m_strName></L_0><L_2><m_strName T="8">c</m_strName></L_2>)";
  EnsureFolder(file.parent_path());
  ReplaceFile(file, "<QELPROP><m_arrChildren>" + gapped +
                        R"(</m_arrChildren><m_arrFiles><L_0 T="8">x</L_0></m_arrFiles></QELPROP>)");

  subject.Load(file);
  ASSERT_EQ(subject.items.size(), 2);
  EXPECT_EQ(subject.items.At(0).name.value + subject.items.At(1).name.value, "a");
  CQelPropList<CQelDataTmpl> list;
  list.LoadFromXmlText("<QELPROP>" + gapped + "</QELPROP>");
  EXPECT_EQ(list.size(), 1);

  ASSERT_TRUE(subject.OpenData());  // Without an archive, the items go.
  subject.AddItemFromUrl(city.Url(city.pipes));
  ASSERT_TRUE(subject.Save(file));
  EXPECT_THAT(*ReadFile(file),
              AllOf(HasSubstr(R"(<m_strName T="8">Water/Pipes<)"), HasSubstr(R"(<m_nXClsType T="3">30<)"),
                    HasSubstr(R"(<L_0 T="8">x<)"), Not(HasSubstr("L_2"))));
}

TEST_F(DataTemplateTest, EditsReplaceClassesAndLeaveNothingBehind) {
  const fs::path file = SaveTemplate("T", {city.Url(city.pipes), city.Url(city.blocks)});
  Open(file);
  EXPECT_THAT(Paths(), ElementsAre("/Pipes", "/Blocks")) << "in no dataset";

  subject.items.At(0).removed = true;
  subject.AddItemFromUrl(city.Url(city.pipes));
  ASSERT_TRUE(subject.Save(file));
  Open(file);
  ASSERT_TRUE(subject.CopyData({}, kMaster));
  EXPECT_EQ(CountAt(kMaster + "/sfcls/Pipes"), 0);
  EXPECT_EQ(CountAt(kMaster + "/sfcls/Blocks"), 2);

  subject.items.RemoveAll();
  ASSERT_TRUE(subject.Save(file) && subject.FreeData());
  EXPECT_FALSE(IsFile(subject.GetFilePath("hdf.zip")));
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
}

TEST_F(DataTemplateTest, ATemplateWhoseClassLiesInADatasetStillLoadsAndCopiesIntoIt) {
  const fs::path file = SaveTemplate("T", {city.Url(city.pipes)});
  ASSERT_TRUE(WriteZip(file.parent_path() / "hdf.zip", {{"1.hdf", city.database.GetFile()}}));
  Open(file);
  EXPECT_THAT(Paths(), ElementsAre("Water/Pipes"));
  ASSERT_TRUE(subject.CopyData({}, kMaster));
  EXPECT_EQ(CountAt(kMaster + "/ds/Water/sfcls/Pipes"), 4);
}

TEST_F(DataTemplateTest, TheEditorsCategoryIsOneOfTheKnownOnes) {
  EnsureApplication();
  subject.type.value = "管网";
  const CDlgDataTmpl editing(subject, root, {"通用", "管网"});
  const auto* const category = editing.findChild<QComboBox*>();
  EXPECT_FALSE(category->isEditable());
  EXPECT_EQ(category->currentText(), "管网");

  CQelDataTmpl other;
  other.type.value = "别的";
  EXPECT_EQ(CDlgDataTmpl(other, root, {"通用", "管网"}).findChild<QComboBox*>()->currentIndex(), -1);
}

TEST_F(DataTemplateTest, ItsDataStaysOpenWhenNoItemFindsItsClass) {
  ASSERT_TRUE(subject.Load(SaveTemplate("T", {city.Url(city.blocks)})));
  subject.items.At(0).class_name.value = "Gone";
  ASSERT_TRUE(subject.OpenData());
  EXPECT_TRUE(subject.items.empty());
  EXPECT_FALSE(fs::is_empty(TemporaryFolder()));
  subject.FreeData();
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
}

TEST_F(DataTemplateTest, AnArchiveThatNoItemNamesIsNotCarriedOver) {
  const fs::path file = SaveTemplate("T", {city.Url(city.blocks)});
  ASSERT_TRUE(subject.Load(file));
  subject.items.RemoveAll();
  ASSERT_TRUE(subject.OpenData());
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));

  subject.AddItemFromUrl(city.Url(city.blocks));
  ASSERT_TRUE(subject.Save(file));
  Open(file);
  EXPECT_THAT(Paths(), ElementsAre("/Blocks"));
}

TEST_F(DataTemplateTest, AClassStaysWhileAnyItemNamesIt) {
  const fs::path file = SaveTemplate("T", {city.Url(city.blocks), city.Url(city.blocks)});
  Open(file);
  subject.items.At(0).removed = true;
  ASSERT_TRUE(subject.Save(file));
  Open(file);
  EXPECT_THAT(Paths(), ElementsAre("/Blocks"));
}

TEST_F(DataTemplateTest, ARemovedNetworkGoesAloneFromTheTemplatesData) {
  const fs::path file = SaveTemplate("T", {city.Url(city.network), city.Url(city.blocks)});
  Open(file);
  subject.items.At(0).removed = true;
  ASSERT_TRUE(subject.Save(file) && subject.FreeData());

  const std::string unpacked = TemporaryFolder() / "unpacked.hdf";
  CQelUnzip archive;
  ASSERT_TRUE(archive.OpenZip((file.parent_path() / "hdf.zip").native()) && archive.UnZipFile("1.hdf", unpacked));
  const CQelOTGDataBase data(unpacked);
  std::vector<std::string> left;
  for (const ClassInfo& cls : data->xcls_GetList()) left.push_back(cls.name);
  EXPECT_THAT(left, UnorderedElementsAre("Blocks", "Water", "Pipes", "Valves"));
}

TEST_F(DataTemplateTest, ARenamedClassGoesIntoTheChosenDataset) {
  Open(SaveTemplate("T", {city.Url(city.pipes)}));
  user.options = {2};
  ASSERT_TRUE(subject.CopyData({}, "GDBP://KorvelLocal/City/ds/Gas"));
  const CQelDataIdentifier made(subject.items.At(0).result_url, /*open=*/false);
  EXPECT_TRUE(made.IsAllExist());
  EXPECT_EQ(made.dataset + '/' + made.class_name, "Gas/Pipes(2)");
}

TEST_F(DataTemplateTest, AsksAboutClassesThatExist) {
  Open(SaveTemplate("T", {city.Url(city.blocks), city.Url(city.owners)}));
  const struct {
    std::deque<size_t> answers;
    bool done;
    std::string blocks, owners;
  } kCases[] = {
      {{}, true, "Blocks", "Owners"},        {{0}, false, "", ""},
      {{1, 3}, true, "Blocks", "Owners(2)"}, {{2}, true, "Blocks", "Owners"},
      {{4}, true, "Blocks(2)", "Owners(3)"}, {{3, 9}, false, "Blocks(3)", ""},
  };

  for (const auto& expected : kCases) {
    user.options = expected.answers;
    user.messages.clear();
    EXPECT_EQ(subject.CopyData("ignored", kMaster), expected.done);
    EXPECT_EQ(user.messages.size(), expected.answers.size());
    EXPECT_EQ(CQelDataUrl(subject.items.At(0).result_url).class_name, expected.blocks);
    EXPECT_EQ(CQelDataUrl(subject.items.At(1).result_url).class_name, expected.owners);
  }
  EXPECT_EQ(CountAt(kMaster + "/sfcls/Blocks"), 2);
}

TEST_F(DataTemplateTest, ANetworkOverwritesOnlyTheMembersOfTheNetworkThatItReplaces) {
  subject.AddItemFromUrl(city.Url(city.network));
  ASSERT_TRUE(subject.Save(root / "T" / kTemplateDescriptionFile));
  const std::string home = "GDBP://KorvelLocal/City";

  user.options = {2, 1, 1};
  ASSERT_TRUE(subject.CopyData({}, home));
  EXPECT_THAT(subject.items.At(0).result_url, EndsWith("/Net(2)"));
  ASSERT_TRUE(subject.CopyData("Net(2)", home));
  EXPECT_EQ(city.pipes.GetObjCount(), 4);
  EXPECT_EQ(CountAt(home + "/sfcls/Pipes(2)"), 0);

  ASSERT_TRUE(subject.CopyData({}, home));
  EXPECT_EQ(city.pipes.GetObjCount(), 0);
}

TEST_F(DataTemplateTest, ReportsFailedCopiesWithoutTheLogin) {
  Open(SaveTemplate("T", {city.Url(city.blocks)}));
  EXPECT_TRUE(subject.CopyData({}, "GDBP://li:secret@Nowhere/Town"));
  EXPECT_THAT(user.messages, ElementsAre("在创建以下数据时发生错误\nGDBP://Nowhere/Town/sfcls/Blocks"));

  // Without a class name the copy takes the source's, and asks before it takes that one's place.
  subject.items.At(0).name.value = "Group without a class name/";
  EXPECT_TRUE(subject.CopyData({}, kMaster));
  EXPECT_EQ(CountAt(kMaster + "/sfcls/Blocks"), 2);
  user.options = {0};
  EXPECT_FALSE(subject.CopyData({}, kMaster));
  EXPECT_THAT(user.options, IsEmpty());
  EXPECT_EQ(CountAt(kMaster + "/sfcls/Blocks"), 2);
  EXPECT_THAT(user.messages.back(), HasSubstr("TZDBMASTER/sfcls/Blocks 已存在"));
}

TEST_F(DataTemplateTest, ADamagedArchiveIsRefusedAndKept) {
  const fs::path file = SaveTemplate("T", {city.Url(city.blocks)});
  const fs::path archive = file.parent_path() / "hdf.zip";
  const std::function<bool()> kDamages[] = {
      [&] { return ReplaceFile(archive, "not an archive"); },
      [&] {
        return WriteZip(archive, {{"1.hdf", file}});
      },
      [&] {
        return WriteZip(archive, {{"2.hdf", city.database.GetFile()}});
      },
      [&] {
        return WriteZip(archive, {{"1.hdf", city.database.GetFile()}, {"../../escaped", file}});
      },
  };

  for (const auto& damage : kDamages) {
    ASSERT_TRUE(damage());
    const auto bytes = ReadFile(archive);
    subject.Load(file);
    EXPECT_FALSE(subject.OpenData() || subject.Save(file));
    EXPECT_EQ(subject.items.size(), 1);
    EXPECT_TRUE(ReadFile(archive) == bytes && fs::is_empty(TemporaryFolder()));
  }
  EXPECT_FALSE(IsFile(SiteFolder() / "escaped"));
}

TEST_F(DataTemplateTest, TouchesOnlyItsOwnIcon) {
  const fs::path file = SaveTemplate("T", {});
  const fs::path outside = root / "outside.png";
  const fs::path stored = root / "T/QelTmplDesc.png";
  ReplaceFile(outside, "picture");
  subject.Load(file);

  for (const char* hostile : {"../outside.png", ".."}) {
    subject.icon.value = hostile;
    EXPECT_EQ(subject.GetIconPath(), "");
    subject.SetIconSource({});
    ASSERT_TRUE(subject.Save(file) && IsFile(outside));
  }
  fs::create_symlink(file, stored);
  for (const fs::path& source : {outside, stored}) {
    subject.SetIconSource(source);
    ASSERT_TRUE(subject.Save(file));
    EXPECT_EQ(ReadFile(subject.GetIconPath()), "picture");
    EXPECT_FALSE(fs::is_symlink(stored));
  }

  EXPECT_EQ(subject.SetIconSource(root / "missing.png"), stored);
  subject.SetIconSource({});
  EXPECT_TRUE(subject.Save(file) && !IsFile(stored));
}

TEST_F(DataTemplateTest, ANewTemplateGetsAFolderOfItsOwn) {
  const auto taken = ReadFile(SaveTemplate("Taken", {}));
  TemplateEdit edit(subject, root);
  EXPECT_FALSE(edit.Save({.name = " ", .type = "t"}) || edit.Save({.name = "A"}));
  EXPECT_THAT(user.messages, IsEmpty());

  for (const char* name : {".", "..", "a/b", "..\\b", "Taken"}) EXPECT_FALSE(edit.Save({.name = name, .type = "t"}));
  EXPECT_THAT(user.messages, AllOf(SizeIs(5), Each("保存失败, 请与管理员联系.")));
  EXPECT_EQ(ReadFile(root / "Taken/QelTmplDesc.xml"), taken);

  edit.Import({city.Url(city.owners), "GDBP://li:secret@KorvelLocal/City/sfcls/Missing"}, true);
  EXPECT_TRUE(edit.Save({.name = " A ", .type = "t"}) && IsFile(root / "A/hdf.zip"));
  EXPECT_THAT(user.messages.back(), EndsWith("无法导入\nGDBP://KorvelLocal/City/sfcls/Missing"));
}

TEST_F(DataTemplateTest, CancellingRevertsAndDeletingSparesTheRoot) {
  const fs::path file = SaveTemplate("T", {city.Url(city.blocks)});
  subject.Load(file);
  TemplateEdit edit(subject, root);
  edit.Import({city.Url(city.owners)}, false);
  subject.items.At(0).removed = true;
  edit.Cancel();
  EXPECT_TRUE(subject.items.size() == 1 && !subject.items.At(0).removed);

  fs::copy_file(file, root / "loose.xml");
  CQelDataTmpl loose;
  loose.Load(root / "loose.xml");
  TemplateEdit(loose, root).Delete();
  EXPECT_THAT(user.messages, ElementsAre(EndsWith("loose.xml")));
  ASSERT_TRUE(IsFile(file));

  TemplateEdit(subject, root).Delete();
  EXPECT_FALSE(IsFolder(root / "T"));
}

TEST_F(DataTemplateTest, TheCatalogueJoinsBothRootsAndShipsEachTemplateOnce) {
  fs::copy(SaveTemplate("T", {}).parent_path(), TemplateRoots(TemplateKind::kData).back() / "Copy");
  TemplateCatalogue catalogue(TemplateKind::kData);
  EXPECT_THAT(catalogue.Types(), UnorderedElementsAre("管网", "通用", "自定义"));
  EXPECT_THAT(catalogue.OfType("自定义"), SizeIs(2));

  // Types that differ in case are one type, whose templates are each listed once.
  for (const char* type : {"Pipes", "PIPES"}) {
    CQelDataTmpl typed;
    typed.name.value = type + std::string("T");
    typed.type.value = type;
    ASSERT_TRUE(typed.Save(root / typed.name.value / kTemplateDescriptionFile));
  }
  catalogue.Reload();
  EXPECT_THAT(catalogue.Types(), AllOf(SizeIs(4), testing::Contains(AnyOf("Pipes", "PIPES"))));
  EXPECT_THAT(catalogue.OfType("pipes"), SizeIs(2));

  ASSERT_TRUE(catalogue.Find("waternetwork")->RemoveTemplate());
  catalogue.Reload();
  EXPECT_EQ(catalogue.Find("WaterNetwork"), nullptr);
}

}  // namespace
}  // namespace lumbra
