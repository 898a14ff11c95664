/*
 * Drives a map through its interfaces and checks what it changes, announces, draws and passes on
 * to its layers. ProbeLayer and the two layer classes defined here record the calls that reach
 * them, so the order in a log stands for the order of the map's work. The tests go from settings
 * and notices through the layer tree and the active layer to drawing, bounds, selection and tier
 * objects. Tests on the fixture share its map, document and view, while those that need a map of
 * their own create one.
 */
#include "lumbra/document/interfaces/layer_selection.h"
#include "platform/framework/data_center.h"
#include "platform/framework/messages.h"
#include "platform/framework/user_break.h"
#include "tests/lumbra/document/map/map_fixture.h"

namespace lumbra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A layer of another class than `ProbeLayer`, which is no edit layer and logs what its selection is asked.
class SelectingLayer final : public Object<SelectingLayer, LayerBase, ILayerSelection, ILayerSelectTool> {
 public:
  // The log is held by reference, so the vector has to outlive the last call on the layer.
  SelectingLayer(std::string_view name, uint32_t state, std::vector<std::string>& log) : log_(log) {
    info_.name = name;
    info_.state = state;
  }

  HRESULT RectSelect(const D_RECT*, int32_t, SelectType) override { return Log("rect"); }
  HRESULT PntSelect(double, double, double, int32_t, SelectType) override { return Log("point"); }
  HRESULT ConditionSelect(std::string_view condition, int32_t, SelectType) override { return Log(condition); }
  HRESULT RegSelect(const CPolygon*, int32_t, SelectType) override { return Log("region"); }
  HRESULT RemoveAllObject() override { return Log("empty"); }
  HRESULT FocusDraw(IDisplay*, const D_RECT*, int32_t, int16_t, int32_t) override { return Log("focus"); }
  HRESULT FlashDraw(IDisplay*, const D_RECT*, int32_t, int32_t) override { return Log("flash"); }
  HRESULT ClearFocusDraw(IDisplay*, const D_RECT*) override { return Log("erase"); }

  // The calls refused from here on leave no trace in the log.
  HRESULT AppendSelectObject(CObjectSet*, SelectType) override { return E_NOTIMPL; }
  HRESULT RemoveSelectObject(CObjectSet*) override { return E_NOTIMPL; }
  HRESULT GetCount(int32_t*) override { return E_NOTIMPL; }
  HRESULT GetSelectObject(std::vector<CObjectSet*>*, int32_t) override { return E_NOTIMPL; }
  HRESULT GetSelDataSet(Ref<ILongArray>*, int32_t) override { return E_NOTIMPL; }
  HRESULT GetLayerBound(D_RECT*, int32_t*) override { return E_NOTIMPL; }
  HRESULT Draw(int16_t, IDisplay*, ICancel*) override { return E_NOTIMPL; }

 private:
  LayerTraits Traits() const override { return {}; }

  HRESULT Log(std::string_view call) {
    log_.push_back(info_.name + " " + std::string(call));
    return S_OK;
  }

  std::vector<std::string>& log_;
};

TEST_F(MapTest, StartsNamedVisibleAndClean) {
  EXPECT_EQ(Ask(map, &IMap::get_Name), "新地图");
  EXPECT_EQ(Ask(map, &IMap::get_Visible), 1);
  EXPECT_FALSE(IsDirty());
  EXPECT_TRUE(IsSameObject(map.As<ILumbraFrame>().get(), map.get()));

  // Both values are stored with the map, yet changing them does not mark it modified. The scale
  // does.
  map->put_DynProjTransFlag(2);
  map.As<ICartoElement>()->put_FastDraw(1);
  EXPECT_FALSE(IsDirty());
  map->put_MapScale(5000);
  EXPECT_TRUE(IsDirty());
}

TEST_F(MapTest, SettingsTravelToTheDocumentAndTheNodeAndBack) {
  CDataCenter center;
  CDcNode node;
  node.Open(&center, "/");
  map.As<IDcNodeItem>()->Attach(&center, "/", 0);
  NoticeLog notices(document.get());

  map->put_Visible(0);
  // The notice carries the number 2, but the node keeps just "TRUE". A map attached later
  // therefore reads the flag back as 1.
  map->put_DynProjTransFlag(2);
  map->put_TargetSRS(nullptr);
  EXPECT_THAT(notices.Take(), ElementsAre("新地图:STATE=UNVISIBLE", "新地图:DynProjTransFlag=2", "新地图:TargetSRS=0"));
  map->put_Name("供水");
  EXPECT_EQ(node.GetValues(),
            (CDcNode::Values{{"DYNPROJTRANSFLAG", "TRUE"}, {"NAME", "供水"}, {"STATE", "UNVISIBLE"}}));

  // Attaching to a node that already has values makes the map take them over, so this one gives up
  // its default name and visibility.
  const auto other = CreateInstance<IMap>("Lumbra.Map");
  other.As<IDcNodeItem>()->Attach(&center, "/", 0);
  EXPECT_EQ(Ask(other, &IMap::get_Name), "供水");
  EXPECT_EQ(Ask(other, &IMap::get_Visible), 0);
  EXPECT_EQ(Ask(other, &IMap::get_DynProjTransFlag), 1);
}

// With C as neighbour the walk has passed G, so G receives x, does not find C among its children
// and puts x in front. A is a child of G, so x follows it. As a child of G, x goes to the end
// instead.
TEST(MapInsertLayer, PlacesTheLayerByItsNeighbour) {
  struct Case {
    std::string neighbour;
    bool is_child;
    HRESULT result;
    std::string outline;
  };
  // The receiver is the last group met on the way to the neighbour, which places the layer by it as it can.
  for (const Case& c : std::vector<Case>{{"C", false, S_OK, "G(x A B) C"},
                                         {"A", false, S_OK, "G(A x B) C"},
                                         {"G", false, S_OK, "G(x A B) C"},
                                         {"none", false, S_OK, "x G(A B) C"},
                                         {"G", true, S_OK, "G(A B x) C"},
                                         {"C", true, E_NOINTERFACE, "G(A B) C"},
                                         {"none", true, S_FALSE, "G(A B) C"}}) {
    std::map<std::string, Ref<IMapLayer>> layers;
    for (const char* name : {"A", "B", "C", "x"}) layers[name] = ProbeLayer::Named(name);
    layers["G"] = GroupOf("G", {layers["A"], layers["B"]});
    const auto map = CreateInstance<IMap>(CLSID_Map);
    map->AddLayer(layers["G"].get());
    map->AddLayer(layers["C"].get());
    const auto persist = map.As<IPersistStorage>();
    ASSERT_EQ(persist->Save(CreateMemoryStorage().get(), false), S_OK);
    ASSERT_EQ(persist->IsDirty(), S_FALSE);

    // The key "none" is not in the table, so operator[] adds an empty reference and the map is
    // given a null neighbour. Without is_child that means the front of the root group; with it,
    // S_FALSE and no change.
    EXPECT_EQ(map->InsertLayer(layers[c.neighbour].get(), layers["x"].get(), c.is_child), c.result) << c.outline;
    EXPECT_EQ(OutlineOf(*map), c.outline);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "marked before anything is tried";
  }
}

TEST_F(MapTest, ActivatingALayerDeactivatesTheOldOneUnlessItEditsAnotherClass) {
  std::vector<std::string> unused;
  const auto first = ProbeLayer::Named("first");
  const auto second = ProbeLayer::Named("second");
  const auto other = SelectingLayer::Create("other", kLayerVisible, unused);
  std::vector<std::string> announced;
  const MessageListener listener([&](int32_t message, const Variant& layer, int32_t*) {
    if (message == kActiveLayerChangedMessage) announced.push_back(PropertyOf(layer.object().get(), "NAME").text());
  });
  const auto states = [&] { return std::vector{LayerStateOf(*first), LayerStateOf(*second), LayerStateOf(*other)}; };

  map->put_ActiveLayer(first.get());
  map->put_ActiveLayer(second.get());
  // 15 is an active layer here and 7 a deactivated one. The second probe layer takes over from the
  // first, which is of its own class, and the first drops to 7.
  EXPECT_THAT(states(), ElementsAre(7, 15, 1));
  map->put_ActiveLayer(other.get());
  // The old layer edits another class than the new one, so it stays at 15 and two layers are
  // active at once.
  EXPECT_THAT(states(), ElementsAre(7, 15, 15));
  map->put_ActiveLayer(first.get());
  // The old layer is now the one that is no edit layer, and it is deactivated although the classes
  // differ. The second probe layer keeps its 15, because just the layer that was active last is
  // looked at.
  EXPECT_THAT(states(), ElementsAre(15, 15, 7));
  EXPECT_TRUE(IsSameObject(Ask(map, &IMap::get_ActiveLayer).get(), first.get()));

  // A layer deactivated directly is no longer the map's active one. This call and the next
  // together yield a single announcement, the empty name at the end.
  first->put_Active(false);
  EXPECT_FALSE(Ask(map, &IMap::get_ActiveLayer));
  map->put_ActiveLayer(nullptr);
  EXPECT_THAT(announced, ElementsAre("first", "second", "other", "first", ""));
}

TEST_F(MapTest, ScratchLayersStayApartFromTheTree) {
  map->AddLayer(ProbeLayer::Named("A").get());
  const auto scratch = map.As<ITempGroupLayer>();

  Ref<IMapLayer> layer;
  // The class exists but is no layer, so nothing is added: the count after the next call is 1, not
  // 2.
  EXPECT_EQ(scratch->CreateLayer(CLSID_Cancel, &layer), E_NOINTERFACE);
  EXPECT_EQ(scratch->CreateLayer(CLSID_ProbeLayer, &layer), S_OK);
  EXPECT_EQ(Ask(scratch, &ITempGroupLayer::get_LayerNum), 1);

  scratch->Clear();
  EXPECT_EQ(Ask(scratch, &ITempGroupLayer::get_LayerNum), 0);
  EXPECT_EQ(OutlineOf(*map), "A");
}

TEST_F(MapTest, ACancelStopsTheLayersButNotWhatIsDrawnOverThem) {
  std::vector<std::string> drawn;
  DrawResult answer = kDrawCancelled;
  for (const char* name : {"A", "B"}) {
    const auto layer = ProbeLayer::Named(name);
    // The name is captured by value because the loop variable ends before the drawing. The answer
    // is captured by reference, so changing it later turns both layers from cancelling to
    // finishing.
    layer->on_draw = [&, name](IDisplay&) { return drawn.emplace_back(name), answer; };
    map->AddLayer(layer.get());
  }
  // The tier wipes the display after the layers have drawn. What the image shows afterwards must
  // have been painted later still, which places the marks and the page frame above the tiers.
  AddTier<StreamTier>(*map, "")->on_draw = [&] {
    drawn.emplace_back("tier");
    display()->Erase();
  };
  AddMark(*marks, "泵站", {100.5, 100.5});
  FramesOf(*map).AddFrame({"", {20.5, 20.5, 380.5, 250.5}});

  EXPECT_EQ(map->Draw(display()), kMapDrawCancelled);
  EXPECT_THAT(std::exchange(drawn, {}), ElementsAre("A", "tier"));
  // The view is 300 high and its rows count downwards: a mark at y = 100.5 lands at 300 - 100.5 =
  // 199.5, in row 199. The frame's left edge at x = 20.5 falls in column 20.
  EXPECT_NE(view->image.at(100, 199), kWhite);
  EXPECT_EQ(view->image.at(20, 150), kBlack);
  // The layers still cancel at this point, but drawing the map as a carto element does not pass
  // that on in its result.
  EXPECT_EQ(map.As<ICartoElement>()->Draw(display(), {}), S_OK);

  answer = kDrawDone;
  drawn.clear();
  EXPECT_EQ(map->Draw(display()), S_OK);
  EXPECT_THAT(drawn, ElementsAre("A", "B", "tier"));
  EXPECT_EQ(map->Draw(nullptr), S_FALSE);

  const ScopedUserBreakPoll impatient([] { return true; });
  EXPECT_EQ(map->DynamicDraw(display()), S_FALSE);
}

/// A layer whose second theme pass is broken off.
class CancellingThemes final : public Object<CancellingThemes, LayerBase, IThemeRender> {
 public:
  explicit CancellingThemes(std::vector<std::string>& log) : log_(log) { info_.state = kLayerVisible; }

  HRESULT Draw(int16_t, IDisplay*, ICancel*) override { return log_.emplace_back("drawn"), S_OK; }
  HRESULT DrawThemes(IDisplay*, ICancel*) override { return S_OK; }
  HRESULT DrawThemesPass2(IDisplay*, ICancel* cancel) override { return cancel->put_bCancel(true); }
  HRESULT get_Themes(Ref<IUnknown>*) override { return S_FALSE; }
  HRESULT GetLayerBound(D_RECT*, int32_t*) override { return E_NOTIMPL; }

 private:
  LayerTraits Traits() const override { return {}; }

  std::vector<std::string>& log_;
};

// The cancel raised in the second theme pass must not reach the result or the next drawing. If it
// stayed set, the second Draw would stop early and the log would lack its second entry.
TEST_F(MapTest, ACancelInTheThemePassEndsWithIt) {
  std::vector<std::string> log;
  map->AddLayer(CancellingThemes::Create(log).get());
  EXPECT_EQ(map->Draw(display()), S_OK);
  EXPECT_EQ(map->Draw(display()), S_OK);
  EXPECT_THAT(log, ElementsAre("drawn", "drawn"));
}

TEST_F(MapTest, ALayoutViewMayShowTheNameAlone) {
  int tier_drawings = 0;
  AddTier<StreamTier>(*map, "")->on_draw = [&] { ++tier_drawings; };
  const Image blank = view->image;

  EXPECT_EQ(map->SetDispMapName(1, nullptr), S_FALSE);
  ViewDispMode mode = ViewDispMode::kData;
  map->SetDispMapName(1, &mode);
  map->Draw(display());
  EXPECT_EQ(view->image, blank);

  mode = ViewDispMode::kLayout;
  map->SetDispMapName(1, &mode);
  map->Draw(display());
  EXPECT_NE(view->image, blank);
  // The tier counts its calls but paints nothing, so it leaves the image blank in data mode. With
  // the name alone in the layout the tier is passed over, and two drawings give a count of 1.
  EXPECT_EQ(tier_drawings, 1);
  EXPECT_EQ(PropertyOf(Ask(map, &IMap::get_BasicLayer).get(), "ViewDispMode"), Variant::I4(2));
}

TEST_F(MapTest, TheBoundTakesInTheActiveFrameUnlessToldNotTo) {
  FramesOf(*map).AddFrame({"", {0, 0, 90, 90}});
  FramesOf(*map).AddFrame({"", {5, 5, 15, 30}});
  EXPECT_EQ(Ask(map, &ICartoElement::get_Bound), D_RECT{});

  const auto layer = ProbeLayer::Named("A");
  layer->bound = {10, 10, 20, 20};
  map->AddLayer(layer.get());
  // The frame added last is the active one. Joined with the layer it gives min(10, 5) = 5 for the
  // left and lower sides, max(20, 15) = 20 and max(20, 30) = 30. The first frame would have
  // stretched this to 90.
  EXPECT_EQ(Ask(map, &ICartoElement::get_Bound), (D_RECT{5, 5, 20, 30}));

  D_RECT bound;
  // This value goes in as a request and comes out as a validity flag. The refused call below must
  // leave it alone, because the call after it relies on the request still standing.
  int32_t valid = kBoundWithoutFrames;
  EXPECT_EQ(map->GetMapBound(nullptr, &valid), S_FALSE);
  EXPECT_EQ(map->GetMapBound(&bound, &valid), S_OK);
  EXPECT_EQ(bound, layer->bound);
  EXPECT_EQ(valid, 1);

  // The root group tells nothing without a flag, and the frame still widens the bound.
  EXPECT_EQ(map->GetMapBound(&bound, nullptr), S_FALSE);
  EXPECT_EQ(bound, (D_RECT{5, 5, 20, 30}));

  // Even without a place for the bound the root group learns how the map projects.
  map->put_DynProjTransFlag(1);
  EXPECT_EQ(map->GetMapBound(nullptr, &valid), S_FALSE);
  EXPECT_EQ(Ask(Ask(map, &IMap::get_BasicLayer).As<IGroupLayer>(), &IGroupLayer::get_ProjTransFlag), 1);
}

// Longitude 114 is the central meridian of EPSG:4547, which has a false easting of 500000, so a
// point on it gets exactly that x. The layer's bound runs from 113.9 to 114.1, so its centre lies
// there as well.
TEST_F(MapTest, ProjectsItsBoundAndItsDrawingIntoTheTargetReference) {
  const auto layer = ProbeLayer::Named("degrees");
  layer->bound = {113.9, 30, 114.1, 30.1};
  layer->reference = *MAP_SRSstruct::From("EPSG:4490");
  // The point is projected in place, so a second drawing would project metres as if they were
  // degrees.
  D_DOT drawn_at{114, 30};
  layer->on_draw = [&](IDisplay& on) { return on.GetTransformation()->Project({&drawn_at, 1}), kDrawDone; };
  map->AddLayer(layer.get());

  const MAP_SRSstruct metres = *MAP_SRSstruct::From("EPSG:4547");
  map->put_TargetSRS(&metres);
  map->put_DynProjTransFlag(1);
  map->Draw(display());
  EXPECT_NEAR(drawn_at.x, 500000, 0.01);
  EXPECT_NEAR(Ask(map, &ICartoElement::get_Bound).Centre().x, 500000, 0.01);
}

TEST(MapSelection, MergingKeepsWhatTheSelectableLayersHad) {
  std::vector<std::string> log;
  const auto a = SelectingLayer::Create("A", kLayerSelectable, log);
  const auto b = SelectingLayer::Create("B", kLayerEditable, log);
  const auto map = CreateInstance<IMap>(CLSID_Map);
  map->AddLayer(GroupOf("G", {a, SelectingLayer::Create("locked", kLayerVisible, log)}).get());
  map->AddLayer(b.get());
  const auto tool = map.As<IMapSelectTool>();
  const auto selection = map.As<IMapSelection>();
  const D_RECT rect;

  // Nothing is selected yet, so replacing the selection empties no layer first. The layer "locked"
  // is merely visible and is not asked, here or later.
  tool->RectSelect(&rect, 0, COPYSECTION);
  tool->PntSelect(0, 0, 1, 0, UNIONSECTION);
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("A rect", "B rect", "A point", "B point"));
  // Replacing an existing selection empties the layers that hold one before it asks the first
  // layer anew.
  tool->RegSelect(nullptr, 0, COPYSECTION);
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("A empty", "B empty", "A region", "B region"));

  // A can no longer be selected in but still has its old selection. The next selection empties it
  // and drops its entry, so the drawing calls reach B alone.
  a->put_Selectable(false);
  tool->ConditionSelect("管径>300", 0, SUBSECTION);
  selection->FocusDraw(nullptr, &rect, 0, 0);
  selection->FlashDraw(nullptr, &rect, 0, 0);
  selection->ClearFocusDraw(nullptr, &rect);
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("A empty", "B 管径>300", "B focus", "B flash", "B erase"));

  Ref<ILayerSelection> entry;
  EXPECT_EQ(selection->GetLayerSelection(1, &entry), S_FALSE);
  EXPECT_EQ(selection->GetLayerSelection(0, &entry), S_OK);
  // Removing entries changes the map's list and does not call the layers.
  selection->DeleteLayerSelection(entry.get());
  selection->ClearLayerSelections();
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(MapTest, HoldsTierObjectsInOrderAndOnce) {
  const auto site = map.As<ITierSite>();
  const auto a = AddTier<StreamTier>(*map, "a");
  const auto b = AddTier<StorageTier>(*map, "b");
  const auto c = AddTier<StreamTier>(*map, "c", a.get());
  // An object already held is neither added again nor moved behind its new neighbour, yet the
  // answer is S_OK.
  EXPECT_EQ(site->InsertObject(a.get(), b.get()), S_OK);
  EXPECT_THAT(TierTextsOf(*map), ElementsAre("a", "c", "b"));
  EXPECT_TRUE(IsSameObject(c->site, map.get()));

  Ref<ITierObject> found;
  // The search goes in order, a, c, b, and ends at an object without a class ID. The tier b is
  // therefore out of reach until c is removed.
  c->iid = GUID_NULL;
  EXPECT_EQ(site->FindObject(StorageTier::kClassId, &found), S_FALSE);
  EXPECT_EQ(site->RemoveObject(c.get()), S_OK);
  EXPECT_EQ(site->RemoveObject(c.get()), S_FALSE);
  EXPECT_EQ(site->FindObject(StorageTier::kClassId, &found), S_OK);
  EXPECT_TRUE(IsSameObject(found.get(), b.get()));
}

}  // namespace
}  // namespace lumbra
