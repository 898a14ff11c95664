#include "lumbra/document/interfaces/layer_selection.h"
#include "platform/framework/preferences.h"
#include "simple_layer_fixture.h"
#include "tests/support/display_watcher.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

using Ids = std::vector<ObjectId>;

class SimpleLayerSelection : public SimpleLayerTest {
 protected:
  SimpleLayerSelection() { Use(LayerOver(data_.pipes)); }

  void Use(const Ref<ISFeatureLayer>& layer) {
    layer_ = layer;
    tool_ = layer.As<ILayerSelectTool>();
    selection_ = layer.As<ILayerSelection>();
  }

  /// What the set holds, whatever the flag says.
  Ids Selected() const {
    Ref<ILongArray> sets;
    Variant address;
    selection_->GetSelDataSet(&sets, -1);
    sets->GetElement(0, &address);
    return address.address<CObjectSet>()->ListIDs();
  }

  bool HasSelection() const {
    std::vector<CObjectSet*> sets;
    return selection_->GetSelectObject(&sets, -1) == S_OK;
  }

  HRESULT SelectRect(const D_RECT& rect, SelectType type) { return tool_->RectSelect(&rect, -1, type); }

  Ref<ISFeatureLayer> layer_;
  Ref<ILayerSelectTool> tool_;
  Ref<ILayerSelection> selection_;
};

TEST_F(SimpleLayerSelection, EveryToolMergesByItsType) {
  const CPolygon top(D_RECT{0, 70, 100, 100});
  EXPECT_EQ(SelectRect({0, 0, 50, 45}, UNIONSECTION), S_OK);
  EXPECT_EQ(tool_->RegSelect(&top, -1, UNIONSECTION), S_OK);
  EXPECT_EQ(Selected(), (Ids{1, 2, 4}));

  EXPECT_EQ(tool_->PntSelect(50, 42, -3, -1, SUBSECTION), S_OK);
  EXPECT_EQ(SelectRect({0, 0, 100, 100}, static_cast<SelectType>(9)), S_FALSE);
  EXPECT_EQ(Selected(), (Ids{1, 4}));
  selection_->RemoveAllObject();
  EXPECT_EQ(tool_->RegSelect(&top, -1, static_cast<SelectType>(9)), S_FALSE);
  EXPECT_TRUE(HasSelection()) << "The region was selected, and merged by no type.";
  EXPECT_EQ(Selected(), (Ids{1, 4}));

  EXPECT_EQ(tool_->PntSelect(50, 60.9, 0, 0, COPYSECTION), S_OK);
  EXPECT_EQ(Selected(), Ids{3});

  EXPECT_EQ(tool_->ConditionSelect("材质 = 'PE'", -1, UNIONSECTION), S_OK);
  EXPECT_EQ(tool_->ConditionSelect("材质 =", -1, COPYSECTION), S_FALSE);
  EXPECT_EQ(Selected(), Ids{2});

  CSFeatureSet outside;
  data_.pipes.AttSelect("管径 = 400", &outside);
  selection_->AppendSelectObject(&outside, UNIONSECTION);
  EXPECT_EQ(Selected(), (Ids{2, 4}));
}

TEST_F(SimpleLayerSelection, RemovingLowersTheFlagAndDetachingEmptiesTheSet) {
  SelectRect({0, 0, 100, 30}, COPYSECTION);
  selection_->RemoveAllObject();
  EXPECT_FALSE(HasSelection());

  SelectRect({0, 70, 100, 100}, UNIONSECTION);
  EXPECT_EQ(Selected(), (Ids{1, 4}));
  layer_->Attach_XClsHandle(&data_.pipes);
  EXPECT_TRUE(HasSelection()) << "It is still the same class.";

  Set(layer_, "detachset", Variant());
  EXPECT_EQ(Selected(), Ids{});
}

TEST_F(SimpleLayerSelection, FollowsLayerNumbersAndThePreferenceButNeverConnects) {
  const CPolygon all(D_RECT{0, 0, 100, 100});
  const auto numbers = layer_.As<IDataLayer>();
  numbers->LoadLayerNumbers();
  numbers->TurnOnOffLayer(1, false);
  tool_->RegSelect(&all, -1, COPYSECTION);
  EXPECT_EQ(Selected(), (Ids{3, 4}));

  CurrentPreferences().select_contained_only = true;
  SelectRect({0, 0, 50, 100}, COPYSECTION);
  CurrentPreferences() = {};
  EXPECT_EQ(Selected(), Ids{});

  numbers->TurnOnOffAllLayer(false);
  EXPECT_EQ(SelectRect({0, 0, 100, 100}, COPYSECTION), S_FALSE);
  EXPECT_EQ(tool_->PntSelect(50, 60, 1, -1, COPYSECTION), S_OK);
  EXPECT_EQ(Selected(), Ids{});

  Use(InFormat73(layer_));
  EXPECT_EQ(tool_->ConditionSelect("管径 > 0", -1, COPYSECTION), S_FALSE);
  EXPECT_EQ(tool_->RegSelect(&all, -1, COPYSECTION), S_FALSE);
  EXPECT_FALSE(HasSelection());
}

TEST_F(SimpleLayerSelection, APointIsHitOnItsSymbol) {
  data_.valves.UpdateScaleXY(4, 4);
  data_.valves.pnt_Append(CPoints({80, 20}), nullptr, nullptr);
  Use(LayerOver(data_.valves));
  EXPECT_EQ(tool_->PntSelect(50, 40, 1, -1, COPYSECTION), S_FALSE) << "There is no view yet.";

  const ViewedMap viewed;
  SetCurrentDocument(viewed.document.get());

  EXPECT_EQ(tool_->PntSelect(58, 40, 0.5, -1, COPYSECTION), S_OK);
  EXPECT_EQ(tool_->PntSelect(81, 21, 0.5, -1, UNIONSECTION), S_FALSE) << "A symbol without a size covers its point.";
  EXPECT_EQ(tool_->PntSelect(80, 20, 0.5, -1, UNIONSECTION), S_OK);
  EXPECT_EQ(tool_->PntSelect(59, 40, 0.5, -1, UNIONSECTION), S_FALSE);
  EXPECT_EQ(Selected(), (Ids{2, 4}));

  EXPECT_EQ(tool_->PntSelect(59, 40, 0.5, -1, COPYSECTION), S_FALSE);
  EXPECT_EQ(Selected(), Ids{});
  int32_t count = -1;
  selection_->GetCount(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(SimpleLayerSelection, OnAScreenOfMillimetresTheSearchStillWidensByTheSymbolScale) {
  data_.valves.UpdateScaleXY(2, 2);
  const PNTSYMBOL_INFOstruct wide = DotOf(kRed, 10);  // Some 19 pixels on each side of its point.
  data_.valves.pnt_Append(CPoints({80, 20}), nullptr, &wide);
  Use(LayerOver(data_.valves));
  const ViewedMap viewed;
  SetCurrentDocument(viewed.document.get());
  viewed.display()->GetTransformation()->SetUnitMode(UnitMode::kDeviceSize);

  EXPECT_EQ(tool_->PntSelect(96, 20, 0.5, -1, COPYSECTION), S_OK);
  EXPECT_EQ(Selected(), Ids{4});
}

TEST_F(SimpleLayerSelection, OlderDataIsCheckedAgainstItsSymbols) {
  struct OlderClass : CSFeatureCls {
    int16_t GetClassTag() const override { return 1; }
  };
  const CGDataBase database = CreateOlderFormatDatabase();
  OlderClass points;
  points.Create(&database, {"Points", SimpleGeometry::kPoint});
  const PNTSYMBOL_INFOstruct symbol = DotOf(kRed, 4);
  for (const double x : {5, 12, 13}) {
    CPoints pair({x, 5});  // Only the first point's symbol counts.
    pair.xyz.push_back({1, 1});
    points.pnt_Append(pair, nullptr, &symbol);
  }

  Use(NewLayer());
  layer_->Attach_XClsHandle(&points);
  EXPECT_EQ(SelectRect({0, 0, 10, 10}, COPYSECTION), S_OK);
  EXPECT_EQ(Selected(), (Ids{1, 2}));
  layer_->Detach_XClsHandle();
}

TEST_F(SimpleLayerSelection, HighlightsAndRestores) {
  DrawPipes(layer_);
  tool_->ConditionSelect("材质 = '铸铁'", -1, COPYSECTION);
  EXPECT_EQ(selection_->FocusDraw(nullptr, nullptr, -1, 0, 1), S_FALSE);

  selection_->FocusDraw(canvas_.display(), nullptr, -1, 0, ColorNoOf(kRed));
  EXPECT_EQ(PipeColours(), "rbrb");
  selection_->ClearFocusDraw(canvas_.display(), nullptr);
  EXPECT_EQ(PipeColours(), "bbbb");
  EXPECT_EQ(canvas_.Count(kRed), 0);

  // Without a class a focus draws nothing, while a flash still draws the set in its style.
  const auto without_class = NewLayer().As<ILayerSelection>();
  const auto watcher = DisplayWatcher::Create(canvas_.display());
  EXPECT_EQ(without_class->FocusDraw(watcher.get(), nullptr, -1, 0, ColorNoOf(kRed)), S_OK);
  EXPECT_THAT(watcher->cursors, testing::IsEmpty());
  EXPECT_EQ(without_class->FlashDraw(watcher.get(), nullptr, -1, ColorNoOf(kRed)), S_OK);
  EXPECT_THAT(watcher->cursors, testing::SizeIs(1));
}

}  // namespace
}  // namespace lumbra
