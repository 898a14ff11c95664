#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/store/store.h"
#include "platform/object/class_registry.h"
#include "platform/storage/archive.h"
#include "platform/storage/persist.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "tests/support/canvas.h"
#include "tests/support/failing_stream.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

Ref<IGeomNetClsLayer> NewLayer() { return CreateInstance<IGeomNetClsLayer>("PluginDravel.QelNetLayer"); }

std::vector<std::string> SubLayerNames(IGroupLayer& layer) {
  std::vector<std::string> names;
  for (const Ref<IMapLayer>& child : ChildLayersOf(layer)) names.push_back(LayerNameOf(*child));
  return names;
}

class NetLayerTest : public testing::Test {
 protected:
  NetLayerTest() { layer_.As<IDataItem>()->put_URL(data_.Url(data_.network)); }

  Ref<IQelNetLayeringOptions> Options(const Ref<IGeomNetClsLayer>& layer) {
    Ref<IQelNetLayeringOptions> options;
    layer.As<IQelNetLayer>()->get_LayeringOptions(&options);
    return options;
  }

  /// The heights at which pipes are drawn, at scale 1.
  static std::vector<int> DrawnPipes(IMapLayer& layer) {
    Canvas canvas;
    layer.Draw(0, canvas.display(), nullptr);
    std::vector<int> heights;
    for (const int y : {20, 40, 60, 80}) {
      if (canvas.InkIn(D_RECT::Around({30, y + 0.0}, 2)) > 0) heights.push_back(y);
    }
    return heights;
  }

  SampleDatabase data_;
  Ref<IGeomNetClsLayer> layer_ = NewLayer();
};

TEST_F(NetLayerTest, GradesThinOutThePipesUntilSwitchedOff) {
  EXPECT_EQ(LayerNameOf(*layer_), "Net");
  EXPECT_THAT(SubLayerNames(*layer_), ElementsAre("Pipes", "Valves"));

  WriteLayering(
      *Options(layer_),
      {.enable = 1, .field_name = "管径", .order = BySegmentDesc, .levels = {{.edge = Variant::I4(300), .scale = 2}}});
  EXPECT_THAT(DrawnPipes(*layer_), ElementsAre(60, 80));
  Options(layer_)->put_FieldName("absent");
  EXPECT_THAT(DrawnPipes(*layer_), ElementsAre(20, 40, 60, 80));
}

TEST_F(NetLayerTest, LoadsBackAndFollowsAChangedNetwork) {
  ChildLayersOf(*layer_).front()->put_LayerName("干管");
  Options(layer_)->put_FieldName("管径");
  const auto storage = CreateMemoryStorage();
  ASSERT_EQ(layer_.As<IPersistStorage>()->Save(storage.get(), true), S_OK);
  EXPECT_EQ(BytesOf(*OpenOrCreateStream(*storage, "Url")), ToBytes(CountedWideText(data_.Url(data_.network))));

  CSFeatureCls branches;
  branches.Create(&data_.database, {"Branches", SimpleGeometry::kLine, data_.dataset_id});
  const NetworkMember members[] = {{branches.GetSpaceID()}, {data_.pipes.GetSpaceID()}};
  ASSERT_GT(data_.network.Create(&data_.database, "Net", 0.01, data_.dataset_id, members), 0);

  const auto loaded = NewLayer();
  ASSERT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_OK);
  EXPECT_THAT(SubLayerNames(*loaded), ElementsAre("干管", "Branches"));
  EXPECT_EQ(ReadLayering(*Options(loaded)).field_name, "管径");
  for (const auto& child : ChildLayersOf(*loaded)) EXPECT_TRUE(IsSameObject(ParentOf(child.get()).get(), loaded.get()));
}

TEST_F(NetLayerTest, ChildrenNamedLikeAClassArePointedAtItAndStrangersGo) {
  const auto layer = NewLayer();
  for (const char* name : {"Nobody", "Valves"}) {
    const auto child = CreateInstance<IMapLayer>(CLSID_SFeatureLayer);
    child->put_LayerName(name);
    child->put_MinScale(0.5);
    layer->DragIn(child.get(), nullptr);
  }
  layer.As<IDataItem>()->put_URL(data_.Url(data_.network));
  EXPECT_THAT(SubLayerNames(*layer), ElementsAre("Valves", "Pipes"));
  double kept_scale = 0;
  ChildLayersOf(*layer).front()->get_MinScale(&kept_scale);
  EXPECT_EQ(kept_scale, 0.5);
  EXPECT_TRUE(IsPointSubLayer(*ChildLayersOf(*layer).front()));

  CSFeatureCls hydrants;
  hydrants.Create(&data_.database, {"Hydrants", SimpleGeometry::kPoint, data_.dataset_id});
  const NetworkMember members[] = {{data_.pipes.GetSpaceID()}, {hydrants.GetSpaceID()}, {data_.valves.GetSpaceID()}};
  ASSERT_GT(data_.network.Create(&data_.database, "Net", 0.01, data_.dataset_id, members), 0);
  layer.As<IDataItem>()->put_URL(data_.Url(data_.network));
  EXPECT_THAT(SubLayerNames(*layer), ElementsAre("Valves", "Hydrants", "Pipes"));
}

TEST_F(NetLayerTest, TheClassOfNodesGetsNoSubLayerEvenAsAMember) {
  geodb::Store& store = geodb::StoreOf(&data_.database);
  store.Edit([&] {
    geodb::Entry& network = *store.Find(data_.network.GetSpaceID());
    network.settings.members.push_back({network.settings.node_class_id});
    store.Save(network);
  });
  const auto layer = NewLayer();
  layer.As<IDataItem>()->put_URL(data_.Url(data_.network));
  EXPECT_THAT(SubLayerNames(*layer), ElementsAre("Pipes", "Valves"));
}

TEST_F(NetLayerTest, SavesNoLoginAndReportsFailedWrites) {
  for (const char* stream : {"Url", "Layering"}) {
    EXPECT_EQ(layer_.As<IPersistStorage>()->Save(CreateFailingStorage(stream).get(), true), S_FALSE) << stream;
  }

  const auto storage = CreateMemoryStorage();
  EXPECT_EQ(layer_.As<IDataItem>()->put_URL("GDBP://anna:s3cret@Plant/Water/ncls/Net"), S_OK);
  layer_.As<IPersistStorage>()->Save(storage.get(), true);
  EXPECT_EQ(BytesOf(*OpenOrCreateStream(*storage, "Url")), ToBytes(CountedWideText("GDBP://Plant/Water/ncls/Net")));
}

TEST_F(NetLayerTest, SubLayersOutliveTheNetworkClassAndTheLayer) {
  CGeomNetCls* network = nullptr;
  ASSERT_EQ(layer_->get_GeomNetCls(&network), S_OK);
  EXPECT_EQ(layer_->Attach_XClsHandle(network), S_OK);
  EXPECT_EQ(layer_->Detach_XClsHandle(), S_FALSE);

  layer_.As<IDataItem>()->put_URL(data_.Url(data_.blocks));
  EXPECT_EQ(layer_->get_GeomNetCls(&network), S_FALSE);
  EXPECT_EQ(DrawnPipes(*layer_).size(), 4u);

  const Ref<IMapLayer> pipes = ChildLayersOf(*layer_).front();
  layer_ = nullptr;
  DrawnPipes(*pipes);
  EXPECT_EQ(ParentOf(pipes.get()), nullptr);
}

TEST_F(NetLayerTest, TakesOnlyANetworkAndParentsOnlyWhatItsGroupTook) {
  CGeomNetCls* network = nullptr;
  ASSERT_EQ(layer_->get_GeomNetCls(&network), S_OK);
  EXPECT_EQ(layer_->Attach_XClsHandle(&data_.pipes), S_FALSE);
  EXPECT_EQ(DrawnPipes(*layer_).size(), 4u) << "The network is still there.";

  // Neither the layer nor a group that holds it goes in: the tree would be its own ancestor.
  const auto items = layer_.As<IDocumentGroupItem>();
  const auto outer = CreateInstance<IGroupLayer>(CLSID_GroupLayer);
  outer->DragIn(layer_.As<IMapLayer>().get(), nullptr);
  for (const Ref<IUnknown>& refused : {Ref<IUnknown>(layer_.get()), Ref<IUnknown>(outer.get())}) {
    EXPECT_EQ(items->InsertItem(refused.As<IDocumentItem>().get(), nullptr), S_FALSE);
    EXPECT_EQ(layer_.As<IGroupLayer>()->DragIn(refused.As<IMapLayer>().get(), nullptr), S_FALSE);
  }
  EXPECT_TRUE(IsSameObject(ParentOf(layer_.get()).get(), outer.get()));

  Ref<IDocumentGroupItem> created;
  ASSERT_EQ(items->CreateGroup("组", nullptr, &created), S_OK);
  EXPECT_TRUE(IsSameObject(ParentOf(created.get()).get(), layer_.get()));
}

TEST_F(NetLayerTest, ConnectsByIdsAndRegistersForEditing) {
  const auto layer = NewLayer();
  const auto login = layer.As<ILayerLogin>();
  EXPECT_EQ(login->SetGDBLogInfo("KorvelLocal", data_.database.GetDBID(), "", "", data_.pipes.GetSpaceID()), S_FALSE);
  ASSERT_EQ(login->SetGDBLogInfo("KorvelLocal", data_.database.GetDBID(), "", "", data_.network.GetSpaceID()), S_OK);
  EXPECT_THAT(SubLayerNames(*layer), ElementsAre("Pipes", "Valves"));

  IUnknown* const view = layer_.get();
  Ref<IUnknown> listed;
  layer->put_Editable(true);
  layer.As<IEditLayer>()->SyncEditLayer(view);
  EXPECT_FALSE(getEditLayer(view, kActiveList, kEditNetworks, &listed));
  EXPECT_TRUE(getEditLayer(view, kEditableList, kEditNetworks, &listed) && IsSameObject(listed.get(), layer.get()));
  layer.As<IEditLayer>()->RemoveFromAllViews();
  EXPECT_FALSE(getEditLayer(view, kEditableList, kEditNetworks, &listed));
}

TEST_F(NetLayerTest, RewritesItsUrlInPlaceAndTakesAnEmptyOneForNone) {
  const auto storage = CreateMemoryStorage();
  layer_.As<IDataItem>()->put_URL("GDBP://Plant/Water/ncls/a-network-that-is-not-there");
  ASSERT_EQ(layer_.As<IPersistStorage>()->Save(storage.get(), true), S_OK);
  layer_.As<IDataItem>()->put_URL(data_.Url(data_.network));
  ASSERT_EQ(layer_.As<IPersistStorage>()->Save(storage.get(), true), S_OK);
  CGeomNetCls* network = nullptr;
  const auto loaded = NewLayer();
  ASSERT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_OK);
  EXPECT_EQ(loaded->get_GeomNetCls(&network), S_OK);

  for (const std::string_view stored : {std::string_view("\0\0\0\0", 4), std::string_view("\2\0\0\0\0\0", 6)}) {
    const auto other = CreateMemoryStorage();
    OpenOrCreateStream(*other, "Url")->Write(stored);
    const auto empty = NewLayer();
    empty.As<IPersistStorage>()->Load(other.get());
    std::string url = "?";
    empty.As<IDataItem>()->get_URL(&url);
    EXPECT_EQ(url, "") << stored.size();
    EXPECT_EQ(empty->get_GeomNetCls(&network), S_FALSE);
  }
}

}  // namespace
}  // namespace lumbra
