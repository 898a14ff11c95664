#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/layers/legacy/file_analysis.h"
#include "platform/legacy/class_backup.h"
#include "platform/legacy/map_project.h"
#include "platform/os/files.h"
#include "tests/support/class_layer_test.h"
#include "tests/support/failing_stream.h"
#include "tests/support/older_files.h"
#include "tests/support/probe_layer.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::vector<uint32_t> StatesOf(const std::vector<Ref<IMapLayer>>& layers) {
  std::vector<uint32_t> states;
  for (const Ref<IMapLayer>& layer : layers) states.push_back(LayerStateOf(*layer));
  return states;
}

CSpatialCls* ClassShownBy(const Ref<IMapLayer>& layer) {
  int16_t connected = 0;
  layer->ConnectData(&connected);
  CSFeatureCls* features = nullptr;
  CAnnotationCls* texts = nullptr;
  if (const auto typed = layer.As<ISFeatureLayer>()) typed->get_SFeatureClass(&features);
  if (const auto typed = layer.As<IAnnotationLayer>()) typed->get_AnnotationClass(&texts);
  return features ? static_cast<CSpatialCls*>(features) : texts;
}

class FileLayerTest : public ClassLayerTest<I6XFileLayer, CLSID_C6XFileLayer> {
 protected:
  static Ref<I6XFileLayer> Over(const fs::path& file) {
    const auto layer = NewLayer();
    EXPECT_EQ(layer.As<IDataItem>()->put_URL(UrlOfFile(file)), S_OK);
    return layer;
  }

  OlderFiles files_{data_};
};

TEST_F(FileLayerTest, TheFileDecidesTheChildren) {
  const struct {
    fs::path file;
    enum_6XFileType type;
    const char* outline;
    D_DOT spot;
    Color color;
  } kCases[] = {{files_.points, PNT_FILE, "valves.wt_ann valves.wt", {50, 40}, kRed},
                {files_.lines, LIN_FILE, "pipes.wl", {50, 40}, kBlue},
                {files_.regions, REG_FILE, "blocks.wp blocks.wp_line blocks.wp_node", {20, 20}, kGreen}};
  for (const auto& c : kCases) {
    const auto layer = Over(c.file);
    enum_6XFileType type{};
    layer->Get6XFileType(&type);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(layer->Add(ProbeLayer::Named("extra").get()), S_FALSE);
    const auto items = layer.As<IDocumentGroupItem>();
    const auto moved = ProbeLayer::Named("moved");
    IDocumentItem* const outside[] = {moved.As<IDocumentItem>().get()};
    EXPECT_EQ(items->MoveItems(outside, nullptr), S_FALSE);
    Ref<IDocumentGroupItem> created;
    EXPECT_EQ(items->CreateGroup("组", nullptr, &created), S_FALSE);
    EXPECT_EQ(OutlineOf(*layer), c.outline);

    canvas_.Clear();
    EXPECT_EQ(layer->Draw(0, canvas_.display(), nullptr), S_OK);
    EXPECT_GT(canvas_.InkIn(D_RECT::Around(c.spot, 2)), 0);
    EXPECT_GT(canvas_.Count(c.color), 0);

    canvas_.Clear();
    layer->put_MaxScale(0.5);
    layer->Draw(0, canvas_.display(), nullptr);
    EXPECT_TRUE(canvas_.IsBlank());
  }
}

TEST_F(FileLayerTest, ItsHeaderStartsAsAVisibleGroupAndKeepsTheKindOfItsFile) {
  const auto header_of = [](const Ref<I6XFileLayer>& layer) {
    const auto storage = CreateMemoryStorage();
    EXPECT_EQ(layer.As<IPersistStorage>()->Save(storage.get(), false), S_OK);
    return BytesOf(*CStorageHolder(storage.get(), {}).OpenStream("Root", false)).substr(8, 1088);
  };
  const std::string fresh = header_of(NewLayer());
  EXPECT_EQ(fresh.substr(0, 4), "GL74");
  EXPECT_EQ(fresh.substr(564, 4), ToBytes(kLayerVisible));
  EXPECT_EQ(fresh[828], 0);

  EXPECT_EQ(header_of(Over(files_.regions))[828], LegacyDataType::kRegionFile);
}

TEST_F(FileLayerTest, OtherUrlsAndMissingFiles) {
  const auto layer = NewLayer();
  const auto data = layer.As<IDataItem>();
  EXPECT_EQ(data->put_URL("GDBP://ann:secret@Server/db/sfcls/a@b"), S_OK);
  EXPECT_EQ(UrlOf(layer), "GDBP://Server/db/sfcls/a@b");
  EXPECT_EQ(data->put_URL("file:///a.txt"), S_FALSE);
  EXPECT_EQ(OutlineOf(*layer), "");

  const std::string url = UrlOfFile(files_.folder / "new.wt");
  EXPECT_EQ(data->put_URL(url), S_FALSE);
  EXPECT_EQ(OutlineOf(*layer), "new.wt_ann new.wt");

  layer->Clear();
  Set(layer, "NEEDCREATE", Variant::Bool(true));
  EXPECT_EQ(data->put_URL(url), S_OK);
  EXPECT_EQ(OutlineOf(*layer), "new.wt_ann new.wt");
  EXPECT_EQ(OlderFiles::CountIn(files_.folder / "new.wt"), 0);
}

TEST_F(FileLayerTest, StatesReachTheChildrenAndAChildShowsItsParent) {
  const ViewedMap shown;
  const auto layer = Over(files_.regions);
  const auto children = ChildLayersOf(*layer);
  Ref<IMapLayer> root;
  shown.map->get_BasicLayer(&root);
  root.As<IGroupLayer>()->Add(layer.get());
  EXPECT_THAT(StatesOf(children), ElementsAre(1, 0, 0));

  layer->put_LayerState(kLayerEditable);
  layer->put_LayerState(kLayerSelectable);
  EXPECT_THAT(StatesOf(children), ElementsAre(7, 0, 0));
  EXPECT_EQ(layer->put_Active(true), S_FALSE);
  EXPECT_EQ(LayerStateOf(*layer), kLayerSelectable);

  shown.map->put_ActiveLayer(children[0].get());
  layer->put_Visible(false);
  Ref<IMapLayer> active;
  shown.map->get_ActiveLayer(&active);
  EXPECT_FALSE(active);
  EXPECT_EQ(LayerStateOf(*layer), kLayerInvisible);

  children[1]->put_Visible(true);
  EXPECT_THAT(StatesOf(children), ElementsAre(0, 1, 0));
  EXPECT_EQ(LayerStateOf(*layer), kLayerVisible);

  // Only the layers of a file do so: a group keeps its state to itself.
  layer->put_Visible(false);
  const auto group = CreateInstance<IMapLayer>(CLSID_GroupLayer);
  group.As<IDocumentItem>()->put_Parent(layer.As<IDocumentGroupItem>().get());
  group->put_Visible(true);
  EXPECT_EQ(LayerStateOf(*layer), kLayerInvisible);
}

TEST_F(FileLayerTest, SavingCommitsTheFileAndFailsWithIt) {
  const auto layer = Over(files_.points);
  const auto persist = layer.As<IPersistStorage>();
  const auto storage = CreateMemoryStorage();
  const auto numbers = ChildLayersOf(*layer)[1].As<IDataLayer>();
  ASSERT_EQ(numbers->ReplaceLayerNo(2, 9), S_OK);
  int32_t modified = 0;
  layer.As<IDataItem>()->get_Modified(&modified);
  EXPECT_EQ(modified, 1);

  fs::rename(files_.folder, SiteFolder() / "away");
  EXPECT_EQ(persist->Save(storage.get(), false), S_FALSE);
  persist->SaveCompleted(storage.get());
  EXPECT_EQ(persist->IsDirty(), S_OK) << "Only a save that wrote the file clears the mark.";
  fs::rename(SiteFolder() / "away", files_.folder);
  EXPECT_EQ(persist->Save(CreateFailingStorage(HashedElementName("ExpandTreeItem")).get(), false), S_FALSE)
      << "The state of the tree is part of what is saved.";
  EXPECT_EQ(persist->Save(storage.get(), false), S_OK);
  layer.As<IDataItem>()->get_Modified(&modified);
  EXPECT_EQ(modified, 0);
  layer->Clear();

  const auto loaded = NewLayer();
  ASSERT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_OK);
  enum_6XFileType type{};
  loaded->Get6XFileType(&type);
  EXPECT_EQ(type, PNT_FILE);
  EXPECT_EQ(UrlOf(loaded), UrlOfFile(files_.points));

  const auto loaded_numbers = ChildLayersOf(*loaded).at(1).As<IDataLayer>();
  loaded_numbers->LoadLayerNumbers();
  int32_t listed = 0;
  loaded_numbers->IsLayHasElements(9, &listed);
  EXPECT_EQ(listed, 1);
}

TEST_F(FileLayerTest, ALoadSaysWhenAChildDoesNotConnectWhateverTheStorage) {
  const auto stray = ProbeLayer::Named("stray");
  stray->connects = false;
  const auto storage = CreateMemoryStorage();
  const auto group = GroupOf("G");
  group->DragIn(stray.get(), nullptr);
  ASSERT_EQ(group.As<IPersistStorage>()->Save(storage.get(), false), S_OK);

  for (const uint32_t state_bits : {0U, 1U}) {
    storage->SetStateBits(state_bits, 1);
    const auto loaded = NewLayer();
    EXPECT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_FALSE) << state_bits;
    EXPECT_EQ(OutlineOf(*loaded), "stray");
  }
}

class FileAnalysisTest : public FileLayerTest {
 protected:
  static AnalyzeResult Write(const Ref<IMapLayer>& layer, const fs::path& file, AnalyzeKind kind) {
    return ExchangeAnalyzeData(ExchangeMode::kWriteFromLayer, layer.get(), file.string(), kind);
  }

  static constexpr AnalyzeResult kDone = AnalyzeResult::kDone;
  static constexpr AnalyzeResult kFailed = AnalyzeResult::kFailed;
  std::vector<Ref<IMapLayer>> layers_;
};

TEST_F(FileAnalysisTest, AMapProjectGivesTheLayersOfItsFiles) {
  using enum LegacyFileType;
  const CMAPPROJECT6x project{{{"blocks.wp", kRegion, 0},
                               {"owners.wb", kTable, 2},
                               {"..\\older\\pipes.wl", kLine, 9, 0.5, 4},
                               {files_.points, kPoint, 3},
                               {"gone.wl", kLine, 1}}};
  const std::string path = files_.folder / "town.mpj";
  ASSERT_TRUE(project.SaveAPrjv6x(path));
  EXPECT_EQ(AnalyzeDataFile(files_.lines.string(), AnalyzeKind::kMapProject, &layers_), kFailed);
  ASSERT_EQ(AnalyzeDataFile(path, AnalyzeKind::kMapProject, &layers_), kDone);

  std::vector<std::string> shown;
  for (const Ref<IMapLayer>& layer : layers_) {
    CSpatialCls* const cls = ClassShownBy(layer);
    shown.push_back(LayerNameOf(*layer) + " " + (cls ? std::to_string(cls->GetObjCount()) : "none"));
  }
  EXPECT_THAT(shown, ElementsAre("blocks.wp 2", "pipes.wl 4", "valves.wt 3", "valves.wt 2", "gone.wl none"));
  EXPECT_THAT(StatesOf(layers_), ElementsAre(0, 7, 15, 15, 1));
  double scale = 0;
  layers_[1]->get_MaxScale(&scale);
  EXPECT_EQ(scale, 4);

  EXPECT_EQ(AnalyzeDataFile(path, AnalyzeKind::kDatabase, &layers_), kDone);
  EXPECT_EQ(layers_.size(), 5);
  EXPECT_EQ(Write(layers_[0], path, AnalyzeKind::kMapProject), kFailed);
}

TEST_F(FileAnalysisTest, WritingOnePartOfAFileKeepsTheOtherAndAFailureKeepsAll) {
  ASSERT_EQ(AnalyzeDataFile(files_.points.string(), AnalyzeKind::kPointFile, &layers_), kDone);
  ASSERT_TRUE(ClassShownBy(layers_[0])->att_Del(1) && ClassShownBy(layers_[1])->Clear());

  EXPECT_EQ(Write(layers_[0], files_.points, AnalyzeKind::kPointFile), kDone);
  EXPECT_EQ(OlderFiles::CountIn(files_.points), 2);
  EXPECT_EQ(OlderFiles::CountIn(files_.points, SpaceKind::kAnnotationClass), 2);
  EXPECT_EQ(Write(layers_[1], files_.points, AnalyzeKind::kTextsOfPointFile), kDone);
  EXPECT_EQ(OlderFiles::CountIn(files_.points, SpaceKind::kAnnotationClass), 0);
  EXPECT_FALSE(IsFile(files_.points.string() + "~"));

  const auto before = ReadFile(files_.lines);
  EXPECT_EQ(Write(layers_[0], files_.lines, AnalyzeKind::kLineFile), kFailed);
  EXPECT_EQ(Write(layers_[0], files_.lines, AnalyzeKind::kPointFile), kFailed);
  EXPECT_EQ(ReadFile(files_.lines), before);
}

TEST_F(FileAnalysisTest, ALayerThatCannotBeMadeIsHandedOutAsNone) {
  const Module failing{{CLSID_AnnotationLayer, [](IUnknown*, Ref<IUnknown>*) { return E_OUTOFMEMORY; }}};
  ASSERT_EQ(AnalyzeDataFile(files_.points.string(), AnalyzeKind::kPointFile, &layers_), kDone);
  ASSERT_EQ(layers_.size(), 2);
  EXPECT_EQ(ClassShownBy(layers_[0])->GetObjCount(), 3);
  EXPECT_FALSE(layers_[1]);
}

TEST_F(FileAnalysisTest, BackupsAreReadAndWritten) {
  const fs::path backup = files_.folder / "pipes.bak";
  ASSERT_TRUE(Backup(data_.pipes, backup));
  ASSERT_EQ(AnalyzeDataFile(backup.string(), AnalyzeKind::kLineBackup, &layers_), kDone);
  ASSERT_TRUE(ClassShownBy(layers_.at(0))->att_Del(1));
  EXPECT_EQ(Write(layers_[0], files_.folder / "no/such.bak", AnalyzeKind::kLineBackup), kFailed);
  EXPECT_EQ(Write(layers_[0], backup, AnalyzeKind::kLineBackup), kDone);

  const auto layer = CreateInstance<IMapLayer>(CLSID_SFeatureLayer);
  const auto read = [&](const fs::path& file, AnalyzeKind kind) {
    return ExchangeAnalyzeData(ExchangeMode::kReadToLayer, layer.get(), file.string(), kind);
  };
  EXPECT_EQ(read(files_.lines, AnalyzeKind::kLineBackup), kFailed);
  EXPECT_EQ(read(backup, AnalyzeKind::kRegionBackup), kFailed);
  ASSERT_EQ(read(backup, AnalyzeKind::kLineBackup), kDone);
  EXPECT_EQ(ClassShownBy(layer)->GetObjCount(), 3);
}

}  // namespace
}  // namespace lumbra
