#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/display/labels/label_info.h"
#include "platform/framework/data_center.h"
#include "simple_layer_fixture.h"
#include "tests/support/display_watcher.h"

namespace lumbra {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class SimpleLayerDrawing : public SimpleLayerTest {
 protected:
  template <class Record>
  static void UseSymbol(const Ref<ISFeatureLayer>& layer, std::string_view on, std::string_view name, Record record) {
    *PropertyOf(layer.get(), name).address<Record>() = record;
    Set(layer, on, Variant::Bool(true));
  }

  static Ref<ILabelInfo> LabelPipes(const Ref<ISFeatureLayer>& layer, double min_scale = 0, double max_scale = 0) {
    Ref<ILabelInfo> labels;
    layer->get_LabelInfo(&labels);
    labels->SetRecord(LabelKind::kLine, {"管径", min_scale, max_scale});
    labels->SetEnabled(true);
    return labels;
  }

  HRESULT DrawLabels(const Ref<ISFeatureLayer>& layer) {
    canvas_.Clear();
    canvas_.display()->BeginDynamicDraw();
    const HRESULT result = layer.As<ISFeatureLayer2>()->DrawDirect(canvas_.display());
    canvas_.display()->EndDynamicDraw();
    return result;
  }
};

TEST_F(SimpleLayerDrawing, DrawsOnlyWhenVisibleAndInRange) {
  const auto layer = LayerOver(data_.pipes);
  layer->put_MinScale(0.25);
  layer->put_MaxScale(0.5);
  EXPECT_EQ(DrawPipes(layer), "....");

  As<IDisplayView>(canvas_.display())->SetPixelsPerMillimetre(2 * kScreenPixelsPerMillimetre);
  EXPECT_EQ(DrawPipes(layer), "bbbb");

  layer->put_Visible(false);
  EXPECT_EQ(DrawPipes(layer), "....");
  EXPECT_EQ(layer.As<ISFeatureLayer2>()->DrawDirect(canvas_.display()), 1);
}

TEST_F(SimpleLayerDrawing, ThemesDrawOnlyWhileOn) {
  const auto layer = LayerOver(data_.pipes);
  const auto theme = AddMaterialTheme(layer);
  EXPECT_EQ(DrawPipes(layer), "rgrb");

  canvas_.Clear();
  layer.As<IThemeRender>()->DrawThemesPass2(canvas_.display(), nullptr);
  EXPECT_EQ(PipeColours(), "....");
  EXPECT_EQ(layer.As<IThemeRender>()->DrawThemes(canvas_.display(), nullptr), S_OK);
  EXPECT_EQ(PipeColours(), "rgrb");

  theme->SetOn(false);
  EXPECT_EQ(DrawPipes(layer), "bbbb");
}

TEST_F(SimpleLayerDrawing, ACaseRestrictsItAndTheFilterDoesNot) {
  const auto layer = LayerOver(data_.pipes);
  const auto restriction = layer.As<ILayerCase>();
  const CPolygon north(D_RECT{0, 50, 100, 100});

  layer.As<ILayerFilter>()->SetAttCondition("管径 = 100");
  EXPECT_EQ(DrawPipes(layer), "bbbb");

  restriction->SetCaseRegion(north.xy, north.ne, 1);
  EXPECT_EQ(restriction->SetCaseRegion(north.xy, std::vector{5, -1}, 1), S_FALSE);
  EXPECT_EQ(restriction->SetCaseRegion(north.xy, std::vector{5, 1}, 1), S_FALSE) << "One point too few.";
  EXPECT_EQ(restriction->SetCaseRegion({}, std::vector{0}, 1), S_FALSE);
  EXPECT_EQ(restriction->SetCaseRegion(north.xy, {}, 1), S_FALSE);
  EXPECT_EQ(DrawPipes(layer), "..bb");

  CaseType type = CaseType::kNone;
  EXPECT_EQ(restriction->SetCaseRegion(north.xy, std::vector{0}, 1), S_OK);
  restriction->get_CaseType(&type);
  EXPECT_EQ(type, CaseType::kRegion);
  EXPECT_EQ(DrawPipes(layer), "....");
  restriction->SetCaseRegion(north.xy, std::vector{0, 5}, 1);
  EXPECT_EQ(DrawPipes(layer), "..bb");

  restriction->SetCaseText("outclr0=1");
  EXPECT_EQ(DrawPipes(layer), "....");
  restriction->SetCaseText("outclr0=" + std::to_string(SampleDatabase::kLineColor));
  EXPECT_EQ(DrawPipes(layer), "bbbb");
  restriction->SetCaseCondition("管径 >");
  EXPECT_EQ(DrawPipes(layer), "....");

  AddMaterialTheme(layer);
  restriction->SetCaseCondition("管径 <= 200");
  EXPECT_EQ(DrawPipes(layer), "rg..");
  restriction->SetCaseText(std::nullopt);
  EXPECT_EQ(DrawPipes(layer), "rgrb");
}

TEST_F(SimpleLayerDrawing, ACaseReadsAttributesOnlyForThemesThatNeedThemAndForLabels) {
  const auto layer = LayerOver(data_.pipes);
  layer.As<ILayerCase>()->SetCaseCondition("管径 > 0");
  LabelPipes(layer);
  const auto cursors = [&](bool labels) {
    const auto watcher = DisplayWatcher::Create(canvas_.display());
    labels ? layer.As<ISFeatureLayer2>()->DrawDirect(watcher.get()) : layer->Draw(0, watcher.get(), nullptr);
    return watcher->cursors;
  };
  EXPECT_THAT(cursors(false), ElementsAre(0x11));
  EXPECT_THAT(cursors(true), ElementsAre(0x51));

  const auto single = ThemesOf(layer)->AddSingleTheme("单一");
  single->SetSymbols({.line = LineOf(kGreen)});
  single->SetOn(true);
  AddMaterialTheme(layer);
  EXPECT_THAT(cursors(false), ElementsAre(0x11)) << "The first theme that is on decides.";
  single->SetOn(false);
  EXPECT_THAT(cursors(false), ElementsAre(0x51));
}

TEST_F(SimpleLayerDrawing, OnlyOlderFormatsLeaveOutLayerNumbers) {
  const auto current = LayerOver(data_.pipes);
  const auto older = InFormat73(current);
  ASSERT_TRUE(ClassOf(older));
  for (const auto& layer : {current, older}) {
    layer.As<IDataLayer>()->LoadLayerNumbers();
    layer.As<IDataLayer>()->TurnOnOffLayer(1, false);
  }
  EXPECT_EQ(DrawPipes(older), "..bb");
  EXPECT_EQ(DrawPipes(current), "bbbb");

  older.As<ILayerCase>()->SetCaseCondition("材质 = '铸铁'");
  EXPECT_EQ(DrawPipes(older), "..b.");
  older.As<IDataLayer>()->TurnOnOffAllLayer(false);
  EXPECT_EQ(older->Draw(0, canvas_.display(), nullptr), S_FALSE);
  EXPECT_FALSE(ThemesOf(older));
}

TEST_F(SimpleLayerDrawing, TellsTheDisplayItsLayerNumbersAndLabelModeBeforeTheRendererHooks) {
  const auto older = InFormat73(LayerOver(data_.pipes));
  const auto watcher = DisplayWatcher::Create(canvas_.display());
  Set(older, "CustomRenderInterface", Variant::Unknown(RendererSpy::Create([&] { watcher->calls += "hook "; }).get()));
  ASSERT_TRUE(ClassOf(older));
  older.As<IDataLayer>()->LoadLayerNumbers();
  older.As<IDataLayer>()->TurnOnOffLayer(1, false);
  LabelPipes(older);

  older->Draw(0, watcher.get(), nullptr);
  EXPECT_EQ(watcher->calls, "filter 'mpLayer != 1' mode 1 hook ");
  watcher->calls.clear();
  older.As<ISFeatureLayer2>()->DrawDirect(watcher.get());
  EXPECT_EQ(watcher->calls, "mode 4 labels hook ");
}

TEST_F(SimpleLayerDrawing, ReportsACancelExceptThroughACase) {
  const auto layer = LayerOver(data_.pipes);
  const auto cancel = CreateInstance<ICancel>(CLSID_Cancel);
  Transaction bulk(&data_.database);
  for (int i = 0; i < 2000; ++i) data_.pipes.line_Append(CAnyLine({{0, 0}, {5, 5}}), nullptr, nullptr);
  ASSERT_TRUE(bulk.Commit());
  canvas_.display()->SetBreakPoll([] { return true; });
  const auto cancelled = [&] {
    EXPECT_EQ(layer->Draw(0, canvas_.display(), cancel.get()), S_OK);
    return IsCancelled(cancel.get());
  };

  EXPECT_TRUE(cancelled());
  layer.As<ILayerCase>()->SetCaseCondition("");
  EXPECT_FALSE(cancelled());
  layer.As<ILayerCase>()->ClearCase();
  AddMaterialTheme(layer);
  EXPECT_TRUE(cancelled());
}

TEST_F(SimpleLayerDrawing, SpareSymbolsAndTransparencyLastForOneLayer) {
  const auto layer = LayerOver(data_.pipes);
  UseSymbol(layer, "BUSESPARELIN", "SPARELININFO", LineOf(kGreen));
  EXPECT_EQ(DrawPipes(layer), "gggg");

  Set(layer, "TRANSPARENT", Variant::I4(50));
  EXPECT_EQ(DrawPipes(layer), "????");
  EXPECT_EQ(DrawPipes(LayerOver(data_.pipes)), "bbbb");

  Set(layer, "TRANSPARENT", Variant::I2(0));
  Set(layer, "BUSESPARELIN", Variant::OfInteger(VT_BOOL, 1));
  EXPECT_EQ(DrawPipes(layer), "bbbb");

  UseSymbol(layer, "BDISPLINDIRECTION", "DIRECTIONLININFO", LineOf(kRed));
  DrawPipes(layer);
  EXPECT_GT(canvas_.Count(kRed), 0);
}

TEST_F(SimpleLayerDrawing, RegionsAreFilledOrBordered) {
  const auto layer = LayerOver(data_.blocks);
  UseSymbol(layer, "BUSESPAREREG", "SPAREREGINFO", FillOf(kBlue));
  *PropertyOf(layer.get(), "REGBORDERLININFO").address<LINSTYLE_INFOstruct>() = LineOf(kRed);

  Variant inside;
  const auto options = As<IDisplayOptionSet>(canvas_.display());
  Set(layer, "CustomRenderInterface",
      Variant::Unknown(RendererSpy::Create([&] { inside = options->GetOption("REGINSIDEREGINFO"); }).get()));
  // Another type hands the display nothing, which fills and draws no border.
  const std::tuple<int, bool, bool, Variant> cases[] = {{0, true, false, Variant::Bool(true)},
                                                        {1, false, true, Variant::Bool(false)},
                                                        {2, true, true, Variant::Bool(true)},
                                                        {7, true, false, Variant()}};
  for (const auto& [type, filled, bordered, handed] : cases) {
    canvas_.Clear();
    Set(layer, "REGFILLTYPE", Variant::I2(type));
    layer->Draw(0, canvas_.display(), nullptr);
    EXPECT_EQ(canvas_.At(20, 20) == kBlue, filled) << type;
    EXPECT_EQ(canvas_.Count(kRed) > 0, bordered) << type;
    EXPECT_EQ(inside, handed) << type;
  }
}

TEST_F(SimpleLayerDrawing, SymbolsStopGrowingAtTheConstantScale) {
  const auto layer = LayerOver(data_.valves);
  UseSymbol(layer, "BUSESPAREPNT", "SPAREPNTINFO", DotOf(kGreen, 4));
  const auto width = [&] {
    const Canvas close({40, 30, 60, 50});
    layer->Draw(0, close.display(), nullptr);
    return InkBounds(close.image()).right - InkBounds(close.image()).left;
  };

  EXPECT_NEAR(width(), 20, 1);
  Set(layer, "USECONSTSYMBOLSIZE", Variant::Bool(true));
  Set(layer, "CONSTSYBOLSIZE", Variant::R8(2));
  EXPECT_NEAR(width(), 8, 1);

  // The display is handed both as they are, and takes any switch but 0.
  Set(layer, "USECONSTSYMBOLSIZE", Variant::OfInteger(VT_BOOL, 1));
  Set(layer, "CONSTSYBOLSIZE", Variant::I4(3));
  EXPECT_NEAR(width(), 12, 1);
}

TEST_F(SimpleLayerDrawing, SetsTheDriverForItsGeometryAndPutsItBack) {
  constexpr uint16_t kBefore = kDrawSymbols | kFixedPointPen;
  CSFeatureCls mixed;
  mixed.Create(&data_.database, {"Mixed", SimpleGeometry::kMixed});
  const struct {
    CSFeatureCls& cls;
    const char* on;
    const char* name;
    Variant value;
    uint16_t flags;
  } cases[] = {
      {data_.pipes, "USESYMSIZE", "VALSYMSIZE", Variant::I2(0), kBefore | kFixedLineSize},
      {data_.pipes, "USESYMSIZE", "VALSYMSIZE", Variant::I4(0), kBefore},
      {data_.blocks, "USESYMPENSIZE", "VALSYMPENSIZE", Variant::I2(0), kBefore | kFixedRegionPen},
      {data_.valves, "USESYMPENSIZE", "VALSYMPENSIZE", Variant::I2(1), kDrawSymbols},
      {mixed, "USESYMSIZE", "VALSYMSIZE", Variant::I2(0), kBefore},
      {data_.pipes, "USEBACKSHOW", "VALBACKSHOW", Variant::I2(0), kFixedPointPen},
      {data_.pipes, "USENOSYMBOLDRAW", "SCALENOSYMBOLDRAW", Variant::R8(1), kFixedPointPen},
      {data_.pipes, "USENOSYMBOLDRAW", "SCALENOSYMBOLDRAW", Variant::R8(0.99), kBefore},
      {data_.pipes, "USENOSYMBOLDRAW", "SCALENOSYMBOLDRAW", Variant::I4(5), kBefore},
  };
  canvas_.driver().SetDisplayFlags(kBefore);

  for (const auto& [cls, on, name, value, flags] : cases) {
    const auto layer = LayerOver(cls);
    uint16_t seen = 0;
    Set(layer, "CustomRenderInterface",
        Variant::Unknown(RendererSpy::Create([&] { seen = canvas_.driver().GetDisplayFlags(); }).get()));
    Set(layer, on, Variant::Bool(true));
    Set(layer, name, value);
    layer->Draw(0, canvas_.display(), nullptr);
    EXPECT_EQ(seen, flags) << name;
    EXPECT_EQ(canvas_.driver().GetDisplayFlags(), kBefore);
  }
}

TEST_F(SimpleLayerDrawing, ReducedLinesLoseTheirSmallBendsAndAxisPointsShowThem) {
  std::vector<D_DOT> zigzag;
  for (int x = 10; x <= 90; x += 2) zigzag.push_back({x + 0.0, x % 4 ? 3.0 : 9.0});
  data_.pipes.line_Append(CAnyLine(zigzag), nullptr, nullptr);
  const auto layer = LayerOver(data_.pipes);
  const auto ink = [&] {
    DrawPipes(layer);
    return canvas_.InkIn({0, 0, 100, 15});
  };
  const int whole = ink();

  Set(layer, "bReduceLine", Variant::Bool(true));
  Set(layer, "ReduceLineStep", Variant::I2(20));
  EXPECT_EQ(ink(), whole);
  Set(layer, "ReduceLineStep", Variant::I4(20));
  EXPECT_LT(ink(), whole / 2);
  EXPECT_EQ(GetDrawingOption(kReduceLineStep), 0);

  Set(layer, "bReduceLine", Variant::Bool(false));
  Set(layer, "USESHOWAXISPT", Variant::Bool(true));
  Set(layer, "VALSHOWAXISPT", Variant::I2(1));
  EXPECT_GT(ink(), whole);
  EXPECT_EQ(canvas_.driver().SetShowAxisPoints(0), 0);
}

TEST_F(SimpleLayerDrawing, ACustomRendererTakesPartAndMayHoldItBack) {
  auto layer = LayerOver(data_.pipes);
  const auto renderer = RedRenderer::Create();
  Set(layer, "CustomRenderInterface", Variant::Unknown(renderer.get()));
  LabelPipes(layer);
  EXPECT_EQ(renderer->layer, IdentityOf(layer.get()));
  EXPECT_EQ(DrawPipes(layer), "rrrr");
  EXPECT_EQ(DrawLabels(layer), 1);

  renderer->lets_draw = false;
  EXPECT_EQ(DrawPipes(layer), "....");
  EXPECT_EQ(DrawLabels(layer), 0);
  EXPECT_EQ(renderer->calls, "<>[]<>[");

  canvas_.display()->DrawClass(&data_.pipes);
  EXPECT_EQ(PipeColours(), "bbbb") << "Neither the renderer nor the label mode stays on the display.";
  layer = nullptr;
  EXPECT_EQ(renderer->layer, nullptr);
}

TEST_F(SimpleLayerDrawing, LabelsFollowTheirRangeTheThemeAndTheCase) {
  const auto layer = LayerOver(data_.pipes);
  EXPECT_EQ(DrawLabels(layer), 0);

  canvas_.driver().SetDisplayFlags(kDrawSymbols | kFixedLinePen);
  LabelPipes(layer, 2, 4);
  EXPECT_EQ(DrawLabels(layer), 0);
  EXPECT_TRUE(canvas_.IsBlank());
  EXPECT_EQ(canvas_.driver().GetDisplayFlags(), kDrawSymbols | kFixedLinePen);

  // A unit factor too small to divide by leaves the scale as the display has it.
  As<IDisplayView>(canvas_.display())->SetPixelsPerMillimetre(1e-10 * kScreenPixelsPerMillimetre);
  LabelPipes(layer, 0.5, 2);
  EXPECT_EQ(DrawLabels(layer), 1);
  As<IDisplayView>(canvas_.display())->SetPixelsPerMillimetre(kScreenPixelsPerMillimetre);

  LabelPipes(layer, 1, 4);
  layer.As<ILayerCase>()->SetCaseCondition("管径 = 300");
  EXPECT_EQ(DrawLabels(layer), 1);
  EXPECT_GT(canvas_.InkIn({0, 50, 100, 80}), 0);
  EXPECT_EQ(canvas_.InkIn({0, 0, 100, 45}), 0);

  const auto ranges = AddMaterialTheme(layer).As<IThemeItemRange>();
  ranges->SetItemRange(0, {.min_label_scale = 2, .max_label_scale = 3});
  EXPECT_EQ(DrawLabels(layer), 1);
  ranges->SetItemRange(1, {.min_label_scale = 0.5, .max_label_scale = 1});
  EXPECT_EQ(DrawLabels(layer), 0);

  const auto later = ThemesOf(layer)->AddClassTheme("管径");
  later->AddField({.name = "管径", .values = {"300"}});
  later->SetItemInfo(0, {.symbols = {.line = LineOf(kRed)}});
  later->SetOn(true);
  EXPECT_EQ(DrawLabels(layer), 1) << "The last class theme that is on decides.";
  later->SetItemInfo(0, {.visible = false});
  EXPECT_EQ(DrawLabels(layer), 0);
}

TEST_F(SimpleLayerDrawing, LabelsKeepToTheRangeOfTheirKindOfGeometry) {
  CSFeatureCls mixed;
  mixed.Create(&data_.database, {"Mixed", SimpleGeometry::kMixed});
  const struct {
    const char* name;
    CSFeatureCls& cls;
    LabelKind kind;
  } cases[] = {{"points", data_.valves, LabelKind::kPoint},
               {"lines", data_.pipes, LabelKind::kLine},
               {"regions", data_.blocks, LabelKind::kRegion},
               {"every kind", mixed, LabelKind::kPoint}};
  for (const auto& [name, cls, kind] : cases) {
    const auto layer = LayerOver(cls);
    Ref<ILabelInfo> labels;
    layer->get_LabelInfo(&labels);
    labels->SetEnabled(true);
    for (const LabelKind other : {LabelKind::kPoint, LabelKind::kLine, LabelKind::kRegion}) {
      labels->SetRecord(other, {"", 2, 4});
    }
    labels->SetRecord(kind, {"", 0.5, 2});
    EXPECT_EQ(DrawLabels(layer), 1) << name;
    labels->SetRecord(kind, {"", 2, 4});
    EXPECT_EQ(DrawLabels(layer), 0) << name;
  }
}

TEST_F(SimpleLayerDrawing, ItsNodeGivesAnotherLayerTheSameLook) {
  CDataCenter center;
  const auto first = LayerOver(data_.pipes);
  ASSERT_EQ(first.As<IDcNodeItem>()->Attach(&center, "/pipes", 1), S_OK);
  UseSymbol(first, "BUSESPARELIN", "SPARELININFO", LineOf(kGreen));
  Set(first, "SPARELININFO", PropertyOf(first.get(), "SPARELININFO"));
  Set(first, "REGFILLTYPE", Variant::I2(7));
  Set(first, "TRANSPARENT", Variant::I4(5));
  Set(first, "SPAREPNTINFO", Variant::I4(12345));
  Set(first, "scaleNoSymbolDraw", Variant::R8(0.5));
  LabelPipes(first);

  CDcNode node;
  node.Open(&center, "/pipes");
  CDcNode::Values values = node.GetValues();
  EXPECT_EQ(values["REGFILLTYPE"], "2");
  EXPECT_EQ(values["SCALENOSYMBOLDRAW"], "0.500000");
  EXPECT_FALSE(values.contains("TRANSPARENT") || values.contains("SPAREPNTINFO"));

  const auto second = NewLayer();
  ASSERT_EQ(second.As<IDcNodeItem>()->Attach(&center, "/pipes", 1), S_OK);
  EXPECT_EQ(DrawPipes(second), "gggg");
  EXPECT_EQ(DrawLabels(second), 1);

  Set(first, "CustomRenderInterface", Variant::Unknown(RedRenderer::Create().get()));
  second.As<IDcNodeItem>()->Attach(&center, "/pipes", 0);
  EXPECT_EQ(DrawPipes(second), "rrrr");

  // Switches, the fill and the limits keep the caller's spelling; the records and the transparency have their own.
  ASSERT_EQ(first.As<IDcNodeItem>()->Attach(&center, "/fresh", 1), S_OK);
  Set(first, "transparent", Variant::I2(5));
  Set(first, "regFillType", Variant::I2(1));
  Set(first, "spareLinInfo", PropertyOf(first.get(), "SPARELININFO"));
  Set(first, "bUseSpareLin", Variant::Bool(true));
  CDcNode fresh;
  fresh.Open(&center, "/fresh");
  std::vector<std::string> keys;
  for (const auto& [key, value] : fresh.GetValues()) keys.push_back(key);
  EXPECT_THAT(keys, IsSupersetOf({"TRANSPARENT", "regFillType", "SPARELININFO", "bUseSpareLin"}));
}

}  // namespace
}  // namespace lumbra
