#pragma once

#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/custom_render.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/document_item.h"
#include "platform/object/class_registry.h"
#include "platform/object/object.h"
#include "platform/storage/persist.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {

/// A custom renderer that notes its calls and turns lines red.
class RedRenderer final : public Object<RedRenderer, ICustomRender> {
 public:
  static constexpr Guid kClassId = "0B6C1E52-7D34-4A98-B1F0-6E2A9C5D8347"_guid;

  HRESULT get_ProgID(std::string* prog_id) override { return Give(prog_id, "Test.Red"); }
  HRESULT put_RenderInfo(const RenderInfo& info) override { return Give(&settings, info); }
  HRESULT get_RenderInfo(RenderInfo* info) override { return Give(info, settings); }
  HRESULT put_Layer(IUnknown* owner) override { return Give(&layer, owner); }
  HRESULT BeforeDraw(IDisplay*, int16_t* draw) override { return Note("<", draw); }
  HRESULT AfterDraw(IDisplay*) override { return Note(">"); }
  HRESULT BeforeDirectDraw(IDisplay*, int16_t* draw) override { return Note("[", draw); }
  HRESULT AfterDirectDraw(IDisplay*) override { return Note("]"); }
  bool BeforeFeature(int64_t, FeatureSymbols* symbols) override {
    symbols->line = LineOf(kRed);
    return true;
  }

  RenderInfo settings{};
  IUnknown* layer = nullptr;
  bool lets_draw = true;
  std::string calls;

 private:
  HRESULT Note(std::string_view call, int16_t* draw = nullptr) {
    calls += call;
    return Give(draw, lets_draw, S_OK);
  }
};

/// Simple-feature layers over the sample database, and a canvas that shows all of it.
class SimpleLayerTest : public testing::Test {
 protected:
  static Ref<ISFeatureLayer> NewLayer() { return CreateInstance<ISFeatureLayer>(CLSID_SFeatureLayer); }

  Ref<ISFeatureLayer> LayerOver(CStoredCls& cls) const {
    const auto layer = NewLayer();
    EXPECT_EQ(layer.As<IDataItem>()->put_URL(data_.Url(cls)), S_OK);
    return layer;
  }

  static CSFeatureCls* ClassOf(const Ref<ISFeatureLayer>& layer) {
    CSFeatureCls* cls = nullptr;
    layer->get_SFeatureClass(&cls);
    return cls;
  }

  static std::string UrlOf(const Ref<ISFeatureLayer>& layer) {
    std::string url;
    layer.As<IDataItem>()->get_URL(&url);
    return url;
  }

  static Ref<IGisTheme> ThemesOf(const Ref<ISFeatureLayer>& layer) {
    Ref<IUnknown> themes;
    layer.As<IThemeRender>()->get_Themes(&themes);
    return themes.As<IGisTheme>();
  }

  /// Pipes of cast iron red, those of PE green; steel keeps its own blue.
  static Ref<IGisClassTheme> AddMaterialTheme(const Ref<ISFeatureLayer>& layer) {
    const auto theme = ThemesOf(layer)->AddClassTheme("材质");
    theme->AddField({.name = "材质", .values = {"铸铁", "PE"}});
    theme->SetItemInfo(0, {.symbols = {.line = LineOf(kRed)}});
    theme->SetItemInfo(1, {.symbols = {.line = LineOf(kGreen)}});
    theme->SetOn(true);
    return theme;
  }

  static void Set(const Ref<ISFeatureLayer>& layer, std::string_view name, const Variant& value) {
    SetPropertyOf(layer.get(), name, value);
  }

  static std::string Saved(const Ref<ISFeatureLayer>& layer) {
    const auto stream = CreateMemoryStream();
    EXPECT_EQ(layer.As<IPersistStream>()->Save(stream.get(), true), S_OK);
    return BytesOf(*stream);
  }

  static Ref<ISFeatureLayer> Loaded(std::string bytes, IStorage* storage = nullptr) {
    const auto layer = NewLayer();
    if (storage) Set(layer, "STORAGEPOINT", Variant::Address(storage, VT_UI4));
    EXPECT_EQ(layer.As<IPersistStream>()->Load(CreateMemoryStream(std::move(bytes)).get()), S_OK);
    return layer;
  }

  /// The layer's bare record under the tag of format 73, loaded and allowed to connect.
  static Ref<ISFeatureLayer> InFormat73(const Ref<ISFeatureLayer>& layer) {
    const auto older = Loaded(Saved(layer).substr(0, 4 + 1136).replace(4, 4, "SF73"));
    older->ConnectData(nullptr);
    return older;
  }

  /// The colours of the four pipes from south to north: r, g, b, "." for none and "?" for any other.
  std::string PipeColours() const {
    std::string colours;
    for (const double y : {20, 40, 60, 80}) {
      Color seen = kWhite;
      for (const double dy : {-0.5, 0.5}) seen = seen == kWhite ? canvas_.At(30, y + dy) : seen;
      colours += seen == kRed ? 'r' : seen == kGreen ? 'g' : seen == kBlue ? 'b' : seen == kWhite ? '.' : '?';
    }
    return colours;
  }

  /// Draws on a cleared canvas.
  std::string DrawPipes(const Ref<ISFeatureLayer>& layer) {
    canvas_.Clear();
    layer->Draw(0, canvas_.display(), nullptr);
    return PipeColours();
  }

  const Module test_classes_{lumbra::ClassOf<RedRenderer>(RedRenderer::kClassId, "Test.Red")};
  mutable SampleDatabase data_;
  Canvas canvas_;
};

}  // namespace lumbra
