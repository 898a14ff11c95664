#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/document/interfaces/layer_selection.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/storage/archive.h"
#include "tests/support/class_layer_test.h"
#include "tests/support/display_watcher.h"
#include "tests/support/failing_stream.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

using Ids = std::vector<ObjectId>;

class AnnotationLayer : public ClassLayerTest<IAnnotationLayer, CLSID_AnnotationLayer> {
 protected:
  /// The IDs of the sample texts that show on a cleared canvas.
  Ids Drawn(ICancel* cancel = nullptr) {
    canvas_.Clear();
    EXPECT_EQ(layer_->Draw(0, canvas_.display(), cancel), S_FALSE);

    Ids shown;
    if (canvas_.InkIn({10, 50, 34, 58}) > 0) shown.push_back(1);
    if (canvas_.InkIn({60, 10, 76, 18}) > 0) shown.push_back(2);
    return shown;
  }

  Ids Selected() const {
    std::vector<CObjectSet*> sets;
    return layer_.As<ILayerSelection>()->GetSelectObject(&sets, -1) == S_OK ? sets.at(0)->ListIDs() : Ids{};
  }

  Ref<ILayerSelectTool> Tool() const { return layer_.As<ILayerSelectTool>(); }
  HRESULT SelectRect(const D_RECT& rect, SelectType type = COPYSECTION) { return Tool()->RectSelect(&rect, -1, type); }

  void Connect() {
    int16_t connected = 0;
    layer_->ConnectData(&connected);
  }

  void HideLayerNumber(int32_t number) {
    layer_.As<IDataLayer>()->LoadLayerNumbers();
    layer_.As<IDataLayer>()->TurnOnOffLayer(number, false);
  }

  Ref<IAnnotationLayer> layer_ = LayerOver(data_.names);
};

TEST_F(AnnotationLayer, StartsVisibleWithItsOptionsPublishedAndHandlesTwoPropertiesAfterStoringThem) {
  layer_ = NewLayer();
  uint32_t state = 0;
  int32_t valid = 0;
  double scales[3] = {-1, -1, -1};
  layer_->get_LayerState(&state);
  layer_->get_Valid(&valid);
  layer_->get_MinScale(&scales[0]);
  layer_->get_MaxScale(&scales[1]);
  layer_->get_SymbolScale(&scales[2]);
  EXPECT_EQ(state, kLayerVisible);
  EXPECT_EQ(valid, 1);
  EXPECT_THAT(scales, testing::ElementsAre(0, 0, 1));
  const std::pair<std::string_view, Variant> kOptions[] = {{"USEANNOSIZE", Variant::Bool(false)},
                                                           {"VALANNOSIZE", Variant::I2(-1)},
                                                           {"USESHOWAXISPT", Variant::Bool(false)},
                                                           {"VALSHOWAXISPT", Variant::I2(-1)}};
  for (const auto& [name, value] : kOptions) EXPECT_EQ(PropertyOf(layer_.get(), name), value) << name;
  EXPECT_EQ(layer_.As<IDataLayer>()->LoadLayerNumbers(), S_OK) << "Its own class, not open yet, holds the numbers.";

  Set(layer_, "DetachSet", Variant::I4(1));
  EXPECT_EQ(PropertyOf(layer_.get(), "DetachSet"), Variant::I4(1));

  // Whatever is no renderer takes the one that there was away.
  layer_ = LayerOver(data_.names);
  const auto renderer = RedRenderer::Create();
  renderer->lets_draw = false;
  for (const Variant& other : {Variant(), Variant::Unknown(CreateInstance<ICancel>(CLSID_Cancel).get())}) {
    Set(layer_, "CustomRenderInterface", Variant::Unknown(renderer.get()));
    EXPECT_EQ(Drawn(), Ids{});
    Set(layer_, "CustomRenderInterface", other);
    EXPECT_EQ(Drawn(), (Ids{1, 2}));
  }
  EXPECT_EQ(renderer->calls, "<><>");
}

TEST_F(AnnotationLayer, IsMadeAndSelectsWithoutTheArrayOfItsSelection) {
  const Module failing{{CLSID_LongArray, [](IUnknown*, Ref<IUnknown>*) { return E_OUTOFMEMORY; }}};
  EXPECT_FALSE(CreateInstance<IMapLayer>(CLSID_SFeatureLayer)) << "A simple-feature layer is not made without it.";
  layer_ = LayerOver(data_.names);
  ASSERT_TRUE(layer_);

  EXPECT_EQ(SelectRect({0, 0, 100, 100}), S_OK);
  EXPECT_EQ(Selected(), (Ids{1, 2}));
  Ref<ILongArray> sets;
  EXPECT_EQ(layer_.As<ILayerSelection>()->GetSelDataSet(&sets, -1), S_FALSE);
  EXPECT_EQ(layer_.As<ILayerSelection>()->RemoveAllObject(), S_OK);
  EXPECT_EQ(Selected(), Ids{});
}

TEST_F(AnnotationLayer, OpensItsClassByLoginOnlyOnceItMayConnect) {
  layer_ = NewLayer();
  layer_.As<ILayerLogin>()->SetGDBLogInfo(kLocalServerName, data_.database.GetDBID(), {}, {}, data_.names.GetSpaceID());
  EXPECT_EQ(layer_->ConnectData(nullptr), S_FALSE);
  EXPECT_EQ(Drawn(), Ids{});

  Connect();
  EXPECT_EQ(SelectRect({0, 0, 100, 30}), S_OK) << "Selecting opens the class.";
  EXPECT_EQ(Drawn(), (Ids{1, 2}));
  EXPECT_EQ(UrlOf(layer_), data_.Url(data_.names));
}

TEST_F(AnnotationLayer, AFailedOpenDropsTheClassAndLeavesAUsableLayer) {
  SelectRect({0, 0, 100, 100});
  EXPECT_EQ(layer_.As<IDataItem>()->put_URL("GDBP://ann:secret@Far/City/acls/a@b"), S_FALSE);
  EXPECT_EQ(UrlOf(layer_), "GDBP://Far/City/acls/a@b");
  EXPECT_EQ(Selected(), Ids{});
  EXPECT_EQ(layer_.As<IDataLayer>()->LoadLayerNumbers(), S_FALSE);
  EXPECT_EQ(layer_.As<IDataItem>()->Commit(), S_OK);

  EXPECT_EQ(layer_->Attach_XClsHandle(&data_.pipes), S_FALSE);
  EXPECT_EQ(layer_->Attach_XClsHandle(&data_.names), S_OK);
  EXPECT_EQ(LayerNameOf(*layer_), "Names");
  EXPECT_EQ(Drawn(), (Ids{1, 2}));
}

TEST_F(AnnotationLayer, AClassNotYetOpenedByItsOwnerIsStillTheClassItWorksOn) {
  CAnnotationCls lent;
  layer_ = NewLayer();
  const auto renderer = RedRenderer::Create();
  Set(layer_, "CustomRenderInterface", Variant::Unknown(renderer.get()));
  layer_->Attach_XClsHandle(&lent);
  EXPECT_EQ(Drawn(), Ids{});
  EXPECT_EQ(renderer->calls, "<>");

  lent.Open(&data_.database, data_.names.GetSpaceID());
  EXPECT_EQ(Drawn(), (Ids{1, 2}));
  CAnnotationCls* handed_out = nullptr;
  layer_->get_AnnotationClass(&handed_out);
  EXPECT_EQ(handed_out, &lent);
}

TEST_F(AnnotationLayer, CreatesItsClassOnlyWhenThatIsMissing) {
  for (const auto& [name, count] : {std::pair{"Names", 2}, {"Fresh", 0}}) {
    const auto layer = NewLayer();
    Set(layer, "NEEDCREATE", Variant::Bool(true));
    ASSERT_EQ(layer.As<IDataItem>()->put_URL(std::string("GDBP://KorvelLocal/City/acls/") + name), S_OK);

    CAnnotationCls* cls = nullptr;
    layer->get_AnnotationClass(&cls);
    EXPECT_EQ(cls->GetSpaceName(), name);
    EXPECT_EQ(cls->GetObjCount(), count);
  }
}

TEST_F(AnnotationLayer, TheSymbolScaleIsTheClasssUnlessProjected) {
  double scale = 0;
  layer_->put_SymbolScale(2000);
  Set(layer_, "DYNPROJTRANSFLAG", Variant::Bool(true));
  layer_->put_SymbolScale(3);
  layer_->get_SymbolScale(&scale);
  EXPECT_EQ(scale, 3);

  Set(layer_, "DYNPROJTRANSFLAG", Variant::Bool(false));
  layer_->get_SymbolScale(&scale);
  EXPECT_EQ(scale, 2000);
}

TEST_F(AnnotationLayer, DrawsWhatGateCaseAndLayerNumbersLetThrough) {
  const auto layer_case = layer_.As<ILayerCase>();
  const CPolygon north(D_RECT{0, 40, 100, 100});
  const int32_t counts[] = {5};

  layer_case->SetCaseCondition("mpLayer = 2");
  EXPECT_EQ(Drawn(), Ids{2});
  layer_case->SetCaseRegion(north.xy, counts, 1);
  EXPECT_EQ(Drawn(), Ids{1});
  layer_case->SetCaseText("height = 8");
  EXPECT_EQ(Drawn(), Ids{});
  layer_case->ClearCase();

  // What the gate or the layer numbers stop still takes the display's annotation options away.
  const auto options = As<IDisplayOptionSet>(canvas_.display());
  const auto drawn_with_options_left = [&] {
    options->SetOption("USEANNOSIZE", Variant::Bool(true));
    const Ids shown = Drawn();
    EXPECT_TRUE(options->GetOption("USEANNOSIZE").IsEmpty());
    return shown;
  };
  HideLayerNumber(1);
  EXPECT_EQ(Drawn(), Ids{2});
  layer_->put_MaxScale(0.5);
  EXPECT_EQ(drawn_with_options_left(), Ids{});
  layer_->put_MaxScale(1);
  layer_.As<IDataLayer>()->TurnOnOffAllLayer(false);
  EXPECT_EQ(drawn_with_options_left(), Ids{});
}

TEST_F(AnnotationLayer, ReportsACancelledDrawing) {
  const auto cancel = CreateInstance<ICancel>(CLSID_Cancel);
  canvas_.display()->SetBreakPoll([] { return true; });
  Drawn(cancel.get());
  EXPECT_TRUE(IsCancelled(cancel.get()));
}

TEST_F(AnnotationLayer, OptionsHoldForItsOwnDrawingOnly) {
  Canvas zoomed({0, 0, 100, 100}, 400, 400);
  const auto draw = [&](const std::string& name) {
    zoomed.Clear();
    layer_->Draw(0, zoomed.display(), nullptr);
    KeepPicture(zoomed.image(), name);
    return zoomed.InkIn({0, 0, 100, 100});
  };
  const uint16_t flags = zoomed.driver().GetDisplayFlags();
  const int grown = draw("annotations");

  Set(layer_, "VALANNOSIZE", Variant::I2(0));
  EXPECT_EQ(draw("annotations"), grown) << "The value counts only while its switch is on.";
  Set(layer_, "USEANNOSIZE", Variant::Bool(true));
  const int fixed = draw("annotations_fixed");
  EXPECT_NE(fixed, grown);

  Set(layer_, "USESHOWAXISPT", Variant::Bool(true));
  Set(layer_, "VALSHOWAXISPT", Variant::I2(1));
  EXPECT_GT(draw("annotations_axis_points"), fixed);
  EXPECT_EQ(zoomed.driver().GetDisplayFlags(), flags);
  EXPECT_EQ(zoomed.driver().SetShowAxisPoints(0), 0);
}

TEST_F(AnnotationLayer, ACustomRendererMayTakeTheDrawingOver) {
  const auto renderer = RedRenderer::Create();
  Set(layer_, "customrenderinterface", Variant::Unknown(renderer.get()));
  EXPECT_EQ(renderer->layer, IdentityOf(layer_.get()));

  renderer->lets_draw = false;
  EXPECT_EQ(Drawn(), Ids{});
  EXPECT_EQ(renderer->calls, "<>");
  EXPECT_TRUE(As<IDisplayOptionSet>(canvas_.display())->GetOption("CustomRenderInterface").IsEmpty());

  layer_ = nullptr;
  EXPECT_EQ(renderer->layer, nullptr);
}

TEST_F(AnnotationLayer, TellsTheDisplayItsLayerNumbersBeforeTheRendererAndItsRendererOnlyWithADriver) {
  HideLayerNumber(1);
  for (const bool with_driver : {true, false}) {
    const auto watcher = DisplayWatcher::Create(canvas_.display(), with_driver);
    bool renderer_shown = false;
    const auto spy = RendererSpy::Create([&] {
      watcher->calls += "hook ";
      renderer_shown = !As<IDisplayOptionSet>(watcher.get())->GetOption("CustomRenderInterface").IsEmpty();
    });
    Set(layer_, "CustomRenderInterface", Variant::Unknown(spy.get()));
    layer_->Draw(0, watcher.get(), nullptr);
    EXPECT_EQ(watcher->calls, "filter 'mpLayer != 1' hook ");
    EXPECT_EQ(renderer_shown, with_driver);
  }
}

TEST_F(AnnotationLayer, SavesItsLayoutAndComesBackTheSame) {
  const auto renderer = RedRenderer::Create();
  renderer->settings[0] = 'x';
  layer_->put_LayerName("路名");
  layer_->put_LayerBound({1, 2, 3, 4});
  layer_->put_DispSymbolFlag(1);
  layer_.As<ILayerLogin>()->SetGDBLogInfo({}, data_.database.GetDBID(), "ann", "secret", data_.names.GetSpaceID());
  Set(layer_, "USESHOWAXISPT", Variant::Bool(true));
  Set(layer_, "VALSHOWAXISPT", Variant::I2(0));
  Set(layer_, "CustomRenderInterface", Variant::Unknown(renderer.get()));

  const std::string bytes = Saved(layer_);
  ASSERT_EQ(bytes.size(), 1556);
  EXPECT_EQ(bytes.substr(0, 8), ToBytes(1096, 0));
  EXPECT_EQ(bytes.substr(4 + 388, 64), std::string(64, '\0'));
  EXPECT_EQ(bytes.substr(4 + 480, 32), ToBytes(D_RECT{1, 2, 3, 4}));
  EXPECT_EQ(bytes.substr(4 + 568).c_str(), data_.Url(data_.names));
  EXPECT_EQ(bytes.substr(4 + 1080, 28), ToBytes(int64_t{1}, 1.0, 0, int16_t{-1}, 1, int16_t{0}));
  EXPECT_EQ(bytes.substr(1372, 57), ToBytes(GbkText<56>("Test.Red"), 'x'));

  layer_ = Loaded(bytes);
  EXPECT_EQ(Saved(layer_), bytes);
  EXPECT_EQ(Drawn(), Ids{});
  Connect();
  EXPECT_EQ(Drawn(), (Ids{1, 2}));
}

TEST_F(AnnotationLayer, SurvivesDamagedBlocksAndReportsAFullDisk) {
  layer_->put_LayerName("Streets");
  const auto persist = layer_.As<IPersistStream>();
  for (const size_t capacity : {0, 1000, 1555}) {
    EXPECT_EQ(persist->Save(CreateFailingStream(capacity).get(), true), S_FALSE) << capacity;
  }
  EXPECT_EQ(persist->IsDirty(), S_OK);

  const std::string bytes = Saved(layer_);
  EXPECT_EQ(persist->Load(CreateMemoryStream(bytes.substr(0, 700)).get()), S_FALSE);
  EXPECT_EQ(Saved(Loaded(bytes.substr(0, 1100))), bytes);
  EXPECT_EQ(Saved(Loaded(ToBytes(1100) + bytes.substr(4, 1096) + "more" + bytes.substr(1100))), bytes);
}

TEST_F(AnnotationLayer, RectanglesMergeWhileConditionsAndRegionsReplace) {
  const CPolygon all(D_RECT{0, 0, 100, 100});
  SelectRect({0, 40, 20, 55}, UNIONSECTION);
  layer_.As<ILayerSelection>()->RemoveAllObject();
  EXPECT_EQ(Selected(), Ids{});
  Ref<ILongArray> handed_out;
  ASSERT_EQ(layer_.As<ILayerSelection>()->GetSelDataSet(&handed_out, -1), S_OK);

  Tool()->PntSelect(65, 8, -3, -1, UNIONSECTION);
  EXPECT_EQ(Selected(), (Ids{1, 2}));
  EXPECT_EQ(layer_.As<ILayerSelection>()->GetSelDataSet(nullptr, -1), S_FALSE);
  Variant element;
  EXPECT_EQ(handed_out->GetElement(0, &element), S_FALSE) << "Asking without a place for the answer fills nothing.";
  SelectRect({0, 40, 20, 55}, SUBSECTION);
  EXPECT_EQ(Selected(), Ids{2});

  HideLayerNumber(1);
  EXPECT_EQ(Tool()->ConditionSelect("mpLayer = 1", -1, UNIONSECTION), S_OK);
  EXPECT_EQ(Selected(), Ids{1});
  EXPECT_EQ(Tool()->RegSelect(&all, -1, UNIONSECTION), S_OK);
  EXPECT_EQ(Selected(), Ids{2});

  layer_.As<IDataLayer>()->TurnOnOffAllLayer(false);
  EXPECT_EQ(SelectRect({0, 0, 100, 100}), S_FALSE);
  EXPECT_EQ(Tool()->RegSelect(&all, -1, COPYSECTION), S_OK);
  Set(layer_, "DetachSet", Variant());
  EXPECT_EQ(Selected(), Ids{});
}

TEST_F(AnnotationLayer, AClickWithoutADistanceReachesFivePixelsOnceTheScaleIsKnown) {
  const Canvas doubled({0, 0, 50, 50});
  const auto click = [&](double y) {
    layer_->Draw(0, doubled.display(), nullptr);
    Tool()->PntSelect(65, y, 0, -1, COPYSECTION);
    return Selected();
  };
  EXPECT_EQ(click(14), Ids{});

  layer_->put_MaxScale(10);
  EXPECT_EQ(click(7.6), Ids{2});
  EXPECT_EQ(click(7.4), Ids{});
}

TEST_F(AnnotationLayer, OlderDataIsCheckedAgainstTheTextsAsDrawn) {
  struct OlderClass : CAnnotationCls {
    int16_t GetClassTag() const override { return 1; }
  };
  const CGDataBase database = CreateOlderFormatDatabase();
  OlderClass texts;
  texts.Create(&database, {"Texts"});
  texts.UpdateScaleXY(0.5, 0.5);
  CAnnDat data{.text = "路路", .style = {.height = 10, .width = 10}};
  texts.Append({0, 0}, data);
  texts.Append({50, 50}, data);
  data.type = 1;
  texts.Append({12, 0}, data);
  layer_->Attach_XClsHandle(&texts);

  const std::pair<D_RECT, Ids> cases[] = {
      {{8, 2, 30, 30}, {1}},    // The third is no text, and lies partly outside.
      {{11, -1, 40, 30}, {3}},  // At half its size the first text ends before it.
      {{2, -5, 4, 15}, {}},     // Crossed, with no corner inside the other.
  };
  for (const auto& [rectangle, expected] : cases) {
    SelectRect(rectangle);
    EXPECT_EQ(Selected(), expected);
  }

  const CPolygon region(D_RECT{8, -1, 40, 30});
  Tool()->RegSelect(&region, -1, COPYSECTION);
  EXPECT_EQ(Selected(), Ids{1});
  layer_ = nullptr;
}

TEST_F(AnnotationLayer, HighlightsItsSelectionAndErasesThat) {
  const auto selection = layer_.As<ILayerSelection>();
  SelectRect({0, 40, 100, 100});
  selection->FocusDraw(canvas_.display(), nullptr, -1, 0, ColorNoOf(kRed));
  EXPECT_GT(canvas_.Count(kRed), 0);
  EXPECT_EQ(canvas_.InkIn({50, 0, 100, 30}), 0);

  EXPECT_EQ(selection->ClearFocusDraw(nullptr, nullptr), S_FALSE);
  selection->ClearFocusDraw(canvas_.display(), nullptr);
  EXPECT_EQ(canvas_.Count(kRed), 0);
  EXPECT_FALSE(canvas_.IsBlank());

  const auto without_class = NewLayer().As<ILayerSelection>();
  const auto watcher = DisplayWatcher::Create(canvas_.display());
  EXPECT_EQ(without_class->FocusDraw(watcher.get(), nullptr, -1, 0, ColorNoOf(kRed)), S_OK);
  EXPECT_EQ(without_class->FlashDraw(watcher.get(), nullptr, -1, ColorNoOf(kRed)), S_OK);
  EXPECT_EQ(without_class->ClearFocusDraw(watcher.get(), nullptr), S_OK);
  EXPECT_THAT(watcher->cursors, testing::IsEmpty()) << "Without a class nothing is drawn.";
}

TEST_F(AnnotationLayer, RegistersForEditingAnnotationsOnlyWithItsClass) {
  const auto view = ImageView::Create();
  Ref<IUnknown> listed;
  layer_->put_Editable(true);
  layer_.As<IEditLayer>()->SyncEditLayer(view.get());
  EXPECT_TRUE(getEditLayer(view.get(), kEditableList, kEditAnnotations, &listed));
  EXPECT_FALSE(getEditLayer(view.get(), kActiveList, kEditAnnotations, &listed));

  const auto without_class = NewLayer();
  without_class->put_Active(true);
  const auto other_view = ImageView::Create();
  EXPECT_EQ(without_class.As<IEditLayer>()->SyncEditLayer(other_view.get()), S_FALSE);
  EXPECT_EQ(without_class.As<IEditLayer>()->PutEditLayer(other_view.get()), S_FALSE);
  EXPECT_FALSE(getEditLayer(other_view.get(), kEditableList, kEditAnnotations, &listed));
  EXPECT_FALSE(getEditLayer(other_view.get(), kActiveList, kEditAnnotations, &listed));
}

TEST_F(AnnotationLayer, SwitchingSelectabilityOffLeavesAStateBelowIt) {
  for (const auto& [before, after] : {std::pair(15U, 1U), {3U, 1U}, {2U, 2U}, {1U, 1U}}) {
    layer_->put_LayerState(before);
    layer_->put_Selectable(false);
    EXPECT_EQ(LayerStateOf(*layer_), after) << before;
  }
}

TEST_F(AnnotationLayer, IsPickedWhereItIsDrawnAtTheClasssScale) {
  CAnnotationCls* cls = nullptr;
  layer_->get_AnnotationClass(&cls);
  for (const auto& [scale, name] : {std::pair{1.0, "1"}, {3.0, "3"}, {0.5, "half"}}) {
    ViewedMap viewed;
    layer_->put_SymbolScale(scale);
    layer_->put_Selectable(true);
    viewed.map->AddLayer(layer_.As<IMapLayer>().get());
    const ObjectId late = cls->Append({10, 80}, {.text = "Late", .style = {.height = 8, .width = 8, .color = 1}});
    viewed.map->Draw(viewed.display());
    KeepPicture(viewed.view->image, std::string("annotations_at_scale_") + name);

    // The ink of each text, in map units: "Main" at (60, 10), stored before the scale changed, and one stored after.
    ITransformation& to_map = *viewed.display()->GetTransformation();
    const auto ink_of = [&](const D_RECT& area) {
      D_RECT ink = D_RECT::Nothing();
      const Image& image = viewed.view->image;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const D_DOT at = to_map.WpToLp({x + 0.5, y + 0.5});
          if (area.Contains(at) && image.row(y)[x] != kWhite) ink.Include(at);
        }
      }
      return ink;
    };
    const std::pair<D_RECT, ObjectId> texts[] = {{ink_of({55, 0, 200, 45}), 2}, {ink_of({5, 78, 200, 120}), late}};
    for (const auto& [ink, id] : texts) {
      ASSERT_TRUE(ink.IsValid()) << scale;
      const D_DOT centre = ink.Centre();
      const std::pair<D_DOT, Ids> picks[] = {
          {{ink.xmin + ink.Width() * 0.8, centre.y}, {id}},  // The far end of the text.
          {{centre.x, ink.ymax - 1}, {id}},                  // Its top.
          {{ink.xmax + 6, centre.y}, {}},
          {{centre.x, ink.ymax + 8}, {}},
      };
      for (const auto& [at, expected] : picks) {
        viewed.map.As<IMapSelectTool>()->PntSelect(at.x, at.y, 1, -1, COPYSECTION);
        EXPECT_EQ(Selected(), expected) << scale << " at " << at.x << ", " << at.y;
      }
    }
    cls->att_Del(late);
  }
}

}  // namespace
}  // namespace lumbra
