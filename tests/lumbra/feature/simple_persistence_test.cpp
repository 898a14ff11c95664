#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/tree/document_root.h"
#include "lumbra/feature/shared/stored_password.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/renderer.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"
#include "simple_layer_fixture.h"
#include "tests/support/failing_stream.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

using namespace std::string_literals;
using SimpleLayerPersistence = SimpleLayerTest;

constexpr size_t kRecordSize = 1136;
constexpr size_t kPasswordOffset = 388;

template <class T>
T At(std::string_view bytes, size_t offset) {
  return Reader(bytes.substr(offset)).Read<T>();
}

std::string TextAt(const std::string& bytes, size_t offset) { return FromGbk(bytes.c_str() + offset); }

std::string PasswordOf(const Ref<ISFeatureLayer>& layer) {
  std::string password;
  layer.As<ILayerLogin>()->GetGDBLogInfo(nullptr, nullptr, nullptr, &password, nullptr);
  return password;
}

TEST_F(SimpleLayerPersistence, TheRecordHasItsFixedLayout) {
  const auto layer = LayerOver(data_.pipes);
  layer->put_LayerName("给水管");
  layer->put_MinScale(2);
  layer->put_MaxScale(3);
  layer->put_Editable(true);
  layer->put_DispSymbolFlag(300);
  layer->put_SymbolScale(1.5);
  layer.As<ISFeatureLayer2>()->put_UserValue(77);
  layer.As<ISFeatureLayer2>()->SetUserInfo("一二三四五六七八九十", 1, 2, 3, 4);
  layer.As<ILayerFilter>()->SetAttCondition("管径 > 100");

  const std::string bytes = Saved(layer);
  const std::string record = bytes.substr(4);
  EXPECT_EQ(At<uint32_t>(bytes, 0), kRecordSize);
  EXPECT_EQ(TextAt(record, 0), "SF74给水管");
  EXPECT_EQ(TextAt(record, 132), "KorvelLocal");
  EXPECT_EQ(At<int32_t>(record, 456), data_.pipes.GetSpaceID());
  EXPECT_EQ(At<Guid>(record, 460), data_.database.GetGUID());
  EXPECT_EQ(At<D_DOT>(record, 544), (D_DOT{3, 2}));
  EXPECT_EQ(At<uint32_t>(record, 564), 7u);
  EXPECT_EQ(TextAt(record, 568), data_.Url(data_.pipes));
  EXPECT_EQ(TextAt(record, 829).size(), 29u);
  EXPECT_EQ(record[1080], 44);
  EXPECT_EQ(At<double>(record, 1088), 1.5);
  EXPECT_EQ(At<int32_t>(record, 1096), 77);
  EXPECT_EQ(TextAt(record, 1100), "一二三四五六七八九");
  EXPECT_EQ(record.substr(1120, 16), "\1\0\3\0\2\0\0\0\4\0\0\0\0\0\0\0"s);
  EXPECT_TRUE(Contains(bytes, "LayerFilter\0"s) && bytes.ends_with("EndFilter\0"s));
  EXPECT_FALSE(Contains(Saved(NewLayer()), "LayerFilter"));

  std::string reserved_in_use = bytes;
  for (const size_t offset : {476, 1081, 1135}) reserved_in_use[4 + offset] = 'x';
  EXPECT_EQ(Saved(Loaded(reserved_in_use)), reserved_in_use);
}

TEST_F(SimpleLayerPersistence, TheOptionsStreamHasItsFixedLayout) {
  const auto layer = LayerOver(data_.pipes);
  const auto storage = CreateMemoryStorage();
  const auto renderer = RedRenderer::Create();
  renderer->settings = {'o', 'n'};
  Set(layer, "STORAGEPOINT", Variant::Address(storage.get(), VT_UI4));
  Set(layer, "TRANSPARENT", Variant::I2(40));
  Set(layer, "BUSESPAREPNT", Variant::OfInteger(VT_BOOL, 1));
  Set(layer, "BUSESPAREREG", Variant::Bool(true));
  Set(layer, "VALSYMPENSIZE", Variant::I2(1));
  Set(layer, "CustomRenderInterface", Variant::Unknown(renderer.get()));
  Set(layer, "CONSTSYBOLSIZE", Variant::R8(2.5));
  Set(layer, "bReduceLine", Variant::Bool(true));
  Saved(layer);
  const std::string block = Saved(layer);

  Ref<IStream> stream;
  ASSERT_EQ(storage->EnumElements().size(), 1u);
  ASSERT_EQ(storage->OpenStream(TextAt(block, 4 + 829), &stream), S_OK);
  const std::string bytes = BytesOf(*stream);
  ASSERT_EQ(bytes.size(), 739u);
  EXPECT_EQ(bytes.substr(0, 6), "\x28\0\0\0\0\0"s);
  EXPECT_EQ(At<PNTSYMBOL_INFOstruct>(bytes, 6).outclr0, 5);
  EXPECT_EQ(At<int32_t>(bytes, 105), 1);
  EXPECT_EQ(At<LINSTYLE_INFOstruct>(bytes, 196).outclr0, 2);
  EXPECT_EQ(At<int16_t>(bytes, 243), -1);
  EXPECT_EQ(At<int16_t>(bytes, 255), 1);
  EXPECT_EQ(TextAt(bytes, 263), "Test.Red");
  EXPECT_EQ(TextAt(bytes, 319), "on");
  EXPECT_EQ(At<double>(bytes, 463), 2.5);
  EXPECT_EQ(bytes.substr(731), "\1\0\0\0\5\0\0\0"s);

  stream->SetSize(731);
  const auto loaded = Loaded(block, storage.get());
  const auto restored = PropertyOf(loaded.get(), "CustomRenderInterface").object().As<ICustomRender>();
  ASSERT_TRUE(restored);
  EXPECT_EQ(dynamic_cast<RedRenderer&>(*restored).settings, renderer->settings);
  EXPECT_EQ(PropertyOf(loaded.get(), "CONSTSYBOLSIZE"), Variant::R8(2.5));
  EXPECT_EQ(PropertyOf(loaded.get(), "bReduceLine"), Variant::Bool(false));
  EXPECT_EQ(PropertyOf(loaded.get(), "ReduceLineStep"), Variant::I4(5));
}

TEST_F(SimpleLayerPersistence, LooksTheSameAfterAGroupWasSavedAndLoaded) {
  const auto pipes = LayerOver(data_.pipes);
  const auto valves = LayerOver(data_.valves);
  const auto blocks = LayerOver(data_.blocks);
  Ref<ILabelInfo> labels;
  pipes->get_LabelInfo(&labels);
  labels->SetRecord(LabelKind::kLine, {"材质"});
  labels->SetEnabled(true);
  AddMaterialTheme(pipes);
  Set(pipes, "BDISPLINDIRECTION", Variant::Bool(true));
  Set(valves, "BUSESPAREPNT", Variant::Bool(true));
  Set(blocks, "REGFILLTYPE", Variant::I2(2));
  Set(blocks, "TRANSPARENT", Variant::I2(70));

  const auto group = GroupOf("Water", {blocks, pipes, valves});
  const auto loaded = GroupOf("");
  const auto storage = CreateMemoryStorage();
  ASSERT_EQ(group.As<IPersistStorage>()->Save(storage.get(), false), S_OK);
  ASSERT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_OK);

  const Canvas before({0, 0, 100, 100}, 400, 400);
  const Canvas after({0, 0, 100, 100}, 400, 400);
  group->Draw(0, before.display(), nullptr);
  loaded->Draw(0, after.display(), nullptr);
  const int ink_without_labels = before.InkIn({0, 0, 100, 100});
  group->DynamicDraw(before.display());
  loaded->DynamicDraw(after.display());
  EXPECT_GT(before.InkIn({0, 0, 100, 100}), ink_without_labels);
  KeepPicture(after.image(), "simple-layers");
  EXPECT_GT(before.Count(kGreen), 0);
  EXPECT_EQ(before.InkIn({0, 0, 100, 100}), after.InkIn({0, 0, 100, 100}));
  EXPECT_EQ(before.Count(kRed), after.Count(kRed));
  EXPECT_EQ(before.At(5, 5), after.At(5, 5));
}

TEST_F(SimpleLayerPersistence, FindsAFileThatMovedWithItsDocument) {
  const auto opener = file_class_opener.Replace([&](const ClassRequest& request) {
    const bool exists = IsFile(request.url.substr(std::string_view("file://").size()));
    return exists ? OpenClass(&data_.database, data_.pipes.GetSpaceID()) : nullptr;
  });
  EnsureFolder(SiteFolder() / "old/data");
  ReplaceFile(SiteFolder() / "old/data/pipes.wl", "");

  const auto document = CreateHostDocument();
  const auto storage = CreateMemoryStorage();
  const auto new_layer_in_document = [&] {
    const auto layer = NewLayer();
    document.As<IDocumentGroupItem>()->InsertItem(layer.As<IDocumentItem>().get(), nullptr);
    Set(layer, "STORAGEPOINT", Variant::Address(storage.get(), VT_UI4));
    return layer;
  };

  document->put_PathName((SiteFolder() / "old/a.map").native());
  const auto saved = new_layer_in_document();
  ASSERT_EQ(saved.As<IDataItem>()->put_URL("file://" + (SiteFolder() / "old/data/pipes.wl").native()), S_OK);
  const auto stream = CreateMemoryStream(Saved(saved));

  std::filesystem::rename(SiteFolder() / "old", SiteFolder() / "new");
  const auto loaded = new_layer_in_document();
  Set(loaded, "COMFILEPATH", Variant::Text((SiteFolder() / "new/a.map").native()));
  ASSERT_EQ(loaded.As<IPersistStream>()->Load(stream.get()), S_OK);
  EXPECT_THAT(UrlOf(loaded), testing::EndsWith("/new/data/pipes.wl"));
  EXPECT_EQ(DrawPipes(loaded), "bbbb");

  const std::string former_folder = "file://" + (SiteFolder() / "old/data").native();
  EXPECT_EQ(loaded.As<IDataItem>()->put_URL(former_folder + "/pipes.wl"), S_OK);
  EXPECT_EQ(loaded.As<IDataItem>()->put_URL(former_folder + "/drains.wl"), S_FALSE);
}

TEST_F(SimpleLayerPersistence, AnOlderFormatKeepsItsTagAndItsRules) {
  const auto older = InFormat73(LayerOver(data_.pipes));
  Ref<IRuleInfo> rules;
  older->get_RuleInfo(&rules);
  Classification by_material;
  by_material.AddField({.name = "材质", .values = {"PE"}});
  rules->SetRules(by_material);
  older.As<ILayerFilter>()->SetAttCondition("管径 = 1");
  EXPECT_TRUE(IsSameObject(rules.get(), older.get()));

  const std::string bytes = Saved(older);
  EXPECT_EQ(bytes.substr(4, 4), "SF73");
  EXPECT_EQ(At<Guid>(bytes, 4 + kRecordSize), CLSID_Renderer);

  const auto loaded = Loaded(bytes);
  std::string condition;
  loaded.As<ILayerFilter>()->GetAttCondition(&condition);
  EXPECT_EQ(loaded.As<IRuleInfo>()->GetRules().item_count(), 1u);
  EXPECT_EQ(condition, "管径 = 1");
  EXPECT_EQ(ClassOf(loaded), nullptr) << "Only themes open the class while loading.";
}

TEST_F(SimpleLayerPersistence, TheFilterRectangleKeepsItsNumbersThroughSaveAndLoad) {
  const D_RECT area{1, 2, 3, 4};
  const auto rectangle_of = [](const Ref<ISFeatureLayer>& filtered) {
    D_RECT kept;
    int16_t mode = -1;
    int16_t flag = -1;
    filtered.As<ILayerFilter>()->GetSpaRectCondition(&kept, &mode, &flag);
    return std::tuple{kept, mode, flag};
  };
  for (const auto& [mode, flag] : {std::pair<int16_t, int16_t>{2, 0}, {0, 3}, {-1, 300}}) {
    const auto layer = LayerOver(data_.pipes);
    layer.As<ILayerFilter>()->SetSpaRectCondition(&area, mode, flag);
    EXPECT_EQ(rectangle_of(layer), std::tuple(area, mode, flag));
    EXPECT_EQ(rectangle_of(Loaded(Saved(layer))), std::tuple(area, mode, flag)) << mode << " " << flag;
  }
}

TEST_F(SimpleLayerPersistence, ThePasswordIsNeverWrittenAndKeptOnlyWhenTheCatalogueSaysSo) {
  const std::tuple<const char*, const char*, bool> cases[] = {{"A", "", false},
                                                              {"B", "Checked=1\n", false},
                                                              {"C", "Ckecked=x\nCkecked=1", false},
                                                              {"D", "[a]\r\nCkecked=1\r\n", true}};
  for (const auto& [server, catalogue, remembered] : cases) {
    ReplaceFile(SettingsFolder() / "kvVaultIni", catalogue);
    const auto layer = NewLayer();
    layer.As<ILayerLogin>()->SetGDBLogInfo(server, 1, "ann", "secret", 1);

    Credential login;
    EXPECT_EQ(Saved(layer).substr(4 + kPasswordOffset, 64), std::string(64, '\0'));
    EXPECT_EQ(PasswordOf(layer), remembered ? "secret" : "") << server;
    EXPECT_EQ(GetLoginInfo(server, &login) == LoginAnswer::kFound, remembered) << server;
  }
}

TEST_F(SimpleLayerPersistence, AScrambledPasswordNeedsItsConstant) {
  std::string bytes = Saved(NewLayer()).replace(4 + kPasswordOffset, 6, "secret");
  for (int position = 0; position < 64; ++position) bytes[4 + kPasswordOffset + position] += 200 + position;

  EXPECT_EQ(PasswordOf(Loaded(bytes)), "");
  WriteSetting(kLegacyPasswordKey, kLegacyPasswordConstant, "200");
  EXPECT_EQ(PasswordOf(Loaded(bytes)), "secret");
}

TEST_F(SimpleLayerPersistence, AnyFailedWriteFailsTheSaveAndKeepsItModified) {
  const auto layer = LayerOver(data_.pipes);
  const auto persist = layer.As<IPersistStream>();
  layer.As<ILayerFilter>()->SetAttCondition("管径 > 100");
  const size_t size = Saved(layer).size();
  layer->put_LayerName("changed");

  for (size_t capacity = kRecordSize; capacity < size; ++capacity) {
    ASSERT_EQ(persist->Save(CreateFailingStream(capacity).get(), true), S_FALSE) << capacity;
  }
  const auto full = CreateFailingStorage();
  Set(layer, "STORAGEPOINT", Variant::Address(full.get(), VT_UI4));
  EXPECT_EQ(persist->Save(CreateMemoryStream().get(), true), S_FALSE);
  EXPECT_EQ(persist->IsDirty(), S_OK);

  layer.As<IDocumentItem>()->RemoveProperty("STORAGEPOINT");
  EXPECT_EQ(persist->Save(CreateMemoryStream().get(), false), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
}

TEST_F(SimpleLayerPersistence, TakesRecordsOfOtherSizes) {
  const auto layer = LayerOver(data_.pipes);
  layer.As<ISFeatureLayer2>()->put_UserValue(77);
  AddMaterialTheme(layer);
  const std::string bytes = Saved(layer);

  for (const uint32_t size : {1088u, 1200u}) {
    std::string record = bytes.substr(4, kRecordSize);
    record.resize(size, 'x');
    const auto loaded = Loaded(ToBytes(size) + record + bytes.substr(4 + kRecordSize));
    int32_t value = -1;
    loaded.As<ISFeatureLayer2>()->get_UserValue(&value);
    EXPECT_EQ(value, size > kRecordSize ? 77 : 0);
    EXPECT_EQ(DrawPipes(loaded), "rgrb");
  }
}

TEST_F(SimpleLayerPersistence, DamageFailsOnlyWithinTheRecord) {
  const auto layer = LayerOver(data_.pipes);
  AddMaterialTheme(layer);
  layer.As<ILayerFilter>()->SetAttCondition("管径 > 100");
  const std::string bytes = Saved(layer);
  const auto load = [](const std::string& damaged) {
    return NewLayer().As<IPersistStream>()->Load(CreateMemoryStream(damaged).get());
  };

  for (size_t size = 0; size < bytes.size(); size += 7) {
    ASSERT_EQ(load(bytes.substr(0, size)), size < 4 + kRecordSize ? S_FALSE : S_OK) << size;
  }
  EXPECT_EQ(load("\xFF\xFF\xFF\xFF" + bytes), S_FALSE);
  EXPECT_EQ(load(std::string(bytes).replace(bytes.find("LayerFilter") + 12, 4, "\xFF\xFF\xFF\xFF")), S_OK);
  EXPECT_EQ(LayerNameOf(*Loaded(ToBytes(uint32_t{kRecordSize}) + std::string(kRecordSize, 'A'))),
            std::string(128, 'A'));
}

}  // namespace
}  // namespace lumbra
