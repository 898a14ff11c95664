#include "lumbra/document/interfaces/layer_roles.h"
#include "suite/project/items/data_item.h"
#include "suite/project/layers/map_set_layer.h"
#include "tests/suite/project/project_fixture.h"
#include "tests/support/probe_layer.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

TEST_F(ProjectTest, ChoosesALayerForEachKindOfDataAndSortsThem) {
  for (CStoredCls* cls : std::initializer_list<CStoredCls*>{&city.names, &city.valves, &city.network, &city.pipes,
                                                            &city.features, &city.blocks, &city.owners}) {
    EXPECT_NE(Append("/", *cls), kNoItem) << cls->GetSpaceName();
  }
  EXPECT_EQ(Nodes("CLASS"), "ACLS SFCLSPNT QELNCLS(NETSLIN NETSPNT) SFCLSLIN FCLS SFCLSREG OCLS");
  EXPECT_EQ(Node("/2").GetURL(), city.Url(city.valves));

  EXPECT_TRUE(CXSortByType(project, "/"));
  EXPECT_EQ(Nodes("NAME"), "Owners Blocks Features Pipes Net(Pipes Valves) Valves Names");
  EXPECT_EQ(Items(), "/9=Owners /8=Blocks /7=Features /6=Pipes /3=Net /3/4=Pipes /3/5=Valves /2=Valves /1=Names");

  const tagQelDataItem* const network = CXGetItemInfo(project, 4);
  EXPECT_EQ(network->kind, tagQelDataItem::kClass);
  EXPECT_EQ(network->type_code, SpaceKind::kNetwork);
  EXPECT_EQ(network->object->GetSpaceID(), city.network.GetSpaceID());
  EXPECT_EQ(network->server + "/" + network->database, "KorvelLocal/City");

  D_RECT range;
  EXPECT_TRUE(CXGetRange(project, &range));
  EXPECT_TRUE(range.Contains(D_RECT{0, 0, 100, 100}));
}

TEST_F(ProjectTest, RefusesWhatItCannotShowAndStaysClean) {
  for (const char* url : {"", "GDBP://KorvelLocal/City", "GDBP://KorvelLocal/City/sfcls/Nothing",
                          "GDBP://KorvelLocal/City/ncls/Nothing", "GDBP://Nowhere/City/sfcls/Pipes", "file:///a.png"}) {
    EXPECT_EQ(CXAppendItem(project, "/", url), kNoItem) << url;
  }
  EXPECT_EQ(Append("/7", city.pipes), kNoItem);
  EXPECT_EQ(CXAppendItem(project, 0, city.Url(city.pipes)), kNoItem);
  EXPECT_FALSE(CXRemoveItem(project, "/"));
  EXPECT_EQ(CXGetItemInfo(project, 0), nullptr);
  EXPECT_EQ(CXAppendGroup(nullptr, "/"), kNoItem);
  EXPECT_FALSE(CXIsDirty(project));
}

TEST_F(ProjectTest, PathsSurviveRenamingRemovingAndReordering) {
  const int group = CXEnsureGroup(project, "/", "a;b|c/d");
  CXAppendGroup(project, "/");
  CXAppendGroup(project, "/");
  EXPECT_EQ(CXAppendItem(project, group, city.Url(city.owners)), 1);
  EXPECT_EQ(CXEnsureGroup(project, "/", "新建组 2"), 3);
  EXPECT_EQ(Items(), "/1=a;b|c/d /1/4=Owners /2=新建组 /3=新建组 2");

  Node("/1").Rename("A");
  Layer("/2")->put_LayerName("B");
  EXPECT_TRUE(CXRemoveItem(project, "/3"));
  CXAppendGroup(project, "/", "C");
  Node("/5").Rename(">1");
  EXPECT_EQ(Items(), "/5=C /1=A /1/4=Owners /2=B");

  EXPECT_EQ(CXMoveItem(project, "/5", "/", "<1"), 2);
  EXPECT_EQ(CXMoveItem(project, "/2", "/1", ">4"), 1);
  EXPECT_EQ(CXMoveItem(project, "/1", "/1/6", ""), kNoItem);
  EXPECT_EQ(CXMoveItem(project, "/5", "/", "<9"), kNoItem);
  EXPECT_EQ(Items(), "/1=A /1/6=B /1/4=Owners /5=C");
  EXPECT_EQ(Nodes("NAME"), "A(B Owners) C");
}

TEST_F(ProjectTest, FollowsLayersThatOthersAddMoveAndRemove) {
  const auto root = Layer("/").As<IGroupLayer>();
  const auto first = GroupOf("G", {ProbeLayer::Named("a")});
  const auto second = ProbeLayer::Named("b");
  second->url = "GDBP://me:secret@Remote/db/sfcls/b";
  root->Add(first.get());
  root->Add(second.get());
  EXPECT_FALSE(CXOnAddLayer(project, second.get()));
  EXPECT_TRUE(CXIsDirty(project));
  EXPECT_EQ(Nodes("CLASS"), "GROUP(UNKNOWNLAYER) UNKNOWNLAYER");
  EXPECT_EQ(Node("/3").GetURL(), "GDBP://Remote/db/sfcls/b");

  root->MoveLayer(first.get(), second.get());
  EXPECT_EQ(Items(), "/3=b /1=G /1/2=a");
  EXPECT_EQ(Nodes("NAME"), "b G(a)");

  root->Remove(first.get());
  first->put_LayerName("gone");
  EXPECT_EQ(Items(), "/3=b");
  EXPECT_EQ(Nodes("NAME"), "b");
}

TEST_F(ProjectTest, ARelocatedNetworkGetsNewChildren) {
  SampleDatabase other("Other");
  Append("/", city.network);
  Layer("/1").As<IDataItem>()->put_URL(other.Url(other.network));

  EXPECT_EQ(Nodes("CLASS"), "QELNCLS(NETSLIN NETSPNT)");
  for (int index = 0; index < 3; ++index) EXPECT_EQ(CXGetItemInfo(project, index)->database, "Other");
  EXPECT_EQ(Append("/1", city.blocks), kNoItem);
}

TEST_F(ProjectTest, OnlyRealChangesOfNodesMakeItDirty) {
  CXAppendGroup(project, "/", "G");
  CXSetDirty(project, false);

  Node("/1").SetValue("EXPANDED", "TRUE");
  Node("/1").SetValue("_LOCK");
  CXSetRecentRange(project, {0, 0, 1, 1});
  EXPECT_FALSE(CXIsDirty(project));

  Layer("/1")->put_Visible(false);
  EXPECT_TRUE(CXIsDirty(project));
}

TEST_F(ProjectTest, AMapSetShowsItsSheetsTheirFramesOrBoth) {
  CMapSet atlas;
  ASSERT_GT(atlas.Create(&city.database, {.name = "Atlas", .dataset_id = city.dataset_id}), 0);
  ASSERT_EQ(Append("/", atlas), 0);
  EXPECT_EQ(Nodes("CLASS"), "MAPSET");

  for (const MapSetMode mode : {MapSetMode::kGraph, MapSetMode::kFrame, MapSetMode::kFrameAndGraph}) {
    Layer("/1").As<IMapSetLayer>()->put_DisplayMode(mode);
    ASSERT_TRUE(CXSaveProjectAs(project, File("a.qelproj")) && Reopen(File("a.qelproj")));

    const auto view = ImageView::Create();
    view->display->GetTransformation()->SetParameters({.origin_x = -0.5, .origin_y = -0.5});
    Layer("/1")->Draw(1, view->display.get(), nullptr);
    EXPECT_EQ(view->image.at(20, 299 - 60) != kWhite, mode != MapSetMode::kFrame) << "a pipe";
    EXPECT_EQ(view->image.at(10, 299 - 50) != kWhite, mode != MapSetMode::kGraph) << "the pipes' frame";
  }
}

}  // namespace
}  // namespace lumbra
