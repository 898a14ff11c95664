#include "common/utility/temporary_database.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_selection.h"
#include "lumbra/feature/shared/layer_menus.h"
#include "platform/framework/data_center.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/geometry/spatial_reference.h"
#include "simple_layer_fixture.h"
#include "tests/support/edit_call_log.h"

namespace lumbra {
namespace {

using SimpleLayerConnection = SimpleLayerTest;

int32_t ValidityOf(const Ref<ISFeatureLayer>& layer) {
  int32_t valid = -1;
  layer->get_Valid(&valid);
  return valid;
}

/// A class "Mains" on a server that asks for a login.
struct GuardedClass {
  explicit GuardedClass(const std::string& server_name) {
    EXPECT_TRUE(DefineServer({server_name, 2}) && GrantLogin(server_name, {"ann", "secret"}));
    EXPECT_TRUE(server.Connect(server_name, "ann", "secret") && database.Open(&server, server.CreateDB("Net")));
    EXPECT_GT(mains.Create(&database, {"Mains", SimpleGeometry::kMixed}), 0);
  }

  CGDBServer server;
  CGDataBase database;
  CSFeatureCls mains;
};

TEST_F(SimpleLayerConnection, OpensByIdsOnlyOnceItIsAllowedTo) {
  const auto layer = NewLayer();
  layer.As<ILayerLogin>()->SetGDBLogInfo("korvellocal", data_.database.GetDBID(), {}, {}, data_.pipes.GetSpaceID());
  data_.pipes.UpdateScaleXY(2, 3);
  EXPECT_EQ(layer->Draw(0, canvas_.display(), nullptr), S_FALSE);

  layer->ConnectData(nullptr);
  D_RECT bound;
  int32_t valid = 0;
  double scale = 0;
  ASSERT_EQ(layer->GetLayerBound(&bound, &valid), S_OK);
  layer->get_SymbolScale(&scale);
  EXPECT_EQ(bound, (D_RECT{10, 20, 90, 80}));
  EXPECT_EQ(scale, 3);
  EXPECT_EQ(UrlOf(layer), "GDBP://KorvelLocal/City/sfcls/Pipes");
}

TEST_F(SimpleLayerConnection, TheTemporaryDatabaseGoesBeforeTheUrl) {
  const CQelTempGDataBase temporary;
  CSFeatureCls scratch;
  const int32_t id = scratch.Create(temporary, {"Scratch"});

  const auto layer = NewLayer();
  layer.As<IDataItem>()->put_URL("GDBP://KorvelLocal/City/sfcls/Later");
  ASSERT_GT(CSFeatureCls().Create(&data_.database, {"Later"}), 0);
  layer.As<ILayerLogin>()->SetGDBLogInfo({}, kTempDatabaseId, {}, {}, id);
  layer->ConnectData(nullptr);

  ASSERT_TRUE(ClassOf(layer));
  EXPECT_EQ(ClassOf(layer)->GetSpaceName(), "Scratch");

  D_RECT bound;
  int32_t valid = 1;
  EXPECT_EQ(layer->GetLayerBound(&bound, &valid), S_FALSE) << "An empty class has no bound.";
}

TEST_F(SimpleLayerConnection, CreatesItsClassWhenAskedTo) {
  const auto layer = NewLayer();
  const std::string url = "GDBP://KorvelLocal/City/sfcls/a@b";
  EXPECT_EQ(layer.As<IDataItem>()->put_URL(url), S_FALSE);
  EXPECT_EQ(ValidityOf(layer), 0);

  Set(layer, "NEEDCREATE", Variant::OfInteger(VT_BOOL, 1));
  EXPECT_EQ(layer.As<IDataItem>()->put_URL(url), S_FALSE) << "Only VARIANT_TRUE is on.";
  Set(layer, "NEEDCREATE", Variant::Bool(true));
  Set(layer, "DATATYPE", Variant::I4(SimpleGeometry::kRegion));
  ASSERT_EQ(layer.As<IDataItem>()->put_URL(url), S_OK);
  EXPECT_EQ(ClassOf(layer)->GetGeomType(), SimpleGeometry::kRegion);
  EXPECT_EQ(ValidityOf(layer), 1);
  EXPECT_EQ(UrlOf(layer), url);
}

TEST_F(SimpleLayerConnection, FindsARenamedDatabaseByItsGuid) {
  const std::string bytes = Saved(LayerOver(data_.pipes));
  ASSERT_TRUE(data_.server.DetachDB("City"));
  ASSERT_GT(data_.server.AttachDB("Town", data_.database.GetFile()), 0);

  const auto layer = Loaded(bytes);
  EXPECT_EQ(DrawPipes(layer), "bbbb");
  EXPECT_THAT(UrlOf(layer), testing::StartsWith("GDBP://KorvelLocal/Town/"));

  const auto older = Loaded(bytes.substr(0, 4 + 1136).replace(4, 4, "SF73"));
  older->ConnectData(nullptr);
  EXPECT_EQ(DrawPipes(older), "bbbb");
  EXPECT_THAT(UrlOf(older), testing::HasSubstr("/City/"));
}

TEST_F(SimpleLayerConnection, AComposedUrlKeepsTheStartOfALongDatabaseName) {
  const std::string name = "Water supply network of the city of Nanning";
  ASSERT_GT(data_.server.AttachDB(name, data_.database.GetFile()), 0);
  CGDataBase database;
  ASSERT_TRUE(database.Open(&data_.server, name));
  CSFeatureCls pipes;
  ASSERT_TRUE(pipes.Open(&database, data_.pipes.GetSpaceID()));

  const auto layer = NewLayer();
  layer->Attach_XClsHandle(&pipes);
  EXPECT_EQ(UrlOf(layer), "GDBP://KorvelLocal/" + name.substr(0, 32) + "/sfcls/Pipes");
}

TEST_F(SimpleLayerConnection, GivesUpForGoodOnAnotherServer) {
  const GuardedClass guarded("Shy");
  const auto first = NewLayer();
  ASSERT_EQ(first.As<IDataItem>()->put_URL("GDBP://ann:secret@Shy/Net/sfcls/Mains"), S_OK);

  const auto layer = Loaded(Saved(first));
  EXPECT_EQ(ClassOf(layer), nullptr);
  AppendLoginInfo("Shy", "ann", "secret");
  EXPECT_EQ(layer->Draw(0, canvas_.display(), nullptr), S_FALSE);
  EXPECT_NE(ClassOf(Loaded(Saved(first))), nullptr);
}

TEST_F(SimpleLayerConnection, NoUrlThatItKeepsOrComposesHoldsALogin) {
  GuardedClass guarded("Works");
  const auto by_url = NewLayer();
  EXPECT_EQ(by_url.As<IDataItem>()->put_URL("GDBP://ann:wrong@Works/Net/sfcls/Mains"), S_FALSE);
  EXPECT_EQ(UrlOf(by_url), "GDBP://Works/Net/sfcls/Mains");
  EXPECT_EQ(by_url.As<IDataItem>()->put_URL("GDBP://ann:secret@Works/Net/nonsense/x"), S_FALSE);
  EXPECT_EQ(UrlOf(by_url), "GDBP://Works/Net/nonsense/x");

  const auto adopting = NewLayer();
  adopting->Attach_XClsHandle(&guarded.mains);
  CDataCenter center;
  CDcNode node;
  ASSERT_EQ(adopting.As<IDcNodeItem>()->Attach(&center, "/layer", 1), S_OK);
  ASSERT_TRUE(node.Open(&center, "/layer"));
  EXPECT_EQ(node.GetURL(), "GDBP://Works/Net/sfcls/Mains");
  EXPECT_EQ(NewLayer().As<IDataItem>()->put_URL(node.GetURL()), S_OK);
}

TEST_F(SimpleLayerConnection, AnAdoptedClassLendsItsIdentityOnlyToALayerWithoutOne) {
  const auto fresh = NewLayer();
  ASSERT_EQ(fresh->Attach_XClsHandle(&data_.pipes), S_OK);
  EXPECT_EQ(LayerNameOf(*fresh), "Pipes");
  EXPECT_EQ(DrawPipes(fresh), "bbbb");
  EXPECT_EQ(DrawPipes(Loaded(Saved(fresh))), "bbbb");
  EXPECT_EQ(fresh->Attach_XClsHandle(&data_.names), S_FALSE);

  const auto open = LayerOver(data_.valves);
  open->Attach_XClsHandle(&data_.pipes);
  EXPECT_EQ(LayerNameOf(*open), "");
  EXPECT_EQ(ClassOf(open), &data_.pipes);
  open->Detach_XClsHandle();
  EXPECT_EQ(ClassOf(open)->GetSpaceName(), "Valves");
  EXPECT_EQ(open.As<IDataLayer>()->LoadLayerNumbers(), S_FALSE) << "Detaching switches the layer numbers off.";
}

TEST_F(SimpleLayerConnection, AClassNotYetOpenedByItsOwnerIsStillTheClassItWorksOn) {
  CSFeatureCls lent;
  const auto fresh = NewLayer();
  const auto renderer = RedRenderer::Create();
  Set(fresh, "CustomRenderInterface", Variant::Unknown(renderer.get()));
  fresh->Attach_XClsHandle(&lent);
  EXPECT_EQ(fresh->Draw(0, canvas_.display(), nullptr), S_OK);
  EXPECT_EQ(renderer->calls, "<>");
  EXPECT_EQ(ClassOf(fresh), nullptr);

  lent.Open(&data_.database, data_.pipes.GetSpaceID());
  EXPECT_EQ(ClassOf(fresh), &lent);
  EXPECT_EQ(DrawPipes(fresh), "rrrr");

  // Until the lent class opens, the getters hand out the layer's own class, and so it registers for editing.
  CSFeatureCls unopened;
  const auto open = LayerOver(data_.valves);
  open->Attach_XClsHandle(&unopened);
  ASSERT_TRUE(ClassOf(open));
  EXPECT_EQ(ClassOf(open)->GetSpaceName(), "Valves");
  const Ref<IUnknown> view = CreateMemoryStream();
  open->put_Active(true);
  EXPECT_EQ(open.As<IEditLayer>()->SyncEditLayer(view.get()), S_OK);
  Ref<IUnknown> listed;
  EXPECT_EQ(getEditLayer(view.get(), kActiveList, kEditPoints, &listed), 1);
  open.As<IEditLayer>()->RemoveFromAllViews();
}

TEST_F(SimpleLayerConnection, AClassThatIsNotOpenLendsNoIdentity) {
  const auto stored = LayerOver(data_.pipes);
  stored->put_LayerName("Mains of 1960");
  const auto named = Loaded(Saved(stored));
  CSFeatureCls unopened;
  named->Attach_XClsHandle(&unopened);
  EXPECT_EQ(LayerNameOf(*named), "Mains of 1960");
  const Ref<ILayerLogin> login = named.As<ILayerLogin>();
  int32_t class_id = 0;
  login->GetGDBLogInfo(nullptr, nullptr, nullptr, nullptr, &class_id);
  EXPECT_EQ(class_id, data_.pipes.GetSpaceID());
}

TEST_F(SimpleLayerConnection, NothingKeepsAClassThatTheLayerLetGoOf) {
  for (const bool adopted : {false, true}) {
    auto lent = std::make_unique<CSFeatureCls>();
    lent->Open(&data_.database, data_.pipes.GetSpaceID());
    const auto layer = adopted ? NewLayer() : LayerOver(data_.pipes);
    if (adopted) layer->Attach_XClsHandle(lent.get());
    const auto themes = ThemesOf(layer);
    AddMaterialTheme(layer);
    layer.As<ILayerSelectTool>()->RectSelect(nullptr, -1, COPYSECTION);

    adopted ? layer->Detach_XClsHandle() : layer.As<IDataItem>()->put_URL("GDBP://KorvelLocal/City/sfcls/Gone");
    lent.reset();

    int32_t selected = -1;
    layer.As<ILayerSelection>()->GetCount(&selected);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(themes->DrawClass(nullptr, canvas_.display(), 1), kNothingDrawn);
    EXPECT_EQ(layer.As<IDataLayer>()->LoadLayerNumbers(), S_FALSE);
    EXPECT_TRUE(canvas_.IsBlank());
  }
}

TEST_F(SimpleLayerConnection, AnswersTheReferenceOfItsClassUnlessGivenAnother) {
  const MAP_SRSstruct own = *MAP_SRSstruct::From("EPSG:4547");
  const MAP_SRSstruct other = *MAP_SRSstruct::From("EPSG:4490");
  CSFeatureCls placed;
  placed.Create(&data_.database, {.name = "Placed", .srs_id = data_.database.sRef_Append(own)});
  const auto layer = LayerOver(placed);

  MAP_SRSstruct reference;
  ASSERT_EQ(layer->GetSRS(&reference), S_OK);
  EXPECT_EQ(reference.EpsgCode(), 4547);

  layer->put_SpatialReference(data_.database.sRef_Append(other));
  layer->GetSRS(&reference);
  EXPECT_EQ(reference.EpsgCode(), 4490);

  layer.As<IDataItem>()->put_URL(data_.Url(data_.pipes));
  EXPECT_EQ(layer->GetSRS(&reference), S_FALSE);
}

TEST_F(SimpleLayerConnection, TheReferenceItAnsweredGoesWithItsClass) {
  ExpectTheReferenceOfEachClassItIsGiven<CSFeatureCls>();
}

TEST_F(SimpleLayerConnection, TheSymbolScaleReachesTheClassUnlessProjected) {
  const auto layer = InFormat73(LayerOver(data_.pipes));
  double stored = 0;
  double kept = 0;

  layer->put_SymbolScale(4);
  layer->get_SymbolScale(&kept);
  EXPECT_EQ(kept, 4);

  Set(layer, "DynProjTransFlag", Variant::Bool(true));
  layer->put_SymbolScale(9);
  data_.pipes.GetScaleXY(&stored, nullptr);
  EXPECT_EQ(stored, 4);
}

TEST_F(SimpleLayerConnection, OnlyAFileHasChangesToCommit) {
  struct FileClass : CSFeatureCls {
    bool CommitFile() override { return *writable; }
    const bool* writable = nullptr;
  };
  bool writable = false;
  const auto opener = file_class_opener.Replace([&](const ClassRequest&) {
    auto cls = std::make_unique<FileClass>();
    cls->writable = &writable;
    cls->Open(&data_.database, data_.pipes.GetSpaceID());
    return cls;
  });
  const auto data = LayerOver(data_.pipes).As<IDataItem>();
  const auto modified = [&] {
    int32_t value = -1;
    data->get_Modified(&value);
    return value;
  };

  data->put_Modified(1);
  EXPECT_EQ(modified(), -1);

  ASSERT_EQ(data->put_URL("file:///data/pipes.wl"), S_OK);
  data->put_Modified(1);
  EXPECT_EQ(data->Commit(), S_FALSE);
  EXPECT_EQ(modified(), 1);
  writable = true;
  EXPECT_EQ(data->Commit(), S_OK);
  EXPECT_EQ(modified(), 0);
}

TEST_F(SimpleLayerConnection, RegistersForEditingUnderTheKindsOfItsClass) {
  CSFeatureCls mixed;
  mixed.Create(&data_.database, {"Mixed", SimpleGeometry::kMixed});
  const Ref<IUnknown> view = CreateMemoryStream();
  const std::pair<CSFeatureCls*, uint32_t> cases[] = {
      {&data_.valves, kEditPoints}, {&data_.pipes, kEditLines}, {&data_.blocks, kEditRegions}, {&mixed, 7}};

  for (const auto& [cls, kinds] : cases) {
    const auto layer = LayerOver(*cls);
    layer->put_Active(true);
    ASSERT_EQ(layer.As<IEditLayer>()->SyncEditLayer(view.get()), S_OK);
    for (const uint32_t kind : {kEditPoints, kEditLines, kEditRegions}) {
      Ref<IUnknown> listed;
      EXPECT_EQ(getEditLayer(view.get(), kActiveList, kind, &listed), (kinds & kind) != 0) << kinds;
    }
    layer.As<IEditLayer>()->RemoveFromAllViews();
  }
  EXPECT_EQ(NewLayer().As<IEditLayer>()->PutEditLayer(view.get()), S_FALSE);
}

TEST_F(SimpleLayerConnection, RegistersKindByKindInTheOrderOfEachState) {
  CSFeatureCls mixed;
  mixed.Create(&data_.database, {"Mixed", SimpleGeometry::kMixed});
  const Ref<IUnknown> view = CreateMemoryStream();
  const struct {
    CSFeatureCls* cls;
    uint32_t state;
    std::vector<std::string> calls;
  } cases[] = {
      {&mixed, kLayerActive, {"put 0 1", "put 1 1", "put 0 2", "put 1 2", "put 0 4", "put 1 4"}},
      {&mixed, kLayerEditable, {"put 0 1", "remove 1 1", "put 0 2", "remove 1 2", "put 0 4", "remove 1 4"}},
      {&data_.valves, kLayerEditable, {"remove 1 1", "put 0 1"}},
      {&data_.pipes, kLayerVisible, {"remove 0 2", "remove 1 2"}},
  };
  for (const auto& [cls, state, calls] : cases) {
    const auto layer = LayerOver(*cls);
    layer->put_LayerState(state);
    const EditCallLog log;
    layer.As<IEditLayer>()->SyncEditLayer(view.get());
    EXPECT_EQ(EditCallLog::Of(layer.get()), calls) << state;
  }
}

TEST(LayerMenus, TheMenuNestsTheScaleCommands) {
  struct WithMenu final : Object<WithMenu, ILayerContextMenuImpl> {};
  const LayerMenuItem* menu = nullptr;
  ASSERT_EQ(WithMenu::Create()->get_Menu(&menu), S_OK);

  std::vector<int32_t> commands;
  for (const LayerMenuItem& item : menu->items) {
    if (item.command) commands.push_back(item.command);
    for (const LayerMenuItem& inner : item.items) commands.push_back(-inner.command);
  }
  EXPECT_THAT(commands, testing::ElementsAre(32875, 32876, 32883, -32885, -32884, -32886, 32891, 32892));
}

}  // namespace
}  // namespace lumbra
