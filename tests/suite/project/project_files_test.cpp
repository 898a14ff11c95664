#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/object/class_registry.h"
#include "platform/os/files.h"
#include "platform/storage/storage.h"
#include "suite/project/items/data_item.h"
#include "suite/project/served_documents.h"
#include "tests/suite/project/project_fixture.h"
#include "tests/support/probe_layer.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class ProjectFiles : public ProjectTest {
 protected:
  static constexpr double kMinScale = 0.123456789;

  void Furnish() {
    CXAppendGroup(project, "/", "removed");
    CXAppendGroup(project, "/", "底图");
    CXRemoveItem(project, "/1");
    Append("/2", city.blocks);
    Append("/", city.network);
    Append("/", city.pipes);

    Node("/").Rename("供水");
    Node("/4/5").Rename("干管");
    Layer("/4/6")->put_Visible(false);
    Layer("/2/3")->put_MinScale(kMinScale);
    Layer("/7").As<IDataLayer>()->TurnOnOffLayer(2, false);
    CXSetMainStorage(project, "GDBP://me:secret@Remote/City");
    CXSetRecentRange(project, {1, 2, 3, 4.1});
  }

  void ExpectLayersAsFurnished() {
    EXPECT_EQ(Nodes("NAME"), "底图(Blocks) Net(干管 Valves) Pipes");
    EXPECT_EQ(Nodes("CLASS"), "GROUP(SFCLSREG) QELNCLS(NETSLIN NETSPNT) SFCLSLIN");
    EXPECT_EQ(Value("/", "NAME") + LayerNameOf(*Layer("/")), "供水供水");
    EXPECT_EQ(LayerStateOf(*Layer(CXGetItemDcPath(project, 4))), kLayerInvisible);
    EXPECT_EQ(PropertyOf(Layer(CXGetItemDcPath(project, 1)).get(), "MinScale"), Variant::R8(kMinScale));
    EXPECT_FALSE(CXIsDirty(project));
    EXPECT_THAT(user.messages, IsEmpty());
  }

  void ExpectProjectAsFurnished() {
    ExpectLayersAsFurnished();
    EXPECT_EQ(Items(), "/2=底图 /2/3=Blocks /4=Net /4/5=干管 /4/6=Valves /7=Pipes");
    EXPECT_EQ(CXGetMainStorage(project), "GDBP://Remote/City");
    D_RECT recent;
    CXGetRecentRange(project, &recent);
    EXPECT_EQ(recent, (D_RECT{1, 2, 3, 4.1}));

    std::vector<std::string> sub_types;
    for (const CDcNode& node : Node("/7").GetChildren()) {
      sub_types.push_back(Value(node.GetPath(), "SUBCODE") + Value(node.GetPath(), "STATE"));
    }
    EXPECT_THAT(sub_types, ElementsAre("1VISIBLE", "2UNVISIBLE", "3VISIBLE"));
  }

  std::string Path() {
    std::string path;
    CXGetProjectPathName(project, &path);
    return path;
  }
};

TEST_F(ProjectFiles, AProjectComesBackAsItWasLeft) {
  Furnish();
  const std::string path = File("new/./city.qelproj");
  ASSERT_TRUE(CXSaveProjectAs(project, path));

  for (int round = 0; round < 2; ++round) {
    announced.clear();
    ASSERT_TRUE(Reopen(path));
    EXPECT_THAT(announced, ElementsAre(kProjectClosedMessage, kProjectLoadedMessage, kProjectPathMessage));
    EXPECT_EQ(Path(), path);

    Ref<IMap> map;
    CXGetMap(project, &map);
    map->Draw(ImageView::Create()->display.get());
    ExpectProjectAsFurnished();
    ASSERT_TRUE(CXSaveProject(project));
  }
  EXPECT_EQ(CXGetItemDcPath(project, CXAppendGroup(project, "/")), "/8");
}

TEST_F(ProjectFiles, TheOtherFormatsAreUpgradedUnlessThatWouldOverwrite) {
  Furnish();
  ASSERT_TRUE(CXExportMap(project, File("a.MAP")) && CXExportXml(project, File("b.xml")));
  EXPECT_TRUE(CXIsDirty(project));
  EXPECT_EQ(Path(), "");

  ASSERT_TRUE(Reopen(File("a.MAP")));
  EXPECT_EQ(Path(), File("a.qelproj"));
  ExpectLayersAsFurnished();

  ASSERT_TRUE(Reopen(File("b.xml")));
  EXPECT_EQ(Path(), File("b.qelproj"));
  ExpectProjectAsFurnished();

  ReplaceFile(File("b.qelproj"), "somebody's work");
  ASSERT_TRUE(Reopen(File("b.xml")));
  EXPECT_EQ(Path(), File("b.xml"));
  EXPECT_EQ(ReadFile(File("b.qelproj")), "somebody's work");

  // Saving must not go back into the node tree, which would drop what only a project file keeps.
  const std::optional<std::string> tree = ReadFile(File("b.xml"));
  EXPECT_FALSE(CXSaveProject(project));
  user.files.push_back(File("c.qelproj"));
  ASSERT_TRUE(CXSaveProject(project));
  EXPECT_EQ(Path(), File("c.qelproj"));
  EXPECT_EQ(ReadFile(File("b.xml")), tree);
  ASSERT_TRUE(Reopen(File("c.qelproj")));
  ExpectProjectAsFurnished();
}

TEST_F(ProjectFiles, NoFileHoldsAPassword) {
  ASSERT_TRUE(DefineServer({"Remote"}) && GrantLogin("Remote", {"me", "secret"}));
  CGDBServer remote;
  CGDataBase database;
  ASSERT_TRUE(remote.Connect("Remote", "me", "secret") && database.Open(&remote, remote.CreateDB("Far")));
  CSFeatureCls().Create(&database, {.name = "Mains", .geometry_type = SimpleGeometry::kLine});
  CObjectCls().Create(&database, {.name = "Bills"});

  ASSERT_EQ(CXAppendItem(project, "/", "GDBP://me:secret@Remote/Far/sfcls/Mains"), 0);
  ASSERT_EQ(CXAppendItem(project, "/", "GDBP://me:secret@Remote/Far/ocls/Bills"), 1);
  EXPECT_EQ(CXGetItemInfo(project, 1)->password, "secret");
  ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")));
  EXPECT_THAT(*ReadFile(File("a.qelproj")), Not(HasSubstr("secret")));
}

TEST_F(ProjectFiles, ClosingAChangedProjectAsks) {
  CXAppendGroup(project, "/", "G");
  ReplaceFile(File("plain"), "a file where a folder should be");

  user.answers = {Answer::kCancel, Answer::kYes, Answer::kYes};
  user.files = {std::nullopt, File("plain/a")};
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(CXCloseProject(project));
  EXPECT_THAT(user.messages.back(), HasSubstr("保存失败"));
  EXPECT_TRUE(CXIsDirty(project));

  user.answers = {Answer::kYes, Answer::kNo};
  user.files = {File("a")};
  EXPECT_TRUE(CXCloseProject(project));
  EXPECT_EQ(Nodes("NAME"), "");
  EXPECT_THAT(ChildItemsOf(document.get()), IsEmpty());

  ASSERT_TRUE(CXOpenProject(project, File("a.qelproj")));
  CXRemoveItem(project, "/1");
  EXPECT_TRUE(CXCloseProject(project));
  ASSERT_TRUE(CXOpenProject(project, File("a.qelproj")));
  EXPECT_EQ(Items(), "/1=G");
}

TEST_F(ProjectFiles, ALayerThatCannotBeSavedLeavesTheFileAsItWas) {
  const auto layer = ProbeLayer::Named("a");
  Layer("/").As<IGroupLayer>()->Add(layer.get());
  ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")));
  const auto before = ReadFile(File("a.qelproj"));

  layer->saves = false;
  layer->put_LayerName("b");
  EXPECT_FALSE(CXSaveProject(project));
  EXPECT_TRUE(CXIsDirty(project));
  EXPECT_EQ(ReadFile(File("a.qelproj")), before);
}

TEST_F(ProjectFiles, RefusesFilesThatAreNoProjectsAndSaysWhy) {
  CreateCompoundFile(File("empty.map"))->Commit();
  ReplaceFile(File("text.qelproj"), "text");
  ReplaceFile(File("other.xml"), "<Other/>");
  ReplaceFile(File("cut.xml"), "<QelProject");
  const Ref<IStorage> damaged = CreateCompoundFile(File("damaged.qelproj"));
  damaged->SetClass(CLSID_Map);
  damaged->Commit();

  const std::pair<const char*, const char*> cases[] = {
      {"empty.map", "不是工程文件"}, {"text.qelproj", "不是工程文件"}, {"other.xml", "不是工程文件"},
      {"missing.xml", "不存在"},     {"missing.qelproj", "不存在"},    {"cut.xml", "已损坏"},
      {"damaged.qelproj", "已损坏"},
  };
  for (const auto& [name, reason] : cases) {
    EXPECT_FALSE(Reopen(File(name))) << name;
    EXPECT_FALSE(CXIsOpened(project));
    EXPECT_THAT(std::exchange(user.messages, {}), ElementsAre(AllOf(HasSubstr(name), HasSubstr(reason)))) << name;
  }
}

TEST_F(ProjectFiles, DoesNotTrustTheNodesOfAFile) {
  ReplaceFile(File("a.xml"), R"(<QelProject version="1"><Node>
    <Node name="2147483647"><Value key="NAME" text="A"/><Value key="COMARGS" text="/etc/passwd"/>
      <Value key="_EDITLABEL"/></Node>
    <Node name="2147483647"><Value key="NAME" text="B"/></Node>
    <Node name="../x;"><Value key="NAME" text="C"/></Node>
    <Node><Value key="NAME" text="D"/><Value key="URL" text="ftp://x"/></Node></Node></QelProject>)");
  const auto watch = center.Observe([](const DcEvent& event) { EXPECT_NE(event.key, "_EDITLABEL"); });

  ASSERT_TRUE(Reopen(File("a.xml")));
  EXPECT_EQ(Items(), "/2147483647=A /2147483648=B /2147483649=C");
  EXPECT_EQ(Value("/2147483647", "COMARGS"), "menu-group.xml");
  EXPECT_THAT(user.messages, ElementsAre(testing::EndsWith("\nD")));
}

TEST_F(ProjectFiles, AMissingDatabaseIsReportedAndNothingIsLost) {
  Furnish();
  ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")));
  CXCloseProject(project);
  ASSERT_TRUE(city.server.DetachDB("City"));

  ASSERT_TRUE(CXOpenProject(project, File("a.qelproj")));
  EXPECT_THAT(std::exchange(user.messages, {}),
              ElementsAre(AllOf(HasSubstr("数据库不存在：City\n"), HasSubstr("City/sfcls/Blocks"))));
  ASSERT_TRUE(CXSaveProject(project));

  city.server.AttachDB("City", city.database.GetFile());
  ASSERT_TRUE(Reopen(File("a.qelproj")));
  ExpectProjectAsFurnished();
}

TEST_F(ProjectFiles, SaysWhyTheDatabaseFileOfItsLayersDoesNotOpen) {
  Furnish();
  ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")));
  CXCloseProject(project);
  const std::filesystem::path file = city.database.GetFile();

  // The layers of the network that did not open are listed with it, though only their nodes name their classes.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "数据库文件不存在"}, {std::string(2000, 'x'), "文件不是地理数据库（file is not a database）"}};
  for (const auto& [bytes, reason] : cases) {
    if (bytes) {
      ReplaceFile(file, *bytes);
    } else {
      std::filesystem::remove(file);
    }
    ASSERT_TRUE(Reopen(File("a.qelproj")));
    ASSERT_THAT(user.messages, testing::SizeIs(1));
    EXPECT_THAT(Split(std::exchange(user.messages, {}).front(), '\n'),
                ElementsAre("以下图层的数据无法打开：", reason + "：" + file.string(), StartsWith("    Blocks  "),
                            StartsWith("    Net  "), StartsWith("    干管  "), StartsWith("    Valves  "),
                            StartsWith("    Pipes  ")));
  }
}

TEST_F(ProjectFiles, ALayerOfAMissingClassSurvivesSavingUnderANewName) {
  const auto layer = ProbeLayer::Named("foreign");
  layer->payload = "its data";
  Layer("/").As<IGroupLayer>()->Add(layer.get());
  CXAppendGroup(project, "/", "G");
  ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")));
  {
    const Module unavailable{{CLSID_ProbeLayer, [](IUnknown*, Ref<IUnknown>*) { return E_FAIL; }}};
    ASSERT_TRUE(Reopen(File("a.qelproj")));
    EXPECT_EQ(Items(), "/2=G");
    EXPECT_THAT(std::exchange(user.messages, {}), ElementsAre(testing::EndsWith("\nforeign")));
    ASSERT_TRUE(CXSaveProjectAs(project, File("b.qelproj")));
  }
  ASSERT_TRUE(Reopen(File("b.qelproj")));
  EXPECT_EQ(dynamic_cast<ProbeLayer&>(*Layer(CXGetItemDcPath(project, 0))).payload, "its data");
}

TEST_F(ProjectFiles, AServerOpensAFileAsItIsAndLeavesNothingBehind) {
  Furnish();
  ASSERT_TRUE(CXExportMap(project, File("a.map")));
  const size_t objects = LiveObjectCount();

  auto served = std::make_unique<CPipeDocument>();
  served->SetDocumentFstFlg(true);
  EXPECT_FALSE(served->Open(File("missing.map")));
  EXPECT_EQ(served->GetQelData(), nullptr);
  ASSERT_TRUE(served->Open(File("a.map")));
  EXPECT_FALSE(IsFile(File("a.qelproj")));

  CMapDocMng documents;
  documents.AddDocument("City", std::move(served));
  EXPECT_EQ(CXGetItemCount(documents.GetDocument("CITY")->GetQelData()), 6);
  documents.RemoveAll();
  EXPECT_EQ(LiveObjectCount(), objects);
}

}  // namespace
}  // namespace lumbra
