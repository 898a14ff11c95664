/*
 * Supplies what tests of class layers share: a renderer that records how it is called, a database
 * on an older-format server, and a fixture that is generic over the layer type and its class id.
 * The fixture's helpers create layers, point them at classes of the sample database by URL, and
 * take them through Save and Load on memory streams. Most helpers are static and work on the layer
 * they are given; those that need a class URL or the database use data_.
 */
#pragma once

#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/custom_render.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/document_item.h"
#include "platform/geometry/spatial_reference.h"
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
  // The marks make `calls` a trace in call order: "<>" is a BeforeDraw followed by an AfterDraw,
  // and "[]" is the same pair for direct drawing.
  HRESULT BeforeDraw(IDisplay*, int16_t* draw) override { return Note("<", draw); }
  HRESULT AfterDraw(IDisplay*) override { return Note(">"); }
  HRESULT BeforeDirectDraw(IDisplay*, int16_t* draw) override { return Note("[", draw); }
  HRESULT AfterDirectDraw(IDisplay*) override { return Note("]"); }
  bool BeforeFeature(int64_t, FeatureSymbols* symbols) override {
    // Replaces the line symbol alone, with a red one of width 0; the other symbols stay as the
    // caller filled them.
    symbols->line = LineOf(kRed);
    return true;
  }

  RenderInfo settings{};
  // A plain pointer, not a Ref, so the renderer does not release it when it goes.
  IUnknown* layer = nullptr;
  // Both Before calls hand this out through `draw`; a test clears it to ask the layer not to draw.
  bool lets_draw = true;
  std::string calls;

 private:
  // The After calls have no answer to fill, so `draw` is null for them.
  HRESULT Note(std::string_view call, int16_t* draw = nullptr) {
    calls += call;
    return Give(draw, lets_draw, S_OK);
  }
};

/// An empty database on a server that says that it passes on older-format data.
inline CGDataBase CreateOlderFormatDatabase() {
  CGDBServer server;
  CGDataBase database;
  // The definition comes first because the login and the connection both refer to the server as
  // "Old".
  EXPECT_TRUE(DefineServer({"Old", 0, {{"MngrModule", "kvLegacyBroker"}, {"XclsModule", "kvLegacyKinds"}}}));
  // The && keeps the order: the connection is tried only once the login that it uses has been
  // granted.
  EXPECT_TRUE(GrantLogin("Old", {"ann", "secret"}) && server.Connect("Old", "ann", "secret"));
  EXPECT_TRUE(database.Open(&server, server.CreateDB("Files")));
  return database;
}

/// Layers of one class over the sample database, and a canvas that shows all of it.
template <class Layer, const Guid& kClassId>
class ClassLayerTest : public testing::Test {
 protected:
  static Ref<Layer> NewLayer() { return CreateInstance<Layer>(kClassId); }

  Ref<Layer> LayerOver(CStoredCls& cls) const {
    const auto layer = NewLayer();
    EXPECT_EQ(layer.template As<IDataItem>()->put_URL(data_.Url(cls)), S_OK);
    return layer;
  }

  static std::string UrlOf(const Ref<Layer>& layer) {
    std::string url;
    layer.template As<IDataItem>()->get_URL(&url);
    return url;
  }

  static Ref<IGisTheme> ThemesOf(const Ref<Layer>& layer) {
    Ref<IUnknown> themes;
    // get_Themes hands out a bare IUnknown, so the theme interface takes a second query.
    layer.template As<IThemeRender>()->get_Themes(&themes);
    return themes.As<IGisTheme>();
  }

  static void Set(const Ref<Layer>& layer, std::string_view name, const Variant& value) {
    SetPropertyOf(layer.get(), name, value);
  }

  static std::string Saved(const Ref<Layer>& layer) {
    const auto stream = CreateMemoryStream();
    EXPECT_EQ(layer.template As<IPersistStream>()->Save(stream.get(), true), S_OK);
    return BytesOf(*stream);
  }

  static Ref<Layer> Loaded(std::string bytes, IStorage* storage = nullptr) {
    const auto layer = NewLayer();
    // The storage goes in before Load, because the record is read during that call and the layer
    // may need the storage by then.
    if (storage) Set(layer, "STORAGEPOINT", Variant::Address(storage, VT_UI4));
    EXPECT_EQ(layer.template As<IPersistStream>()->Load(CreateMemoryStream(std::move(bytes)).get()), S_OK);
    return layer;
  }

  /// The layer's bare record under the tag of format 73, loaded and allowed to connect.
  static Ref<Layer> InFormat73(const Ref<Layer>& layer, size_t fixed_part_size = 4 + 1136) {
    // The cut keeps the first 1140 bytes by default and drops whatever was saved after them. "73"
    // then overwrites the two bytes at offsets 6 and 7; as it replaces two with two, nothing
    // behind it shifts. A layer whose fixed part has another length must pass its own size.
    const auto older = Loaded(Saved(layer).substr(0, fixed_part_size).replace(6, 2, "73"));
    int16_t connected = 0;
    // The answer in `connected` is not looked at, so a test has to judge the connection by the
    // layer it gets back.
    older->ConnectData(&connected);
    return older;
  }

  /// A layer given a class of the kind `Cls` by URL, or attached to one, answers the reference of that class, and
  /// that of another class once it is given that one.
  template <class Cls>
  void ExpectTheReferenceOfEachClassItIsGiven() const {
    Cls first;
    Cls second;
    first.Create(&data_.database,
                 {.name = "First", .srs_id = data_.database.sRef_Append(*MAP_SRSstruct::From("EPSG:4547"))});
    second.Create(&data_.database,
                  {.name = "Second", .srs_id = data_.database.sRef_Append(*MAP_SRSstruct::From("EPSG:4490"))});
    const auto answered = [](const Ref<Layer>& layer) {
      MAP_SRSstruct reference;
      // Any result but S_OK reads as 0, which matches neither of the expected codes.
      return layer->GetSRS(&reference) == S_OK ? reference.EpsgCode() : 0;
    };

    // Each pass starts with a new layer and then gives that same layer the second class. A layer
    // that kept the reference of the first would still answer 4547 where 4490 is expected.
    for (const bool by_url : {true, false}) {
      const auto layer = by_url ? LayerOver(first) : NewLayer();
      if (!by_url) layer->Attach_XClsHandle(&first);
      EXPECT_EQ(answered(layer), 4547);

      by_url ? layer.template As<IDataItem>()->put_URL(data_.Url(second)) : layer->Attach_XClsHandle(&second);
      EXPECT_EQ(answered(layer), 4490) << (by_url ? "by URL" : "attached");
    }
  }

  // Declared first, so it is built before the database and the canvas and destroyed after them.
  const Module test_classes_{lumbra::ClassOf<RedRenderer>(RedRenderer::kClassId, "Test.Red")};
  // Mutable so that const helpers can still create classes in the database.
  mutable SampleDatabase data_;
  Canvas canvas_;
};

}  // namespace lumbra
