#include "lumbra/document/interfaces/image_layer.h"

#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/framework/data_center.h"
#include "platform/object/class_registry.h"
#include "platform/storage/archive.h"
#include "platform/storage/persist.h"
#include "tests/support/canvas.h"
#include "tests/support/failing_stream.h"

namespace lumbra {
namespace {

/// Draws a green square, and takes any URL but "bad".
class SquareServer final : public Object<SquareServer, IMapServer, IAdjustZoom> {
 public:
  static constexpr Guid kClassId = "5D1F8A36-92C4-4E7B-A063-B8E21C7F49D5"_guid;

  HRESULT PutURL(std::string_view new_url) override { return new_url == "bad" ? S_FALSE : Give(&url, new_url); }
  HRESULT GetURL(std::string* out) override { return Give(out, url); }
  HRESULT Connect() override { return OkOrFalse(!url.empty()); }
  HRESULT Draw(IDisplay* display) override {
    display->DrawImage(Image(1, 1, kGreen), {10, 20, 30, 40});
    return S_OK;
  }
  HRESULT GetBound(double* xmin, double* ymin, double* xmax, double* ymax) override {
    return Give(xmin, 10) | Give(ymin, 20) | Give(xmax, 30) | Give(ymax, 40);
  }
  HRESULT GetInfo(std::string_view key, Variant* value) override {
    return Give(value, key == "LayerName" ? Variant::Text(name) : cancelled);
  }
  HRESULT PutInfo(std::string_view, const Variant&) override { return S_FALSE; }
  HRESULT AdjustZoomScale(IUnknown*, double xmin, double ymin, double xmax, double ymax, bool, bool) override {
    zoomed_to = {xmin, ymin, xmax, ymax};
    return E_FAIL;
  }

  std::string url;
  std::string name = "影像";
  Variant cancelled;
  D_RECT zoomed_to;
};

class ImageLayer : public testing::Test {
 protected:
  ImageLayer() { layer_->PutServer(server_.get(), "Test.Square"); }

  static Ref<IImageLayer> NewLayer() { return CreateInstance<IImageLayer>(CLSID_ImageLayer); }

  bool Draws() {
    canvas_.Clear();
    const bool answered = layer_->Draw(0, canvas_.display(), cancel_.get()) == S_OK;
    EXPECT_EQ(canvas_.At(20, 30), answered ? kGreen : kWhite);
    return answered;
  }

  std::string Saved() const {
    const auto stream = CreateMemoryStream();
    EXPECT_EQ(layer_.As<IPersistStream>()->Save(stream.get(), true), S_OK);
    return BytesOf(*stream);
  }

  HRESULT Load(std::string bytes) {
    layer_ = NewLayer();
    return layer_.As<IPersistStream>()->Load(CreateMemoryStream(std::move(bytes)).get());
  }

  const Module test_classes_{ClassOf<SquareServer>(SquareServer::kClassId, "Test.Square")};
  Ref<SquareServer> server_ = SquareServer::Create();
  Ref<IImageLayer> layer_ = NewLayer();
  Ref<ICancel> cancel_ = CreateInstance<ICancel>(CLSID_Cancel);
  Canvas canvas_;
};

TEST_F(ImageLayer, DrawsOnceVisibleWithinTheLimitsThatAreSet) {
  EXPECT_FALSE(Draws());
  layer_->put_Visible(true);

  const std::tuple<double, double, bool> cases[] = {{0, 0, true},    {1, 1, true},  {0.5, 0, true},
                                                    {0, 0.9, false}, {2, 0, false}, {2, 2, false}};
  for (const auto& [minimum, maximum, draws] : cases) {
    layer_->put_MinScale(minimum);
    layer_->put_MaxScale(maximum);
    EXPECT_EQ(Draws(), draws) << minimum << " to " << maximum;
  }
  EXPECT_EQ(layer_->Draw(0, nullptr, cancel_.get()), S_FALSE) << "The server is given no missing display.";
}

TEST_F(ImageLayer, OnlyATrueBooleanCancelsAndNothingResets) {
  layer_->put_Visible(true);
  for (const auto& [answer, cancelled] :
       {std::pair{Variant::I4(1), false}, {Variant::Bool(true), true}, {Variant::Bool(false), true}}) {
    server_->cancelled = answer;
    Draws();
    EXPECT_EQ(IsCancelled(cancel_.get()), cancelled);
  }
}

TEST_F(ImageLayer, PassesUrlBoundAndZoomOnWhileItHasAServer) {
  D_RECT bound;
  int32_t valid = 0;
  const auto ask_all = [&] {
    return std::vector{layer_.As<IDataItem>()->put_URL("tiles"), layer_->ConnectData(nullptr),
                       layer_->GetLayerBound(&bound, &valid),
                       layer_.As<IAdjustZoom>()->AdjustZoomScale(nullptr, 1, 2, 3, 4, false, false)};
  };
  EXPECT_EQ(layer_->ConnectData(nullptr), S_FALSE);
  EXPECT_EQ(layer_.As<IDataItem>()->put_URL("bad"), S_FALSE);
  EXPECT_EQ(LayerNameOf(*layer_), "");

  EXPECT_THAT(ask_all(), testing::Each(S_OK));
  EXPECT_EQ(bound, (D_RECT{10, 20, 30, 40}));
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(server_->zoomed_to, (D_RECT{1, 2, 3, 4}));

  server_->name = "service.XML";
  EXPECT_THAT(ask_all(), testing::Each(S_OK));
  EXPECT_EQ(LayerNameOf(*layer_), "影像");
  EXPECT_EQ(layer_->put_LayerName("service.xml.bak"), S_OK);

  layer_->PutServer(nullptr, "");
  EXPECT_THAT(ask_all(), testing::Each(S_FALSE));
}

TEST_F(ImageLayer, SwitchingOffALevelThatIsNotReachedChangesNothing) {
  layer_->put_Active(true);
  layer_->put_Editable(false);
  Saved();

  EXPECT_EQ(layer_->put_Active(false), S_FALSE);
  EXPECT_EQ(layer_->put_Editable(false), S_OK);
  EXPECT_EQ(LayerStateOf(*layer_), kLayerSelectable);
  EXPECT_EQ(layer_.As<IPersistStream>()->IsDirty(), S_FALSE);
}

TEST_F(ImageLayer, ALongUrlComesBackToANewServerAcrossItsTwoStoredParts) {
  const std::string kept = std::string(259, 'a') + "图" + std::string(198, 'b');
  layer_.As<IDataItem>()->put_URL(kept + std::string(141, 'c'));
  layer_->put_LayerName("Renamed");
  layer_->put_Visible(true);

  const std::string bytes = Saved();
  ASSERT_EQ(bytes.size(), 1208);
  EXPECT_EQ(bytes.substr(826, 36), "a\xCD" + std::string(32, '\0') +
                                       "\xBC"
                                       "b");
  EXPECT_STREQ(bytes.c_str() + 1080, "Test.Square");

  Ref<IMapServer> server;
  std::string url;
  ASSERT_EQ(Load(bytes), S_OK);
  layer_->GetServer(&server);
  server->GetURL(&url);
  EXPECT_EQ(url, kept);
  EXPECT_EQ(LayerNameOf(*layer_), "影像");
  EXPECT_TRUE(Draws());
}

TEST_F(ImageLayer, KeepsAnUnknownServersSettingsAndReportsShortStreams) {
  layer_.As<IDataItem>()->put_URL("tiles");
  layer_->PutServer(server_.get(), "Not.Installed");
  layer_->put_Visible(true);
  EXPECT_EQ(layer_.As<IPersistStream>()->Save(CreateFailingStream(1207).get(), true), S_FALSE);
  EXPECT_EQ(layer_.As<IPersistStream>()->IsDirty(), S_OK);

  const std::string bytes = Saved();
  EXPECT_EQ(Load(bytes.substr(0, 1207)), S_FALSE);
  EXPECT_EQ(Load(bytes), S_OK);
  EXPECT_FALSE(Draws());
  EXPECT_EQ(Saved(), bytes);
}

TEST_F(ImageLayer, ItsNodeKnowsItOnlyAsInvisibleOrEditable) {
  CDataCenter center;
  CDcNode node;
  node.Create(&center, "/map/tiles");
  node.SetURL("tiles");
  const auto item = layer_.As<IDcNodeItem>();

  layer_->put_Selectable(true);
  ASSERT_EQ(item->Attach(&center, "/map/tiles", 2), S_OK);
  layer_->put_MaxScale(1234567.5);
  EXPECT_EQ(server_->url, "tiles");
  EXPECT_THAT(node.GetValues(),
              testing::IsSupersetOf({testing::Pair("STATE", "EDITABLE"), testing::Pair("MAXSCALE", "1234567.5")}));

  for (const auto& [word, state] : {std::pair{"unvisible", kLayerInvisible}, {"SELECTABLE", kLayerEditable}}) {
    node.SetValue("STATE", word);
    item->Attach(&center, "/map/tiles", 0);
    EXPECT_EQ(LayerStateOf(*layer_), state);
  }

  EXPECT_EQ(item->Detach(nullptr), S_FALSE);
  EXPECT_EQ(item->Detach(&center), S_OK);
  layer_->put_Visible(false);
  EXPECT_EQ(node.GetValues()["STATE"], "EDITABLE");
}

}  // namespace
}  // namespace lumbra
