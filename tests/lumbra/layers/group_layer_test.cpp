#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/document/persistence/tagged_record_stream.h"
#include "lumbra/layers/group/group_layer_impl.h"
#include "platform/display/display.h"
#include "platform/display/raster/image.h"
#include "platform/framework/data_center.h"
#include "platform/framework/messages.h"
#include "platform/framework/user_break.h"
#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"
#include "platform/os/site.h"
#include "tests/support/failing_stream.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

/// The tree R(A G(B C) E() D).
class GroupLayer : public testing::Test {
 protected:
  std::string Walk(Enum_Layer_Travel start, Enum_Layer_Travel step) {
    std::string names;
    Ref<IMapLayer> layer;
    for (auto next = start; root_->EnumLayer(next, &layer) == S_OK; next = step) names += LayerNameOf(*layer);
    EXPECT_FALSE(layer);
    return names;
  }

  Ref<ProbeLayer> a_ = ProbeLayer::Named("A");
  Ref<ProbeLayer> b_ = ProbeLayer::Named("B");
  Ref<ProbeLayer> c_ = ProbeLayer::Named("C");
  Ref<ProbeLayer> d_ = ProbeLayer::Named("D");
  Ref<IGroupLayer> g_ = GroupOf("G", {b_, c_});
  Ref<IGroupLayer> root_ = GroupOf("R", {a_, g_, GroupOf("E"), d_});
};

TEST_F(GroupLayer, WalksInPreOrderAndItsReverse) {
  EXPECT_EQ(Walk(NEXT, NEXT), "");
  EXPECT_EQ(Walk(FIRST, NEXT), "AGBCED");
  EXPECT_EQ(Walk(NEXT, NEXT), "");
  EXPECT_EQ(Walk(LAST, PREVIOUS), "DECBGA");
  // A step of the other direction goes on by the same rules: each element is given, or its group entered, once more.
  EXPECT_EQ(Walk(FIRST, PREVIOUS), "AACBGED");
  EXPECT_EQ(Walk(LAST, NEXT), "DGBCA");
  Ref<IMapLayer> layer;
  EXPECT_EQ(root_->EnumLayer(static_cast<Enum_Layer_Travel>(4), &layer), S_FALSE);

  root_->EnumLayer(FIRST, &layer);
  root_->Clear();
  EXPECT_EQ(Walk(NEXT, NEXT), "GED") << "The children as they were, each group as it is when it is entered.";
  EXPECT_EQ(root_->get_Layer(1, &layer), S_FALSE);
}

/// An item of the document tree that stands for no layer.
class PlainItem final : public Object<PlainItem, IDocumentItemImpl> {
 public:
  HRESULT GetClassID(Guid*) override { return S_FALSE; }
};

TEST_F(GroupLayer, NeverChangesTheDataUrlOfItsNode) {
  CDataCenter center;
  for (const char* url : {"GDBP://S/D/sfcls/a", ""}) {
    CDcNode node;
    node.Create(&center, "/g");
    node.SetURL(url);
    EXPECT_EQ(g_.As<IDcNodeItem>()->Attach(&center, "/g", 1), S_OK) << url;
    EXPECT_EQ(node.GetURL(), url);
  }
}

TEST_F(GroupLayer, CountsAndHandsOutOnlyTheChildrenThatAreLayers) {
  root_.As<IDocumentGroupItem>()->InsertItem(PlainItem::Create().get(), nullptr);
  int32_t count = 0;
  root_->get_LayerCount(&count);
  EXPECT_EQ(count, 4);

  Ref<IMapLayer> layer;
  ASSERT_EQ(root_->get_Layer(1, &layer), S_OK);
  EXPECT_EQ(LayerNameOf(*layer), "A");
  ASSERT_EQ(root_->get_Layer(4, &layer), S_OK);
  EXPECT_EQ(LayerNameOf(*layer), "D");
  EXPECT_EQ(root_->get_Layer(5, &layer), S_FALSE);
}

TEST_F(GroupLayer, TakesNeitherItselfNorAGroupThatHoldsIt) {
  const auto inner = g_;
  for (const Ref<IGroupLayer>& taken : {inner, root_}) {
    EXPECT_EQ(inner->Add(taken.get()), S_FALSE);
    EXPECT_EQ(inner->DragIn(taken.get(), nullptr), S_FALSE);
    EXPECT_EQ(inner.As<IDocumentGroupItem>()->InsertItem(taken.As<IDocumentItem>().get(), nullptr), S_FALSE);
  }
  EXPECT_EQ(OutlineOf(*root_), "A G(B C) E() D");
}

TEST_F(GroupLayer, DragsWholeGroupsAndAddsOnlyWhatConnects) {
  EXPECT_EQ(root_->DragOut(g_.get()), S_OK);
  EXPECT_EQ(root_->DragOut(g_.get()), S_FALSE);
  EXPECT_EQ(root_->DragIn(g_.get(), d_.get()), S_OK);

  const auto refusing = ProbeLayer::Named("X");
  refusing->connects = false;
  EXPECT_EQ(root_->Add(refusing.get()), S_FALSE);
  EXPECT_EQ(root_->DragIn(refusing.get(), nullptr), S_OK);

  EXPECT_EQ(OutlineOf(*root_), "X A E() D G(B C)");
}

TEST_F(GroupLayer, RemovalTellsTheHostAndClearsTheEditLists) {
  std::string told;
  const MessageListener listener([&](int32_t message, const Variant& group, int32_t*) {
    if (message == kLayerRemovedMessage) told += LayerNameOf(*group.object().As<IGroupLayer>());
  });
  IUnknown* view = root_.get();
  c_->PutEditLayer(view);

  EXPECT_EQ(root_->Delete(g_.get()), S_OK);
  EXPECT_EQ(root_->Remove(b_.get()), S_FALSE);

  Ref<IUnknown> listed;
  EXPECT_FALSE(getEditLayer(view, kActiveList, kEditLines, &listed));
  EXPECT_EQ(told, "GGRR");
  EXPECT_EQ(OutlineOf(*root_), "A E() D");
}

/// A group layer whose document list can be emptied from outside.
class OpenGroup final : public Object<OpenGroup, GroupLayerImpl> {
 public:
  using IDocumentGroupItemImpl::RemoveAllItemsInternal;
};

TEST_F(GroupLayer, EmptiesItsDocumentListPastTheLayerTree) {
  std::string told;
  const MessageListener listener([&](int32_t message, const Variant& group, int32_t*) {
    if (message == kLayerRemovedMessage) told += LayerNameOf(*group.object().As<IGroupLayer>());
  });
  const auto open = OpenGroup::Create();
  open->put_LayerName("O");
  for (const Ref<IMapLayer>& child : {Ref<IMapLayer>(a_), Ref<IMapLayer>(g_)}) open->Add(child.get());

  EXPECT_EQ(open->RemoveAllItemsInternal(), S_OK);

  EXPECT_EQ(OutlineOf(*open), "");
  EXPECT_EQ(OutlineOf(*g_), "");
  EXPECT_FALSE(ParentOf(a_.get()));
  EXPECT_EQ(told, "GG") << "Only the emptied group tells of its own removals.";
}

TEST_F(GroupLayer, HasStateRulesOfItsOwnThatLeaveTheChildren) {
  const struct {
    uint32_t before;
    HRESULT (IMapLayer::*put)(int32_t);
    int32_t on;
    uint32_t after;
  } cases[] = {
      {15, &IMapLayer::put_Visible, 1, 1},    {15, &IMapLayer::put_Editable, 0, 8}, {7, &IMapLayer::put_Editable, 0, 0},
      {15, &IMapLayer::put_Selectable, 0, 1}, {0, &IMapLayer::put_Active, 1, 15},   {31, &IMapLayer::put_Cached, 0, 0},
  };
  for (const auto& c : cases) {
    root_->put_LayerState(c.before);
    (*root_.*c.put)(c.on);
    EXPECT_EQ(LayerStateOf(*root_), c.after) << "case " << &c - cases;
  }
  EXPECT_EQ(LayerStateOf(*a_), kLayerVisible);
}

TEST_F(GroupLayer, NamesItsClassWithAnOkEvenWithoutAPlaceForIt) {
  Guid class_id;
  EXPECT_EQ(root_->get_LayerCLSID(&class_id), S_OK);
  EXPECT_EQ(class_id, CLSID_GroupLayer);
  EXPECT_EQ(root_->get_LayerCLSID(nullptr), S_OK);
  EXPECT_EQ(root_.As<IPersist>()->GetClassID(nullptr), S_FALSE);
}

TEST_F(GroupLayer, UnitesAndCountsTheBoundsOfItsChildren) {
  D_RECT bound{1, 1, 1, 1};
  int32_t valid = 9;
  EXPECT_EQ(root_->GetLayerBound(&bound, &valid), S_OK);
  EXPECT_EQ(std::pair(bound, valid), std::pair(D_RECT{}, 0));

  a_->bound = {0, 0, 10, 10};
  c_->bound = {5, 5, 20, 8};
  root_->GetLayerBound(&bound, &valid);
  EXPECT_EQ(std::pair(bound, valid), std::pair(D_RECT{0, 0, 20, 10}, 2));

  a_->bound = {2e307, 0, 3e307, 1};
  c_->bound = {2e307, 0, 3e307, 1};
  root_->GetLayerBound(&bound, &valid);
  EXPECT_EQ(bound, (D_RECT{1.79769313486232e307, 0, 3e307, 1})) << "A bound starts at a tenth of the largest double.";
}

TEST_F(GroupLayer, ProjectsTheBoundsOfChildrenThatHaveAReference) {
  c_->bound = {1, 0, 2, 1};
  c_->reference = MAP_SRSstruct::From("EPSG:4326").value();
  d_->bound = {-50, -50, 0, 0};
  const MAP_SRSstruct mercator = MAP_SRSstruct::From("EPSG:3857").value();
  root_->SetMapDynamicProj(&mercator);

  D_RECT bound;
  int32_t valid = 0;
  for (const auto& [flag, xmax] : {std::pair(0, 2.0), std::pair(1, 222638.98)}) {
    root_->put_ProjTransFlag(flag);
    root_->GetLayerBound(&bound, &valid);
    EXPECT_NEAR(bound.xmax, xmax, 0.01);
    EXPECT_EQ(bound.xmin, -50);
  }

  // A map without a projected reference leaves a child group the one it was given.
  const auto outer = GroupOf("O", {root_});
  outer->put_ProjTransFlag(1);
  outer->GetLayerBound(&bound, &valid);
  EXPECT_NEAR(bound.xmax, 222638.98, 0.01);
}

class GroupLayerDrawing : public GroupLayer {
 protected:
  GroupLayerDrawing() {
    view_->SetSymbolScale(7);
    for (ProbeLayer* layer : {a_.get(), b_.get(), c_.get(), d_.get()}) {
      layer->on_draw = [this, layer](IDisplay&) {
        drawn_.push_back(LayerNameOf(*layer) + FormatNodeNumber(view_->GetSymbolScale()));
        return layer == cancelling_ ? kDrawCancelled : kDrawDone;
      };
    }
  }

  Image image_{4, 4};
  Ref<IDisplay> display_ = CreateDisplay(image_);
  Ref<IDisplayView> view_ = display_.As<IDisplayView>();
  std::vector<std::string> drawn_;
  ProbeLayer* cancelling_ = nullptr;
};

TEST_F(GroupLayerDrawing, DrawsInOrderAtEachLayersSymbolScaleUntilCancelled) {
  const auto cancel = CreateInstance<ICancel>(CLSID_Cancel);
  b_->put_SymbolScale(500);
  cancelling_ = b_.get();

  EXPECT_EQ(root_->Draw(0, display_.get(), cancel.get()), S_OK);
  EXPECT_THAT(drawn_, ElementsAre("A1", "B500"));
  EXPECT_EQ(view_->GetSymbolScale(), 7);

  drawn_.clear();
  g_->put_Visible(false);
  root_->Draw(0, display_.get(), cancel.get());
  EXPECT_THAT(drawn_, ElementsAre("A1", "D1"));
}

TEST_F(GroupLayerDrawing, DrawsLabelsByLevelUntilTheUserBreaks) {
  for (const auto& [layer, level] : {std::pair(a_, 3), {b_, 1}, {c_, 2}, {d_, 1}}) {
    layer->labels = CreateInstance<ILabelInfo>(CLSID_LabelDispInfo);
    layer->labels->SetLevel(static_cast<int16_t>(level));
    layer->labels->SetEnabled(layer != c_);
  }
  root_->DynamicDraw(display_.get());
  EXPECT_THAT(drawn_, ElementsAre("B1", "D1", "A1"));

  drawn_.clear();
  const ScopedUserBreakPoll after_one([this] { return !drawn_.empty(); });
  root_->DynamicDraw(display_.get());
  EXPECT_THAT(drawn_, ElementsAre("B1"));
}

TEST_F(GroupLayerDrawing, ProjectsEachChildFromItsOwnReferenceAndOneWithoutFromNone) {
  const Ref<ITransformation> transformation = display_->GetTransformation();
  transformation->SetTargetSRS(MAP_SRSstruct::From("EPSG:3857").value());
  transformation->SetDynamicProjection(true);
  const Ref<ProbeLayer> with = ProbeLayer::Named("with");
  const Ref<ProbeLayer> without = ProbeLayer::Named("without");
  with->reference = MAP_SRSstruct::From("EPSG:4326").value();
  without->refuses_reference = true;
  for (ProbeLayer* layer : {with.get(), without.get()}) {
    layer->draws_second_pass = true;
    layer->labels = CreateInstance<ILabelInfo>(CLSID_LabelDispInfo);
    layer->labels->SetLevel(1);
    layer->labels->SetEnabled(true);
    layer->on_draw = [this, layer](IDisplay& display) {
      D_DOT point{1, 0};
      display.GetTransformation()->Project({&point, 1});
      drawn_.push_back(LayerNameOf(*layer) + (point.x > 1000 ? " projected" : " as it is"));
      return kDrawDone;
    };
  }

  const Ref<IGroupLayer> group = GroupOf("T", {with, without});
  const std::pair<const char*, std::function<void()>> passes[] = {
      {"Draw", [&] { group->Draw(0, display_.get(), nullptr); }},
      {"DynamicDraw", [&] { group->DynamicDraw(display_.get()); }},
      {"DrawThemesPass2", [&] { group.As<IThemeRender>()->DrawThemesPass2(display_.get(), nullptr); }},
  };
  for (const auto& [name, pass] : passes) {
    drawn_.clear();
    pass();
    EXPECT_THAT(drawn_, ElementsAre("with projected", "without as it is")) << name;
  }
}

class GroupLayerStorage : public GroupLayer {
 protected:
  HRESULT Save(IStorage* storage) { return root_.As<IPersistStorage>()->Save(storage, true); }
  bool IsDirty() { return IsObjectDirty(root_.get()); }

  /// Replaces the tree by the stored one.
  HRESULT Load() {
    root_ = GroupOf("");
    return root_.As<IPersistStorage>()->Load(storage_.get());
  }

  Ref<IStream> Stream(std::string_view name) { return CStorageHolder(storage_.get(), {}).OpenStream(name, false); }

  Ref<IStorage> storage_ = CreateMemoryStorage();
};

TEST_F(GroupLayerStorage, SurvivesTwoTripsThroughAFile) {
  Ref<IDocumentGroupItem> created;
  root_.As<IDocumentGroupItem>()->CreateGroup("新组", nullptr, &created);
  created->InsertItem(ProbeLayer::Named("X").get(), nullptr);
  root_->MoveLayer(a_.get(), d_.get());
  root_->MoveLayer(c_.get(), d_.get());
  SetPropertyOf(g_.get(), "ExpandTreeItem", Variant::Bool(false));

  const std::filesystem::path file = SiteFolder() / "group.map";
  storage_ = CreateCompoundFile(file);
  for (int trip = 0; trip < 2; ++trip) {
    ASSERT_EQ(Save(storage_.get()), S_OK);
    ASSERT_EQ(storage_->Commit(), S_OK);
    ASSERT_EQ(OpenCompoundFile(file, &storage_), S_OK);
    ASSERT_EQ(Load(), S_OK);

    ASSERT_EQ(OutlineOf(*root_), "新组(X) G(B) E() D C A");
    EXPECT_EQ(PropertyOf(ChildLayersOf(*root_)[1].get(), "ExpandTreeItem"), Variant::Bool(false));
    EXPECT_EQ(PropertyOf(root_.get(), "ExpandTreeItem"), Variant::Bool(true));
    EXPECT_FALSE(IsDirty());
  }
}

TEST_F(GroupLayerStorage, ALayerTakenInLeavesTheGroupThatHeldIt) {
  const auto tree = root_.As<IDocumentGroupItem>();
  const struct {
    const char* how;
    std::function<HRESULT()> take;
    const char* outline;
  } cases[] = {
      {"Add", [&] { return root_->Add(b_.get()); }, "A G(C) E() D B"},
      {"DragIn", [&] { return root_->DragIn(b_.get(), a_.get()); }, "A B G(C) E() D"},
      {"InsertItem", [&] { return tree->InsertItem(b_.get(), d_.get()); }, "A G(C) E() D B"},
  };
  Image image{4, 4};
  const Ref<IDisplay> display = CreateDisplay(image);
  int drawn = 0;
  b_->on_draw = [&](IDisplay&) { return ++drawn, kDrawDone; };

  for (const auto& [how, take, outline] : cases) {
    ASSERT_EQ(g_->DragIn(b_.get(), nullptr), S_OK) << how;
    ASSERT_EQ(take(), S_OK) << how;
    EXPECT_EQ(OutlineOf(*root_), outline) << how;
    drawn = 0;
    root_->Draw(0, display.get(), nullptr);
    EXPECT_EQ(drawn, 1) << how;

    const Ref<IStorage> storage = CreateMemoryStorage();
    ASSERT_EQ(Save(storage.get()), S_OK) << how;
    const auto loaded = GroupOf("");
    loaded.As<IPersistStorage>()->Load(storage.get());
    EXPECT_EQ(OutlineOf(*loaded), outline) << how;

    EXPECT_EQ(g_->Remove(b_.get()), S_FALSE) << how;
    EXPECT_TRUE(IsSameObject(ParentOf(b_.get()).get(), root_.get())) << how;
  }
}

TEST_F(GroupLayerStorage, WritesTheHeadersExactBytes) {
  root_->put_LayerBound({1, 2, 3, 4});
  root_->put_MaxScale(5000);
  root_->put_MinScale(10);
  root_->put_SpatialReference(6);
  root_->put_Editable(true);
  root_->put_Expand(1);
  ASSERT_EQ(Save(storage_.get()), S_OK);

  std::string header(1088, '\0');
  const auto put = [&](size_t offset, const std::string& bytes) { header.replace(offset, bytes.size(), bytes); };
  put(0, "GL71R");
  put(480, ToBytes(1.0, 2.0, 3.0, 4.0));
  put(544, ToBytes(5000.0, 10.0, int32_t{6}, uint32_t{7}));
  put(1080, "\1");
  EXPECT_EQ(BytesOf(*Stream("Root")).substr(0, 1096), ToBytes(uint32_t{1096}) + "Root" + header);
  EXPECT_EQ(BytesOf(*Stream("ExpandTreeItem")), ToBytes(uint32_t{1}));

  ASSERT_EQ(Load(), S_OK);
  storage_ = CreateMemoryStorage();
  ASSERT_EQ(Save(storage_.get()), S_OK);
  EXPECT_EQ(BytesOf(*Stream("Root")).substr(8, 1088), header);
}

TEST_F(GroupLayerStorage, SavesAgainTheHeaderBytesThatALoadBroughtIn) {
  ASSERT_EQ(Save(storage_.get()), S_OK);
  std::string stored = BytesOf(*Stream("Root"));
  std::string name_and_reserve(448, '\0');
  name_and_reserve.replace(0, 7, std::string("N\0after", 7));  // Bytes after the name's terminator.
  name_and_reserve.replace(128, 128, std::string(128, 'S'));   // A field without a terminator.
  name_and_reserve.replace(256, 4, "\xFF\xFE\x80\x01");        // Bytes that are no GBK.
  name_and_reserve.replace(384, 64, std::string(64, '\x7F'));
  stored.replace(8 + 4, name_and_reserve.size(), name_and_reserve);
  const Ref<IStream> root = Stream("Root");
  root->SetSize(0);
  root->Write(stored);

  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(LayerNameOf(*root_), "N");
  storage_ = CreateMemoryStorage();
  ASSERT_EQ(Save(storage_.get()), S_OK);
  EXPECT_EQ(BytesOf(*Stream("Root")).substr(8 + 4, 448), name_and_reserve);

  root_->put_LayerName("新");
  ASSERT_EQ(Save(storage_.get()), S_OK);
  EXPECT_EQ(BytesOf(*Stream("Root")).substr(8 + 4, 128), ToGbk("新") + std::string(126, '\0'));
}

TEST_F(GroupLayerStorage, ALoadWithoutTheTreeStateCreatesItsStreamAndUnfolds) {
  ASSERT_EQ(Save(storage_.get()), S_OK);
  ASSERT_EQ(storage_->DestroyElement(HashedElementName("ExpandTreeItem")), S_OK);
  ASSERT_FALSE(Stream("ExpandTreeItem"));

  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(PropertyOf(root_.get(), "ExpandTreeItem"), Variant::Bool(true));
  ASSERT_TRUE(Stream("ExpandTreeItem"));
  EXPECT_EQ(BytesOf(*Stream("ExpandTreeItem")), "");
}

TEST_F(GroupLayerStorage, StaysModifiedUntilEverythingIsSaved) {
  EXPECT_EQ(Save(CreateFailingStorage(HashedElementName("ExpandTreeItem")).get()), S_FALSE);
  c_->saves = false;
  EXPECT_EQ(Save(storage_.get()), S_FALSE);
  EXPECT_TRUE(IsDirty());

  c_->saves = true;
  EXPECT_EQ(Save(storage_.get()), S_OK);
  root_->put_Visible(false);
  EXPECT_FALSE(IsDirty());
  c_->put_LayerName("renamed");
  EXPECT_TRUE(IsDirty());
}

TEST_F(GroupLayerStorage, KeepsChildrenThatDoNotConnectAndSaysSo) {
  EXPECT_EQ(Load(), S_FALSE) << "Nothing is stored yet.";

  a_->connects = false;
  root_->DragIn(a_.get(), nullptr);
  root_->Add(g_.get());
  Save(storage_.get());
  EXPECT_EQ(Load(), S_FALSE);
  EXPECT_EQ(OutlineOf(*root_), "A G(B C)");

  storage_->SetStateBits(1, 1);
  EXPECT_EQ(Load(), S_OK);
  EXPECT_EQ(dynamic_cast<ProbeLayer&>(*AllLayersOf(*root_).back()).connections, 0);
}

TEST_F(GroupLayerStorage, LoadsEveryChildWhateverItsStoredIdAndIndex) {
  Save(storage_.get());
  using Entries = CTaggedRecordStream<tag_GroupChildEntry>;
  std::vector<tag_GroupChildEntry> entries(4);
  Entries reader(Stream("Root").get(), "Chld", RecordKind::kOpenEnded);
  for (tag_GroupChildEntry& entry : entries) reader.Read(&entry);

  entries[0].id = entries[0].order = 0xFFFFFFFF;
  entries[2].class_id = Guid::Create();
  entries[3].order = entries[1].order;
  Entries writer(Stream("Root").get(), "Chld", RecordKind::kOpenEnded);
  for (const tag_GroupChildEntry& entry : entries) writer.Write(entry);

  EXPECT_EQ(Load(), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "G(B C) D A");
}

}  // namespace
}  // namespace lumbra
