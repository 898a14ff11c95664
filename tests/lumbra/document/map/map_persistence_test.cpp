/*
 * Saves a map to structured storage, loads it into a fresh one and compares, then repeats this
 * with damaged, resized and failing storages. Furnish fills the map and ExpectFurnished checks the
 * result, so the two have to change together. StreamOf lets a test read or cut a single stream.
 * Comparing raw bytes catches a moved or widened field even where saving and loading still agree
 * with each other.
 */
#include "platform/os/encoding.h"
#include "platform/os/site.h"
#include "tests/lumbra/document/map/map_fixture.h"
#include "tests/support/failing_stream.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

const PageFrame kFrame{"第一幅", {1, 2, 3, 4}};

// The settings get differing numbers (0, 2, 3, 4, 5), so two fields swapped on the way to storage
// and back cannot pass. B sits two groups deep, which makes loading look for the active layer
// below the top level.
void Furnish(ViewedMap& viewed) {
  IMap& map = *viewed.map;
  const auto active = ProbeLayer::Named("B");
  map.AddLayer(GroupOf("G", {ProbeLayer::Named("A"), GroupOf("H", {active})}).get());
  map.AddLayer(ProbeLayer::Named("C").get());
  map.put_ActiveLayer(active.get());

  map.put_Name("供水");
  map.put_Description("城区");
  map.put_Visible(0);
  map.put_DynProjTransFlag(2);
  const MAP_SRSstruct reference{.name{'x'}, .defined = 1};
  map.put_TargetSRS(&reference);
  As<ICartoElement>(&map)->put_FastDraw(3);
  As<ICartoElement>(&map)->put_IsDispFrame(4);
  SetPropertyOf(&map, "PICTURESIZE", Variant::I4(5));

  Ref<ICartoElement> legend;
  viewed.surround->CreateLegend(&legend);
  legend->put_Name("管线图例");
  AddMark(*viewed.marks, "水厂");
  FramesOf(map).AddFrame(kFrame);

  AddTier<StreamTier>(map, "first");
  AddTier<StreamInitTier>(map, "init");
  AddTier<StorageTier>(map, "storage");
  AddTier<StreamTier>(map, "bad");
  AddTier<StreamTier>(map, "twin");
}

void ExpectFurnished(const ViewedMap& viewed) {
  const Ref<IMap>& map = viewed.map;
  EXPECT_EQ(OutlineOf(*map), "G(A H(B)) C");
  EXPECT_EQ(LayerNameOf(*Ask(map, &IMap::get_ActiveLayer)), "B");
  EXPECT_EQ(Ask(map, &IMap::get_Name), "供水");
  EXPECT_EQ(Ask(map, &IMap::get_Description), "城区");
  EXPECT_EQ(Ask(map, &IMap::get_Visible), 0);
  EXPECT_EQ(Ask(map, &IMap::get_DynProjTransFlag), 2);
  EXPECT_EQ(Ask(map, &IMap::get_TargetSRS)->name[0], 'x');
  EXPECT_EQ(Ask(map, &ICartoElement::get_FastDraw), 3);
  EXPECT_EQ(Ask(map, &ICartoElement::get_IsDispFrame), 4);
  EXPECT_EQ(PropertyOf(map.get(), "PICTURESIZE"), Variant::I4(5));
  EXPECT_THAT(FramesOf(*map).frames(), ElementsAre(kFrame));
  // Tiers come back by kind, not in the order they were added: stream tiers first, then "init",
  // then "storage". "bad" was added too but does not return.
  EXPECT_THAT(TierTextsOf(*map), ElementsAre("first", "twin", "init", "storage"));

  Ref<ICartoElement> legend;
  ASSERT_EQ(viewed.surround->EnumElement(FIRST, &legend, nullptr), S_OK);
  EXPECT_EQ(Ask(legend, &ICartoElement::get_Name), "管线图例");
  Ref<IMarkElement> mark;
  ASSERT_EQ(viewed.marks->get_element(1, &mark), S_OK);
  EXPECT_EQ(Ask(mark, &IMarkElement::get_Name), "水厂");
}

Ref<IStream> StreamOf(const Ref<IStorage>& storage, std::string_view name) {
  return CStorageHolder(storage.get(), GUID_NULL).OpenStream(name, /*create=*/false);
}

TEST_F(MapTest, ComesBackFromItsFileTwiceOver) {
  const auto file = SiteFolder() / "city.map";
  Ref<IStorage> storage = CreateCompoundFile(file);
  Furnish(*this);
  ASSERT_EQ(SaveInto(storage), S_OK);
  EXPECT_FALSE(IsDirty());

  // The first round reads what Furnish saved, the second what the loaded map wrote back. Commit
  // has to come before the file is opened again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(storage->Commit(), S_OK);
    ASSERT_EQ(OpenCompoundFile(file, &storage), S_OK);
    const ViewedMap loaded;
    const auto persist = loaded.map.As<IPersistStorage>();
    ASSERT_EQ(persist->Load(storage.get()), S_OK);
    ExpectFurnished(loaded);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    ASSERT_EQ(persist->Save(storage.get(), true), S_OK);
  }
}

TEST_F(MapTest, StoresItsSettingsByteForByte) {
  const Ref<IStorage> storage = CreateMemoryStorage();
  Furnish(*this);
  SaveInto(storage);
  SaveInto(storage);

  // The leading 0x05B8 is 1464 and counts its own four bytes. Two 4-byte numbers and one byte
  // follow that record: 1464 + 4 + 4 + 1 = 1473. The second save must therefore replace the first
  // and not append to it.
  std::string expected(1473, '\0');
  expected.replace(0, 13, "\xB8\x05\0\0MAPHGL74\3", 13);
  expected.replace(16, 4, ToGbk("城区"));
  expected[528] = 2;
  expected[536] = 'x';
  expected[796] = 1;
  expected[1464] = 4;
  expected[1468] = 5;
  EXPECT_EQ(BytesOf(*StreamOf(storage, "Config")), expected);

  Ref<IStorage> tiers;
  ASSERT_EQ(storage->OpenStorage("SiteRootV1.0", &tiers), S_OK);
  EXPECT_EQ(BytesOf(*StreamOf(tiers, "TIERc5ef15f1ab")), ToBytes(StreamTier::kClassId, CountedText("first")));
}

TEST_F(MapTest, ReportsEveryFailedWriteAndStaysModified) {
  Furnish(*this);
  for (const std::string& failing : {HashedElementName("Config"), HashedElementName("Root"),
                                     HashedElementName("LumbraFrame"), std::string("TIERc5ef15f1ab_2")}) {
    // A good save clears the modified mark first, so a mark found after the failing save was set
    // by that save and is not left over from Furnish.
    ASSERT_EQ(SaveInto(CreateMemoryStorage()), S_OK);
    EXPECT_NE(SaveInto(CreateFailingStorage(failing)), S_OK) << failing;
    EXPECT_TRUE(IsDirty()) << failing;
  }
}

TEST_F(MapTest, LoadsWhatIsSoundOfADamagedDocument) {
  const Ref<IStorage> storage = CreateMemoryStorage();
  Furnish(*this);
  SaveInto(storage);
  // The record claims 1464 bytes but now has 600, so none of it is used: even the description at
  // offset 16, well inside the rest, comes back empty. The layers are stored elsewhere and
  // survive.
  StreamOf(storage, "Config")->SetSize(600);
  Ref<IStorage> frames;
  storage->OpenStorage("LumbraFrameS", &frames);
  StreamOf(frames, "LumbraFrame")->SetSize(20);
  storage->DestroyElement("MarkSurround");

  const ViewedMap loaded;
  EXPECT_EQ(loaded.map.As<IPersistStorage>()->Load(storage.get()), S_OK);
  EXPECT_EQ(OutlineOf(*loaded.map), "G(A H(B)) C");
  EXPECT_EQ(Ask(loaded.map, &IMap::get_Description), "");
  EXPECT_EQ(Ask(loaded.map, &IMap::get_Visible), 1);
  EXPECT_EQ(Ask(loaded.map, &ICartoElement::get_IsDispFrame), 1);
  EXPECT_TRUE(FramesOf(*loaded.map).frames().empty());

  EXPECT_EQ(CreateInstance<IPersistStorage>(CLSID_Map)->Load(CreateMemoryStorage().get()), S_FALSE);
}

TEST_F(MapTest, WritesItsSettingsAnewOverARecordOfAnotherSize) {
  const Ref<IStorage> storage = CreateMemoryStorage();
  map->put_Description("城区");
  SaveInto(storage);
  const Ref<IStream> config = StreamOf(storage, "Config");
  // This record counts 4 + 4 + 92 = 100 bytes, and with the same 9 bytes behind it the stream
  // holds 109.
  config->SetSize(0);
  config->Write(ToBytes(uint32_t{100}) + "MAPH" + std::string(92, '\0') + ToBytes(int32_t{4}, int32_t{0}, uint8_t{1}));

  ASSERT_EQ(SaveInto(storage), S_OK);
  EXPECT_EQ(config->Size(), 1473u);
  const ViewedMap loaded;
  loaded.map.As<IPersistStorage>()->Load(storage.get());
  EXPECT_EQ(Ask(loaded.map, &IMap::get_Description), "城区");
}

TEST_F(MapTest, SaysWhenItsPageFramesCannotBeRead) {
  const Ref<IStorage> storage = CreateMemoryStorage();
  FramesOf(*map).AddFrame(kFrame);
  const auto frames = map.As<ILumbraFrame>();
  ASSERT_EQ(frames->Save(storage.get()), S_OK);
  StreamOf(storage, "LumbraFrame")->SetSize(20);

  const ViewedMap loaded;
  // Loaded on its own, the frame part reports the cut stream with S_FALSE, whereas loading a whole
  // map with the same cut gives S_OK.
  EXPECT_EQ(loaded.map.As<ILumbraFrame>()->Load(storage.get()), S_FALSE);
  EXPECT_TRUE(FramesOf(*loaded.map).frames().empty());
  EXPECT_EQ(frames->Load(CreateMemoryStorage().get()), S_OK) << "a storage without frames holds none";
}

TEST(MapLife, ReleasingAMapFreesEverythingInIt) {
  const size_t before = LiveObjectCount();
  Ref<IMarkSurround> survivor;
  {
    ViewedMap viewed;
    Furnish(viewed);
    Ref<IMapLayer> scratch;
    viewed.map.As<ITempGroupLayer>()->CreateLayer(CLSID_GroupLayer, &scratch);
    // The marks outlive their map here, so their way back to it must be cleared. They are
    // themselves a live object and have to go before the count.
    survivor = viewed.marks;
  }
  EXPECT_FALSE(Ask(survivor, &IMarkSurround::get_Map));
  survivor = nullptr;
  EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
}  // namespace lumbra
