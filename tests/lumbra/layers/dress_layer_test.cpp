#include "lumbra/document/class_ids.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/interfaces/layer_state.h"
#include "platform/framework/edit_layer_manager.h"
#include "platform/framework/messages.h"
#include "platform/geodb/servers/logins.h"
#include "platform/object/class_registry.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/storage/archive.h"
#include "tests/support/class_layer_test.h"
#include "tests/support/edit_call_log.h"
#include "tests/support/sample_drawing.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

constexpr D_RECT kFirstName{10, 51, 34, 57};

class DressLayerTest : public ClassLayerTest<IDressLayer, CLSID_DressLayer> {
 protected:
  void SetUp() override { CreateSampleDrawing(data_, data_.database, drawing_); }

  /// Which of the first block, the first and the last pipe, and the first name are drawn.
  std::string Drawn(const Ref<IDressLayer>& layer) {
    canvas_.Clear();
    layer->Draw(0, canvas_.display(), nullptr);
    const auto has_pipe = [&](D_DOT at) { return canvas_.InkIn(D_RECT::Around(at, 2)) > 0; };
    return std::string(canvas_.At(5, 5) == kGreen ? "block " : "") + (has_pipe({50, 20}) ? "first " : "") +
           (has_pipe({50, 80}) ? "last " : "") + (canvas_.InkIn(kFirstName) > 0 ? "name" : "");
  }

  CCADCls drawing_;
};

TEST_F(DressLayerTest, DrawsAllPartsOrWhatTheCaseLetsThrough) {
  const auto layer = LayerOver(drawing_);
  const auto restriction = layer.As<ILayerCase>();
  const auto case_set = [&] {
    CCADSet* set = nullptr;
    const HRESULT result = layer.As<ILayerCase2>()->get_CaseSet(&set);
    EXPECT_EQ(result, OkOrFalse(set));
    return set;
  };
  EXPECT_EQ(Drawn(layer), "block first last name");
  EXPECT_FALSE(case_set());

  restriction->SetCaseCondition("mpLayer = 1");
  EXPECT_EQ(Drawn(layer), "first name");
  EXPECT_EQ(case_set(), case_set());
  EXPECT_EQ(case_set()->GetObjCount(), 3);

  const D_DOT corner[] = {{-1, -1}, {45, -1}, {45, 45}, {-1, 45}, {-1, -1}};
  restriction->SetCaseRegion(corner, std::array{5}, 1);
  EXPECT_EQ(Drawn(layer), "block first ");
  restriction->SetCaseRegion(corner, std::array{5}, 256);
  EXPECT_EQ(restriction->SetCaseRegion(corner, std::array{-5}, 1), S_FALSE);
  EXPECT_EQ(Drawn(layer), "block ");
  EXPECT_EQ(case_set()->GetObjCount(), 1);

  restriction->SetCaseText("libID=0");
  EXPECT_EQ(Drawn(layer), "");
  EXPECT_FALSE(case_set());
}

TEST_F(DressLayerTest, IsEditedThroughItsInnerLayersWhichLetGoWithTheClass) {
  const ViewedMap shown;
  auto layer = LayerOver(drawing_);
  Ref<ISFeatureLayer> features;
  CSFeatureCls* cls = nullptr;
  ASSERT_EQ(layer->get_SFeatureLayer(&features), S_OK);
  features->get_SFeatureClass(&cls);
  ASSERT_TRUE(cls->att_Del(1));
  EXPECT_EQ(Drawn(layer), "block last name");

  const auto is_listed = [&](EditList list, uint32_t kind) {
    layer.As<IEditLayer>()->SyncEditLayer(shown.view.get());
    Ref<IUnknown> inner;
    Ref<IUnknown> owner;
    getEditLayer(shown.view.get(), list, kind, &inner, &owner);
    return inner && IsSameObject(owner.get(), layer.get());
  };
  layer->put_Active(true);
  EXPECT_TRUE(is_listed(kActiveList, kEditRegions) && is_listed(kActiveList, kEditAnnotations));
  layer->put_Active(false);
  EXPECT_TRUE(!is_listed(kActiveList, kEditPoints) && is_listed(kEditableList, kEditPoints));

  layer.As<ILayerCase>()->SetCaseCondition("mpLayer = 1");
  CCADSet* set = nullptr;
  ASSERT_EQ(layer.As<ILayerCase2>()->get_CaseSet(&set), S_OK);
  EXPECT_EQ(layer.As<IDataItem>()->put_URL("GDBP://KorvelLocal/City/cadcls/Nothing"), S_FALSE);
  EXPECT_EQ(layer.As<ILayerCase2>()->get_CaseSet(&set), S_FALSE);
  features->get_SFeatureClass(&cls);
  EXPECT_FALSE(cls);

  ASSERT_EQ(layer.As<IDataItem>()->put_URL(data_.Url(drawing_)), S_OK);
  layer = nullptr;
  features->get_SFeatureClass(&cls);
  EXPECT_FALSE(cls);
}

TEST_F(DressLayerTest, ItsSimpleFeaturesEnterEachListOnceForEachKindOfShape) {
  const ViewedMap shown;
  const auto layer = LayerOver(drawing_);
  Ref<ISFeatureLayer> features;
  layer->get_SFeatureLayer(&features);
  const EditCallLog log;

  layer.As<IEditLayer>()->PutEditLayer(shown.view.get());
  EXPECT_THAT(EditCallLog::Of(features.get()),
              testing::ElementsAre("put 0 1", "put 1 1", "put 0 2", "put 1 2", "put 0 4", "put 1 4"));

  EditCallLog::Clear();
  layer->put_LayerState(kLayerEditable);
  layer.As<IEditLayer>()->SyncEditLayer(shown.view.get());
  EXPECT_THAT(EditCallLog::Of(features.get()),
              testing::ElementsAre("remove 1 1", "put 0 1", "remove 1 2", "put 0 2", "remove 1 4", "put 0 4"));
}

TEST_F(DressLayerTest, CreatesItsClassWithPartsThatGoWithIt) {
  const size_t classes = data_.database.xcls_GetList().size();
  const auto layer = NewLayer();
  D_RECT bound;
  int32_t valid = 1;
  EXPECT_EQ(layer->GetLayerBound(&bound, &valid), S_FALSE);
  EXPECT_EQ(valid, 0);

  Set(layer, "NEEDCREATE", Variant::Bool(true));
  ASSERT_EQ(layer.As<IDataItem>()->put_URL("GDBP://KorvelLocal/City/cadcls/New"), S_OK);
  CCADCls* cls = nullptr;
  layer->get_CADClass(&cls);
  ASSERT_TRUE(cls->GetSFeatureCls()->line_Append(CVarLine({{5, 6}, {7, 8}}), nullptr, nullptr));
  EXPECT_EQ(layer->GetLayerBound(&bound, &valid), S_OK);
  EXPECT_EQ(bound, (D_RECT{5, 6, 7, 8}));

  ASSERT_TRUE(data_.database.xcls_Remove(cls->GetSpaceID()));
  EXPECT_EQ(data_.database.xcls_GetList().size(), classes);
}

TEST_F(DressLayerTest, SwitchingLevelsOffCapsTheState) {
  const auto layer = NewLayer();
  const struct {
    uint32_t before;
    HRESULT (IMapLayer::*setter)(int32_t);
    uint32_t after;
  } cases[] = {{15, &IMapLayer::put_Selectable, 1}, {3, &IMapLayer::put_Selectable, 1},
               {2, &IMapLayer::put_Selectable, 2},  {15, &IMapLayer::put_Editable, 3},
               {15, &IMapLayer::put_Active, 7},     {7, &IMapLayer::put_Visible, 0}};
  for (const auto& c : cases) {
    layer->put_LayerState(c.before);
    (layer.get()->*c.setter)(0);
    EXPECT_EQ(LayerStateOf(*layer), c.after) << "case " << &c - cases;
  }
}

TEST_F(DressLayerTest, AnnouncesChangesAndComesBackFromItsStream) {
  const auto layer = NewLayer();
  int announced = 0;
  const MessageListener host([&](int32_t message, const Variant& argument, int32_t*) {
    announced += message == kLayerChangedMessage && IsSameObject(argument.object().get(), layer.get());
  });
  ASSERT_EQ(layer->Attach_XClsHandle(&drawing_), S_OK);
  EXPECT_EQ(UrlOf(layer), "GDBP://KorvelLocal/City/cadcls/Plan");
  layer->put_LayerName("图纸");
  layer->put_Selectable(true);
  layer->put_Cached(true);
  layer->put_SymbolScale(2.5);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(layer.As<IPersistStream>()->IsDirty(), S_OK);

  const std::string bytes = Saved(layer);
  ASSERT_EQ(bytes.size(), 4 + 1088);
  EXPECT_EQ(bytes.substr(0, 8), ToBytes(1088, 0));
  EXPECT_EQ(bytes.substr(4 + 1080), ToBytes(2.5));
  EXPECT_EQ(layer.As<IPersistStream>()->IsDirty(), S_FALSE);

  const auto cut = NewLayer();
  EXPECT_EQ(cut.As<IPersistStream>()->Load(CreateMemoryStream(bytes.substr(0, 200)).get()), S_FALSE);
  EXPECT_EQ(LayerNameOf(*cut), "图纸") << "What arrived stays.";

  const auto loaded = Loaded(bytes);
  EXPECT_EQ(LayerNameOf(*loaded), "图纸");
  EXPECT_EQ(Drawn(loaded), "");
  loaded->ConnectData(nullptr);
  EXPECT_EQ(Drawn(loaded), "block first last name");

  const std::function<void(ILayerLogin&)> kChangesOfTheStream[] = {
      [](ILayerLogin& login) { login.put_DataSource("Other"); },
      [](ILayerLogin& login) { login.SetGDBLogInfo({}, 2, {}, {}, 3); },
      [&](ILayerLogin&) { loaded->Attach_XClsHandle(&drawing_); },
  };
  for (const auto& change : kChangesOfTheStream) {
    Saved(loaded);
    change(*loaded.As<ILayerLogin>());
    EXPECT_EQ(loaded.As<IPersistStream>()->IsDirty(), S_OK);
  }
}

TEST_F(DressLayerTest, TakesTheIdentityOfAnyClassItIsGivenButNotItsDatabaseId) {
  const auto layer = NewLayer();
  const auto login = layer.As<ILayerLogin>();
  login->SetGDBLogInfo({}, 42, {}, {}, 0);
  ASSERT_EQ(layer.As<IDataItem>()->put_URL(data_.Url(drawing_)), S_OK);
  layer->put_LayerName("图纸");
  ASSERT_EQ(layer->Attach_XClsHandle(&drawing_), S_OK);

  int32_t database_id = 0;
  int32_t class_id = 0;
  login->GetGDBLogInfo(nullptr, &database_id, nullptr, nullptr, &class_id);
  EXPECT_EQ(database_id, 42);
  EXPECT_EQ(class_id, drawing_.GetSpaceID());
  EXPECT_EQ(LayerNameOf(*layer), drawing_.GetSpaceName()) << "Its own class was open.";
}

TEST_F(DressLayerTest, APasswordIsReadAsStoredAndRememberedOnlyOutsideTheDocument) {
  const CGDataBase database = CreateOlderFormatDatabase();
  CCADCls remote;
  CreateSampleDrawing(data_, database, remote);
  int asked = 0;
  const auto prompt = login_prompt.Replace([&](std::string_view, Credential*) {
    ++asked;
    return LoginAnswer::kNone;
  });
  const auto first = NewLayer();
  first.As<ILayerLogin>()->SetGDBLogInfo("OLD", database.GetDBID(), "ann", "wrong", remote.GetSpaceID());
  first->ConnectData(nullptr);
  EXPECT_EQ(Drawn(first), "");
  int32_t visible = 0;
  first->get_Visible(&visible);
  EXPECT_EQ(LayerStateOf(*first), kLayerLoginRefused);
  EXPECT_EQ(visible, 1);

  const auto second = NewLayer();
  second.As<ILayerLogin>()->SetGDBLogInfo("OLD", database.GetDBID(), "ann", {}, remote.GetSpaceID());
  second->ConnectData(nullptr);
  Drawn(second);
  EXPECT_EQ(asked, 1) << "A whole login is tried without asking, and one that was refused is not offered again.";

  const std::string bytes = Saved(first);
  EXPECT_EQ(bytes.find("wrong"), bytes.npos);
  EXPECT_FALSE(FindCredential("Old"));
  std::string password = "?";
  first.As<ILayerLogin>()->GetGDBLogInfo(nullptr, nullptr, nullptr, &password, nullptr);
  EXPECT_EQ(password, "") << "Without the catalogue's word the layer forgets it too.";
  EXPECT_EQ(LayerStateOf(*Loaded(bytes)), kLayerLoginRefused);

  ASSERT_TRUE(ReplaceFile(SettingsFolder() / "kvVaultIni", "Ckecked=1\n"));
  const auto refused = NewLayer();
  refused.As<ILayerLogin>()->SetGDBLogInfo("OLD", database.GetDBID(), "ann", "given", remote.GetSpaceID());
  refused->ConnectData(nullptr);
  Drawn(refused);
  Saved(refused);
  EXPECT_EQ(FindCredential("Old"), (Credential{"ann", "given"})) << "The catalogue is read before the server answers.";

  const auto older = Loaded(std::string(bytes).replace(4 + 388, 6, "secret"));
  older->ConnectData(nullptr);
  EXPECT_EQ(Drawn(older), "block first last name");
  EXPECT_EQ(Saved(older).find("secret"), bytes.npos);
  EXPECT_EQ(FindCredential("Old"), (Credential{"ann", "secret"}));
  EraseCredential("Old");
}

}  // namespace
}  // namespace lumbra
