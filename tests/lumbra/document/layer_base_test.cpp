/*
 * Covers what a map layer does apart from its data: its state and notices, the scales at which it
 * is drawn, the lists of editable and active layers kept for each view, and data source paths
 * stored relative to the document. A ProbeLayer plays the layer. The edit lists and the active
 * view outlast a single call, so the tests that fill them also empty them.
 */
#include <gmock/gmock.h>

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/document/layer/draw_gate.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/display/display.h"
#include "platform/display/raster/image.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

TEST(LayerBase, LevelsIncludeThoseBelowThem) {
  // The levels are nested bits: visible 1, selectable 3, editable 7, active 15, cached 31.
  // Switching a level on fills in the bits below it, so active turns 0 into 15. Switching it off
  // also takes away the levels above, so editable turns 15 into 3. Switching off a level that is
  // not reached, such as cached at 7, changes nothing.
  const struct {
    uint32_t before;
    HRESULT (IMapLayer::*put)(int32_t);
    int32_t on;
    uint32_t after;
  } cases[] = {
      {15, &IMapLayer::put_Visible, 0, 0},
      {7, &IMapLayer::put_Visible, 1, 7},
      {0, &IMapLayer::put_Active, 1, 15},
      {15, &IMapLayer::put_Active, 0, 7},
      {7, &IMapLayer::put_Selectable, 0, 1},
      {0, &IMapLayer::put_Selectable, 0, 0},
      {15, &IMapLayer::put_Editable, 0, 3},
      {1, &IMapLayer::put_Editable, 0, 1},
      {31, &IMapLayer::put_Cached, 0, 15},
      {7, &IMapLayer::put_Cached, 0, 7},
      {kLayerLoginRefused, &IMapLayer::put_Cached, 1, 31},
  };
  const Ref<IMapLayer> layer = ProbeLayer::Create();
  for (const auto& c : cases) {
    layer->put_LayerState(c.before);
    (*layer.*c.put)(c.on);
    EXPECT_EQ(LayerStateOf(*layer), c.after) << "case " << &c - cases;
  }
}

TEST(LayerBase, SettersPublishInOrder) {
  const auto document = CreateHostDocument().As<IDocumentGroupItem>();
  const auto layer = ProbeLayer::Named("A");
  // The log listens at the document, so the layer needs its parent before the setters run.
  layer->put_Parent(document.get());
  NoticeLog log(document.get());

  layer->put_Editable(true);
  layer->put_Cached(true);
  layer->put_MaxScale(500);
  layer->put_DispSymbolFlag(300);

  // Going editable announces the old state and the new one; going cached announces only the old.
  EXPECT_THAT(log.Take(),
              ElementsAre("A:OLD_STATE=1", "A:State=7", "A:OLD_STATE=7", "A:MaxScale=500", "A:DispSymbolFlag=300"));
  // The notice carries 300, but the property keeps just one byte of it: 300 - 256 = 44.
  EXPECT_EQ(PropertyOf(layer.get(), "DispSymbolFlag"), Variant::I4(44));
}

TEST(LayerBase, KeepsTheStartOfALongNameAndPublishesAllOfIt) {
  std::string name;
  for (int i = 0; i < 100; ++i) name += "管";
  const auto layer = ProbeLayer::Named(name);

  // Each character takes three bytes in UTF-8. Of 300 bytes the first 189 are kept, so the cut
  // falls between two characters.
  EXPECT_EQ(LayerNameOf(*layer), name.substr(0, 63 * 3));
  EXPECT_EQ(PropertyOf(layer.get(), "LayerName").text(), name);
  EXPECT_EQ(ProbeLayer::Create()->get_LayerName(&name), S_FALSE);
}

TEST(DrawGate, ScaleLimitsGrowWithTheDevicesResolution) {
  Image image(4, 4);
  const Ref<IDisplay> display = CreateDisplay(image);
  display->GetTransformation()->SetParameters({.scale_x = 30, .scale_y = 30});

  // The scale is 30 and both limits are inclusive. Equal limits, as 5 and 5, do not restrict, and
  // 40 to 10 is not turned round. Screen limits grow by the resolution over 96: at 300 the factor
  // is 3.125, so 5 to 10 becomes 15.625 to 31.25 and lets 30 pass, while 20 to 40 becomes 62.5 to
  // 125 and does not. Bare limits are compared as they stand.
  const struct {
    double min, max, dots_per_inch;
    ScaleLimits limits;
    bool passes;
  } cases[] = {
      {0, 0, 96, ScaleLimits::kOfScreen, true},     {5, 5, 96, ScaleLimits::kOfScreen, true},
      {30, 40, 96, ScaleLimits::kBare, true},       {10, 30, 96, ScaleLimits::kBare, true},
      {31, 40, 96, ScaleLimits::kOfScreen, false},  {40, 10, 96, ScaleLimits::kOfScreen, false},
      {5, 10, 300, ScaleLimits::kOfScreen, true},   {5, 10, 300, ScaleLimits::kBare, false},
      {20, 40, 300, ScaleLimits::kOfScreen, false},
  };
  for (const auto& c : cases) {
    display.As<IDisplayView>()->SetPixelsPerMillimetre(c.dots_per_inch / 25.4);
    EXPECT_EQ(PassesDrawGate({.max_scale = c.max, .min_scale = c.min}, display.get(), c.limits), c.passes)
        << "case " << &c - cases;
  }

  EXPECT_FALSE(PassesDrawGate({.state = kLayerInvisible}, display.get()));
  // The display still has 300 dots per inch from the last case, so the factor of 1 comes from the
  // mode.
  display->GetTransformation()->SetUnitMode(UnitMode::kAnyResolution);
  EXPECT_EQ(GetDisplayUnitFactor(display.get()), 1);
}

class RecordingView final : public Object<RecordingView, IMapView> {
 public:
  HRESULT Update(uint32_t parts) override { return Keep(updated, parts); }
  HRESULT get_Display(Ref<IDisplay>*) override { return S_FALSE; }
  HRESULT get_Extent(D_RECT*) override { return S_FALSE; }

  uint32_t updated = 0;
};

// An empty result means that the view lists no layer for these kinds.
std::string ListedName(IUnknown* view, EditList list, uint32_t kinds = kEditLines) {
  Ref<IUnknown> layer;
  getEditLayer(view, list, kinds, &layer);
  return PropertyOf(layer.get(), "NAME").text();
}

TEST(EditLists, FollowTheLayersStateInEachView) {
  const auto view = RecordingView::Create();
  const auto layer = ProbeLayer::Named("A");
  // One layer goes through all three states in one view, so a sync must also take it out of lists:
  // 7 drops it from the active one, 31 from both.
  const std::tuple<uint32_t, const char*, const char*> cases[] = {{15, "A", "A"}, {7, "A", ""}, {31, "", ""}};
  for (const auto& [state, editable, active] : cases) {
    layer->put_LayerState(state);
    layer->SyncEditLayer(view.get());
    EXPECT_EQ(ListedName(view.get(), kEditableList), editable) << state;
    EXPECT_EQ(ListedName(view.get(), kActiveList), active) << state;
  }

  // This lists the layer as active even though its state is still 31. It is listed for lines, so
  // asking for points finds nothing.
  layer->PutEditLayer(view.get());
  EXPECT_EQ(ListedName(view.get(), kActiveList, kEditPoints), "");
  EXPECT_EQ(ListedName(RecordingView::Create().get(), kActiveList), "");

  // The only reference to this layer ends with the statement. The list must not keep it alive, and
  // gives A again.
  ProbeLayer::Named("short-lived")->PutEditLayer(view.get());
  EXPECT_EQ(ListedName(view.get(), kActiveList), "A");
  layer->RemoveFromAllViews();
  EXPECT_EQ(ListedName(view.get(), kEditableList), "");
}

TEST(EditLists, KnowTheActiveView) {
  const auto inner = ProbeLayer::Named("inner");
  const auto outer = ProbeLayer::Named("outer");
  // No view is active yet, so both calls fail.
  EXPECT_FALSE(putAVEditLayer(kActiveList, kEditAllShapes, inner.get(), outer.get()));
  EXPECT_FALSE(TryToUpdateActiveMapView(true));

  const auto view = RecordingView::Create();
  putActiveView(view.get());
  EXPECT_TRUE(putAVEditLayer(kActiveList, kEditAllShapes, inner.get(), outer.get()));
  // Removal works by shape: points go, while regions stay listed together with their owner.
  EXPECT_TRUE(removeAVEditLayer(kActiveList, kEditPoints, inner.get()));
  Ref<IUnknown> layer, owner;
  EXPECT_FALSE(getAVEditLayer(kActiveList, kEditPoints, &layer, &owner));
  EXPECT_TRUE(getAVEditLayer(kActiveList, kEditRegions, &layer, &owner));
  EXPECT_TRUE(IsSameObject(layer.get(), inner.get()) && IsSameObject(owner.get(), outer.get()));

  EXPECT_TRUE(TryToUpdateActiveMapView(false));
  EXPECT_EQ(view->updated, 0xFFFEu);
  // Removing the view's lists also ends its time as the active view.
  removeEditList(view.get());
  EXPECT_FALSE(TryToUpdateActiveMapView(true));
  EXPECT_EQ(ListedName(view.get(), kActiveList), "");
}

TEST(DataSourcePath, IsMadeRelativeToTheOwningDocument) {
  const Ref<IHostDocumentRoot> document = CreateHostDocument();
  const auto layer = ProbeLayer::Named("A");
  const auto group = GroupOf("G", {layer}).As<IDocumentItem>();
  group->put_Parent(document.As<IDocumentGroupItem>().get());
  document->put_PathName("/maps/plan.map");

  // The scheme is matched in either case and both kinds of slash are read. Seen from /maps,
  // /shared lies one folder up, hence the two dots. Another scheme or an overlong path leaves the
  // output as it was.
  const std::pair<std::string, std::string> cases[] = {
      {"file:///maps/data/a.wl", R"(.\data\a.wl)"},
      {R"(FILE:////shared\a.wl)", R"(..\shared\a.wl)"},
      {"GDBP://S/D/sfcls/a", "untouched"},
      {"file:///maps/" + std::string(300, 'a'), "untouched"},
  };
  for (const auto& [url, expected] : cases) {
    std::string relative = "untouched";
    MakeDocumentRelativePath(layer.get(), url, &relative);
    EXPECT_EQ(relative, expected);
  }
}

TEST(DataSourcePath, IsFoundAgainOnlyWhenTheStoredFileIsGone) {
  const std::filesystem::path site = SiteFolder();
  EnsureFolder(site / "maps/data");
  ReplaceFile(site / "maps/data/a.wl", "");
  ReplaceFile(site / "b.wl", "");
  // The file can be created under this name, so only the length of its path can rule it out below.
  const std::string long_name(240, 'a');
  ReplaceFile(site / "maps/data" / long_name, "");
  const auto layer = ProbeLayer::Named("A");
  layer->SetProperty("COMFILEPATH", Variant::Text((site / "maps/plan.map").string()));

  const std::string gone = "file:///gone/a.wl";
  const std::string a = "file://" + (site / "maps/data/a.wl").string();
  const std::string b = "file://" + (site / "b.wl").string();
  // The relative path is tried from the folder of COMFILEPATH, and only if the URL's own file is
  // missing: in the fourth case both files exist and b stays. A pattern or a folder does not count
  // as a file.
  const std::array<std::string, 3> cases[] = {
      {gone, R"(.\data\a.wl)", a},
      {gone, "data/a.wl", a},
      {gone, R"(..\b.wl)", b},
      {b, R"(.\data\a.wl)", b},
      {gone, R"(.\data\*.wl)", gone},
      {gone, R"(.\data)", gone},
      {gone, ".\\data\\" + long_name, gone},
  };
  for (auto [url, relative, expected] : cases) {
    ResolveDocumentRelativePath(layer.get(), relative, &url);
    EXPECT_EQ(url, expected) << relative;
  }

  // A document on a drive of its own: nothing lies above its folder.
  const std::filesystem::path started_in = std::filesystem::current_path();
  // If the two dots removed E: like a folder name, data/a.wl would be left, and seen from this
  // working folder that file exists. A wrong match would thus show up.
  std::filesystem::current_path(site / "maps");
  layer->SetProperty("COMFILEPATH", Variant::Text(R"(E:\plan.map)"));
  std::string url = gone;
  ResolveDocumentRelativePath(layer.get(), R"(..\data\a.wl)", &url);
  // The working folder belongs to the whole process, so it is put back for later tests.
  std::filesystem::current_path(started_in);
  EXPECT_EQ(url, gone);
}

}  // namespace
}  // namespace lumbra
