/*
 * Checks a layer that draws, selects, labels and saves the features of a class. Most tests start
 * from a layer over a sample of one point, one line and one region, change a setting, and read the
 * outcome from the colours on a canvas, the sets of the selection or the bytes of a stream. The
 * layer gets its class from an attached handle, from a URL or from login data, and several tests
 * replace or withhold that class to see what the layer still keeps.
 */
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/feature/topological/feature_layer_operations.h"
#include "lumbra/feature/topological/feature_selection.h"
#include "lumbra/feature/topological/vertex_labels.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/renderer.h"
#include "platform/framework/messages.h"
#include "platform/framework/preferences.h"
#include "platform/geodb/servers/logins.h"
#include "tests/support/class_layer_test.h"
#include "tests/support/failing_stream.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

using Sets = std::vector<std::pair<int32_t, std::vector<ObjectId>>>;
// A four-byte count that holds 1136, as many bytes of record, and 256 bytes more. Parts of varying
// length follow, such as the stored rules. Offsets written below as 4 + n point to byte n of the
// record.
constexpr size_t kFixedPartSize = 4 + 1136 + 256;

class FeatureLayer : public ClassLayerTest<IFeatureLayer, CLSID_FeatureLayer> {
 protected:
  /// The colours of the sample point, line and region on a cleared canvas: r, g, b, or "." for any other.
  std::string Drawn(ICancel* cancel = nullptr) {
    canvas_.Clear();
    result_ = layer_->Draw(0, canvas_.display(), cancel);

    // The line runs along y = 50, between two rows of pixels, and may fall into either. The lower
    // coordinate is tried when the upper one is still white.
    const Color line = canvas_.At(30, 50.5) == kWhite ? canvas_.At(30, 49.5) : canvas_.At(30, 50.5);
    std::string colours;
    for (const Color seen : {canvas_.At(20, 20), line, canvas_.At(75, 75)}) {
      colours += seen == kRed ? 'r' : seen == kGreen ? 'g' : seen == kBlue ? 'b' : '.';
    }
    return colours;
  }

  /// Makes the line red.
  Ref<IGisClassTheme> AddTheme() {
    const auto theme = ThemesOf(layer_)->AddClassTheme("名称");
    // The theme lists one value, the name of the line, so the point and the region keep their
    // colours and "rbg" becomes "rrg".
    theme->AddField({.name = "名称", .values = {"线"}});
    theme->SetItemInfo(0, {.symbols = {.line = LineOf(kRed)}});
    theme->SetOn(true);
    return theme;
  }

  Ref<ILabelInfo> Labels() const {
    Ref<ILabelInfo> labels;
    layer_->get_LabelInfo(&labels);
    return labels;
  }

  // This is an attempt and not a mere query: asking for the class can open it, so two calls in a
  // row may answer differently.
  bool Opens() const {
    CFeatureCls* cls = nullptr;
    layer_->get_FeatureClass(&cls);
    return cls != nullptr;
  }

  // Copies the kind and the identifiers out of each set, because the selection owns the sets and
  // may free them later.
  Sets Selected(int32_t sub_type) const {
    std::vector<CObjectSet*> sets;
    EXPECT_EQ(Selection()->GetSelectObject(&sets, sub_type), S_OK);

    Sets found;
    for (CObjectSet* set : sets) found.emplace_back(set->GetSpaceType(), set->ListIDs());
    return found;
  }

  Ref<ILayerSelection> Selection() const { return layer_.As<ILayerSelection>(); }
  Ref<ILayerSelectTool> Tool() const { return layer_.As<ILayerSelectTool>(); }
  HRESULT SelectRect(const D_RECT& rect, int32_t sub_type, SelectType type = COPYSECTION) {
    return Tool()->RectSelect(&rect, sub_type, type);
  }

  Ref<IFeatureLayer> layer_ = LayerOver(data_.features);
  // What Draw answered in the latest call of Drawn.
  HRESULT result_ = S_OK;
};

TEST_F(FeatureLayer, LogsInToAnyServerAndTriesAgainAfterARefusal) {
  const CGDataBase database = CreateOlderFormatDatabase();
  CFeatureCls remote;
  remote.Create(&database, {"Remote"});

  int16_t connected = 0;
  layer_ = NewLayer();
  layer_->SetGDBLogInfo("Old", database.GetDBID(), "ann", "wrong", remote.GetSpaceID());
  EXPECT_EQ(layer_->ConnectData(nullptr), S_FALSE);
  EXPECT_FALSE(Opens());
  EXPECT_EQ(LayerStateOf(*layer_), kLayerVisible);

  // The call without a place for the answer left the state visible. After this call and the draw,
  // the refusal shows in the layer's state, although drawing itself still answers S_OK.
  layer_->ConnectData(&connected);
  EXPECT_EQ(Drawn(), "...");
  EXPECT_EQ(result_, S_OK);
  EXPECT_EQ(LayerStateOf(*layer_), kLayerLoginRefused);

  // An empty server name keeps the one given before, as the URL below still names Old. Only the
  // password needs to be corrected.
  layer_->SetGDBLogInfo({}, database.GetDBID(), {}, "secret", remote.GetSpaceID());
  EXPECT_TRUE(Opens());
  EXPECT_EQ(UrlOf(layer_), "GDBP://Old/Files/fcls/Remote");
  EXPECT_THAT(Saved(layer_), testing::Not(testing::HasSubstr("secret")));
}

TEST_F(FeatureLayer, AsksForALoginAgainUntilTheUserGivesUp) {
  ASSERT_TRUE(DefineServer({"Guarded"}));
  int asked = 0;
  const auto prompt = login_prompt.Replace(
      [&](std::string_view, Credential*) { return ++asked == 1 ? LoginAnswer::kNone : LoginAnswer::kGiveUp; });

  int16_t connected = 0;
  layer_ = NewLayer();
  layer_->SetGDBLogInfo("Guarded", 1, {}, {}, 1);
  // The first prompt ends without a login, which allows a second one. Giving up there is
  // remembered, so the third attempt no longer asks.
  for (int attempt = 0; attempt < 3; ++attempt) {
    layer_->ConnectData(&connected);
    EXPECT_FALSE(Opens());
  }
  EXPECT_EQ(asked, 2);
}

TEST_F(FeatureLayer, AMistypedPasswordIsAskedForAgain) {
  const CGDataBase database = CreateOlderFormatDatabase();
  CFeatureCls remote;
  remote.Create(&database, {"Remote"});
  int asked = 0;
  const auto prompt = login_prompt.Replace([&](std::string_view, Credential* login) {
    *login = {"ann", ++asked == 1 ? "sercet" : "secret"};
    return LoginAnswer::kFound;
  });

  int16_t connected = 0;
  layer_ = NewLayer();
  layer_->SetGDBLogInfo("Old", database.GetDBID(), {}, {}, remote.GetSpaceID());
  layer_->ConnectData(&connected);
  EXPECT_FALSE(Opens());
  // Nothing was set since the failed attempt. The class opens because the refused password is not
  // kept and the prompt supplies the right one the second time.
  EXPECT_TRUE(Opens());
  EXPECT_EQ(asked, 2);
}

TEST_F(FeatureLayer, WithoutAClassItStillLearnsItsDatabasesName) {
  layer_ = NewLayer();
  layer_->SetGDBLogInfo(kLocalServerName, data_.database.GetDBID(), {}, {}, 0);
  ThemesOf(layer_);

  EXPECT_FALSE(Opens());
  // The database's name is stored as zero-terminated text at byte 859 of the record. It is filled
  // in although the class number 0 opens no class.
  EXPECT_STREQ(Saved(layer_).c_str() + 4 + 859, "City");
}

TEST_F(FeatureLayer, AFileUrlIsKeptWhenTheLoginFindsTheDatabase) {
  layer_ = NewLayer();
  const std::string url = "file:///nowhere/pipes.wl";
  EXPECT_EQ(layer_.As<IDataItem>()->put_URL(url), S_FALSE);
  layer_->SetGDBLogInfo(kLocalServerName, data_.database.GetDBID(), {}, {}, data_.features.GetSpaceID());
  int16_t connected = 0;
  layer_->ConnectData(&connected);

  EXPECT_TRUE(Opens());
  // A class opened through a login otherwise gives the layer a GDBP URL. One that was set before
  // stays, even though its file could not be opened.
  EXPECT_EQ(UrlOf(layer_), url);
}

TEST_F(FeatureLayer, ThemesAndSelectionLetGoOfAClassThatIsReplaced) {
  AddTheme();
  SelectRect({0, 0, 100, 100}, FeatureSubType::kFeatures);
  // The new URL opens nothing, so the layer is left without a class. What the themes and the
  // selection hold of the old class has to go with it, which the draw and the empty set below
  // show.
  EXPECT_EQ(layer_.As<IDataItem>()->put_URL("GDBP://Far/City/fcls/Gone"), S_FALSE);

  EXPECT_EQ(Drawn(), "...");
  EXPECT_EQ(Selected(FeatureSubType::kFeatures), (Sets{{SpaceKind::kFeatureSet, {}}}));
  EXPECT_EQ(Selection()->FocusDraw(canvas_.display(), nullptr, FeatureSubType::kAll, 0, ColorNoOf(kBlue)), S_FALSE);

  // The theme itself outlives the change of class and colours the line again once a class is
  // attached.
  layer_->Attach_XClsHandle(&data_.features);
  EXPECT_EQ(Drawn(), "rrg") << "No highlight was left switched on.";
}

TEST_F(FeatureLayer, TheReferenceItAnsweredGoesWithItsClass) { ExpectTheReferenceOfEachClassItIsGiven<CFeatureCls>(); }

TEST_F(FeatureLayer, OnlySomeSettersMarkItModified) {
  const std::pair<std::function<void()>, HRESULT> cases[] = {
      {[&] { layer_->put_MinScale(1); }, S_OK},
      {[&] { layer_->put_Editable(true); }, S_OK},
      {[&] { layer_->put_Cached(true); }, S_OK},
      {[&] { layer_->put_LayerIndex(2); }, S_OK},
      {[&] { layer_->put_DataSource({}); }, S_OK},
      {[&] { layer_->put_SpatialReference(0); }, S_OK},
      {[&] { layer_->put_SymbolScale(2); }, S_FALSE},
      {[&] { layer_->put_DispSymbolFlag(1); }, S_FALSE},
      {[&] { layer_->SetDynNoteInfo("名称", 1, 2, 3, 4); }, S_FALSE},
  };
  for (size_t row = 0; row < std::size(cases); ++row) {
    // Each row starts unmodified; otherwise a setter that marks the layer would hide a later one
    // that does not. IsDirty answers S_OK for a modified layer and S_FALSE for one that is not.
    layer_->SetModified(false);
    cases[row].first();
    EXPECT_EQ(layer_.As<IPersistStream>()->IsDirty(), cases[row].second) << row;
  }
  EXPECT_TRUE(PropertyOf(layer_.get(), "OLD_STATE").IsEmpty());
}

TEST_F(FeatureLayer, ItsScaleLimitsIgnoreTheDevicesResolution) {
  As<IDisplayView>(canvas_.display())->SetPixelsPerMillimetre(12);
  layer_->put_MinScale(0.5);
  // The view's scale lies above 0.9 and not above 1, whatever the device's resolution, so the
  // lower limit set next is enough to stop the drawing.
  layer_->put_MaxScale(1);
  EXPECT_EQ(Drawn(), "rbg");

  layer_->put_MaxScale(0.9);
  EXPECT_EQ(Drawn(), "...");
  EXPECT_EQ(result_, S_FALSE);

  // The point is 4.9 away from the line and the radius is 0, so the reach has to come from the
  // scale of the last draw, even though that draw was refused.
  Tool()->PntSelect(30, 54.9, 0, -1, COPYSECTION);
  EXPECT_EQ(Selected(FeatureSubType::kFeatures), (Sets{{SpaceKind::kFeatureSet, {2}}})) << "The scale was kept.";
}

TEST_F(FeatureLayer, LayerNumbersCountUnlessAThemeDraws) {
  const auto numbers = layer_.As<IDataLayer>();
  numbers->LoadLayerNumbers();
  // Number 1 holds only the sample point. A theme that is on draws the point all the same; without
  // the theme it disappears.
  numbers->TurnOnOffLayer(1, false);
  const auto theme = AddTheme();
  EXPECT_EQ(Drawn(), "rrg");

  theme->SetOn(false);
  EXPECT_EQ(Drawn(), ".bg");
  numbers->TurnOnOffAllLayer(false);
  EXPECT_EQ(Drawn(), "...");
  EXPECT_EQ(result_, S_FALSE);
}

TEST_F(FeatureLayer, ACaseRestrictsAnOlderFormatAndStopsTheDrawingOfFormat74) {
  // Only the region is drawn for this area: the line at y = 50 and the point at y = 20 lie south
  // of it.
  const CPolygon north(D_RECT{0, 55, 100, 100});
  const int32_t counts[] = {5};
  AddTheme();

  // Each call replaces the case before it: the region fails the first condition and still appears
  // for the area, and the point lies outside the area and still appears for the last text. The
  // older format shows no theme, so its line is blue. In format 74 each of the three cases leaves
  // the canvas blank.
  for (const auto& [layer, expected] : {std::pair{InFormat73(layer_, kFixedPartSize), std::array{"rb.", "..g", "r.."}},
                                        std::pair{layer_, std::array{"...", "...", "..."}}}) {
    layer_ = layer;
    const auto layer_case = layer.As<ILayerCase>();
    layer_case->SetCaseCondition("mpLayer < 3");
    EXPECT_EQ(Drawn(), expected[0]);
    EXPECT_EQ(result_, S_OK);
    layer_case->SetCaseRegion(north.xy, counts, 1);
    EXPECT_EQ(Drawn(), expected[1]);
    layer_case->SetCaseText("height = 4");
    EXPECT_EQ(Drawn(), expected[2]);
  }
}

TEST_F(FeatureLayer, DrawsOnAfterACancelledTheme) {
  const auto cancel = CreateInstance<ICancel>(CLSID_Cancel);
  AddTheme();
  canvas_.display()->SetBreakPoll([] { return true; });
  Drawn(cancel.get());
  EXPECT_TRUE(IsCancelled(cancel.get()));

  // This poll asks for a break once and then no more. The theme stops at that break, but the plain
  // drawing goes on, so the line is blue and not red, and the cancel object is no longer set at
  // the end.
  canvas_.display()->SetBreakPoll([first = true]() mutable { return std::exchange(first, false); });
  EXPECT_EQ(Drawn(cancel.get()), "rbg");
  EXPECT_FALSE(IsCancelled(cancel.get()));
}

TEST_F(FeatureLayer, OnlyAnOlderFormatDrawsByRulesAndStoresThem) {
  const auto theme = AddTheme();
  // With the theme off, only the rules could make the line red. In format 74 they have no effect
  // and it stays blue.
  theme->SetOn(false);
  layer_.As<IRuleInfo>()->SetRules(theme->GetClassification());
  EXPECT_EQ(Drawn(), "rbg");

  layer_ = InFormat73(layer_, kFixedPartSize);
  layer_.As<IRuleInfo>()->SetRules(theme->GetClassification());
  const std::string bytes = Saved(layer_);
  EXPECT_EQ(bytes.substr(4, 4), "FL73");
  EXPECT_EQ(bytes.substr(kFixedPartSize, 16), ToBytes(CLSID_Renderer));

  layer_ = Loaded(bytes);
  layer_->Attach_XClsHandle(&data_.features);
  // The loaded layer has no themes at all, so the red line can only come from the stored rules.
  EXPECT_EQ(Drawn(), "rrg");
  EXPECT_FALSE(ThemesOf(layer_));
}

TEST_F(FeatureLayer, LabelsFollowTheirSwitchAndTheRangeOfTheRecordOfTheirKind) {
  EXPECT_EQ(layer_->get_LabelInfo(nullptr), S_FALSE);
  Canvas zoomed({0, 0, 100, 100}, 400, 400);
  for (const LabelKind kind : {LabelKind::kLine, LabelKind::kRegion}) Labels()->SetRecord(kind, {"名称"});
  // The two numbers limit the scale at which labels appear. The zoomed canvas lies outside 1 to 2
  // and inside 1 to 4.
  Labels()->SetRecord(LabelKind::kPoint, {"名称", 1, 2});
  EXPECT_EQ(layer_->DynamicDraw(zoomed.display()), S_OK);
  Labels()->SetEnabled(true);
  EXPECT_EQ(layer_->DynamicDraw(zoomed.display()), S_FALSE) << "A class of every kind takes the range of its points.";
  EXPECT_TRUE(zoomed.IsBlank());

  Labels()->SetRecord(LabelKind::kPoint, {"名称", 1, 4});
  EXPECT_EQ(layer_->DynamicDraw(zoomed.display()), S_OK);
  EXPECT_GT(zoomed.InkIn({60, 60, 90, 90}), 0);

  for (const auto& [geometry, kind] : {std::pair{FeatureGeometry::kPoint, LabelKind::kPoint},
                                       {FeatureGeometry::kLine, LabelKind::kLine},
                                       {FeatureGeometry::kRegion, LabelKind::kRegion}}) {
    CFeatureCls cls;
    cls.Create(nullptr, {"Scratch", geometry});
    const auto layer = NewLayer();
    layer->Attach_XClsHandle(&cls);
    Ref<ILabelInfo> labels;
    layer->get_LabelInfo(&labels);
    labels->SetEnabled(true);
    for (const LabelKind other : {LabelKind::kPoint, LabelKind::kLine, LabelKind::kRegion}) {
      // The record of the class's own kind gets the range that shuts the view out, and the others
      // a range that admits it. For a line class the line record has 1 to 2 and the other two 1 to
      // 4, so S_FALSE shows which record was consulted.
      labels->SetRecord(other, {"名称", 1, other == kind ? 2.0 : 4.0});
    }
    EXPECT_EQ(layer->DynamicDraw(zoomed.display()), S_FALSE) << geometry;
    labels->SetRecord(kind, {"名称", 1, 4});
    EXPECT_EQ(layer->DynamicDraw(zoomed.display()), S_OK) << geometry;
    // The class lives only for this pass, so the layer gives up its handle first.
    layer->Detach_XClsHandle();
  }

  layer_->Draw(0, zoomed.display(), nullptr);
  layer_->DynamicDraw(zoomed.display());
  KeepPicture(zoomed.image(), "feature_labels");
}

TEST_F(FeatureLayer, TheTooltipShowsThePreferredFieldsOfTheFirstFeatureInReach) {
  data_.features.att_Update(2, RecordFor(data_.features, {"线  ", FieldValue()}));
  // Fields appear in the order of this list, so field 1 comes before field 0. The positions 7 and
  // -1 name no field and are skipped. Blanks at the end of a value are cut off, and an empty value
  // still gets its line.
  CurrentPreferences().tooltip_fields = {1, 7, -1, 0};

  std::string tip;
  int32_t hit = 0;
  // The line is 5 away from this point: a reach of 6 finds it and the reach of 4 below does not.
  EXPECT_EQ(layer_->GetDynamicAttTip(&tip, &hit, canvas_.display(), 70, 55, 6), S_OK);
  EXPECT_EQ(tip, "mpLayer: \n名称: 线");
  EXPECT_EQ(hit, 1);

  EXPECT_EQ(layer_->GetDynamicAttTip(&tip, &hit, canvas_.display(), 70, 55, 4), S_FALSE);
  EXPECT_EQ(hit, 0);

  // Both places are filled beforehand to show that they are cleared even when there is no class to
  // search.
  tip = "kept";
  hit = 1;
  EXPECT_EQ(NewLayer()->GetDynamicAttTip(&tip, &hit, canvas_.display(), 70, 55, 6), S_FALSE) << "No class is open.";
  EXPECT_EQ(tip, "");
  EXPECT_EQ(hit, 0);
  // The preferences are shared, so later tests would see the changed fields without this reset.
  CurrentPreferences() = {};
}

TEST_F(FeatureLayer, SavesItsLayoutAndComesBackWithThemesAndLabels) {
  AddTheme();
  Labels()->SetEnabled(true);
  layer_->put_DispSymbolFlag(1);
  layer_->put_DynamicNote(1);
  layer_->SetDynNoteInfo("name", 2, 4, 3, 5);

  std::string bytes = Saved(layer_);
  EXPECT_EQ(bytes.substr(0, 8), ToBytes(1136) + "FL74");
  EXPECT_EQ(bytes.c_str() + 4 + 568, data_.Url(data_.features));
  // The symbol flag takes a single byte, at 1082, and the symbol scale 1.0 follows as a double
  // after five reserved bytes: 2 + 1 + 5 + 8 = 16.
  EXPECT_EQ(bytes.substr(4 + 1080, 16), ToBytes(Reserved<2>(), '\1', Reserved<5>(), 1.0));
  // The note settings are not stored in the order of the arguments: the 16-bit values 2 and 3 come
  // first, then 4 and 5 as 32-bit values. With the switch in front, the name and the last zero
  // this makes 4 + 20 + 2 + 2 + 4 + 4 + 4 = 40 bytes.
  EXPECT_EQ(bytes.substr(4 + 1096, 40), ToBytes(1, GbkText<20>("name"), int16_t{2}, int16_t{3}, 4, 5, 0));

  // Reserved bytes must survive loading and saving. The last line compares the whole stream, so a
  // byte that was reset to zero would show.
  for (const size_t reserved : {4 + 829, 4 + 1087, 4 + 1136 + 255}) bytes[reserved] = 'x';
  // The byte is read as unsigned, so C8 gives 200. It is not reduced to 0 or 1, as a flag passed
  // to the setter is.
  bytes[4 + 1082] = '\xC8';
  layer_ = Loaded(bytes);
  int32_t symbols = 0;
  layer_->get_DispSymbolFlag(&symbols);
  EXPECT_EQ(symbols, 200) << "The stored byte as it is.";
  EXPECT_EQ(Drawn(), "rrg");
  EXPECT_TRUE(Labels()->IsEnabled());
  EXPECT_EQ(Saved(layer_), bytes);
}

TEST_F(FeatureLayer, NoteSettingsStopAtAMissingPlaceForTheSize) {
  layer_->SetDynNoteInfo("name", 2, 4, 3, 5);
  std::string field;
  int32_t font = 0;
  int32_t colour = -1;
  // The places are filled until a missing one ends the call. The field and the font have arrived
  // by then, while the colour keeps its -1.
  EXPECT_EQ(layer_->GetDynNoteInfo(&field, nullptr, &font, nullptr, &colour), S_FALSE);
  EXPECT_EQ(field, "name");
  EXPECT_EQ(font, 4);
  EXPECT_EQ(colour, -1);
}

TEST_F(FeatureLayer, ReportsShortStreamsAndStaysModified) {
  const std::string bytes = Saved(layer_);
  const auto persist = layer_.As<IPersistStream>();
  // The mark is set first, so that a failed load or save that cleared it would be noticed at the
  // end.
  layer_->SetModified(true);

  // The first size ends inside the record; the second lacks only the last byte of the fixed part.
  for (const size_t size : {size_t{700}, kFixedPartSize - 1}) {
    EXPECT_EQ(persist->Load(CreateMemoryStream(bytes.substr(0, size)).get()), S_FALSE) << size;
  }
  // Saving is also broken off one byte into the variable part and one byte before the end, so a
  // failure there has to be reported as well.
  for (const size_t size : {size_t{700}, kFixedPartSize - 1, kFixedPartSize + 1, bytes.size() - 1}) {
    EXPECT_EQ(persist->Save(CreateFailingStream(size).get(), true), S_FALSE) << size;
  }
  EXPECT_EQ(persist->Load(nullptr), STG_E_INVALIDPOINTER);
  EXPECT_EQ(persist->IsDirty(), S_OK);
}

TEST_F(FeatureLayer, EachSubTypeSelectsIntoItsOwnSets) {
  const CPolygon west(D_RECT{0, 0, 40, 100});
  layer_.As<IDataLayer>()->LoadLayerNumbers();
  layer_.As<IDataLayer>()->TurnOnOffLayer(1, false);

  SelectRect({0, 0, 100, 100}, -1);
  // The sub type -1 selects into the feature set. Feature 1, the point, is left out because its
  // layer number is off.
  EXPECT_EQ(Selected(FeatureSubType::kFeatures), (Sets{{SpaceKind::kFeatureSet, {2, 3}}}));
  EXPECT_EQ(Selected(FeatureSubType::kElements), Sets{});
  // A condition finds the point although its number is off, which makes the set 1, 2, 3. The
  // selection at (75, 75) then takes region 3 away.
  Tool()->ConditionSelect("名称 = '点'", FeatureSubType::kFeatures, UNIONSECTION);
  Tool()->PntSelect(75, 75, 1, FeatureSubType::kFeatures, SUBSECTION);
  EXPECT_EQ(Selected(FeatureSubType::kFeatures), (Sets{{SpaceKind::kFeatureSet, {1, 2}}}));

  Tool()->RegSelect(&west, FeatureSubType::kElements, COPYSECTION);
  Tool()->ConditionSelect("height = 4", FeatureSubType::kElements, SUBSECTION);
  // After a selection all three kinds are listed, the empty ones too. Before it, this sub type
  // listed no set at all.
  EXPECT_EQ(Selected(FeatureSubType::kElements),
            (Sets{{SpaceKind::kPointSet, {}}, {SpaceKind::kLineSet, {2}}, {SpaceKind::kRegionSet, {}}}));

  EXPECT_EQ(Tool()->ConditionSelect("mpLayer = 2", FeatureSubType::kTopology, COPYSECTION), S_FALSE);
  SelectRect({40, 45, 60, 55}, FeatureSubType::kTopology);
  EXPECT_EQ(Selected(FeatureSubType::kTopology), (Sets{{SpaceKind::kArcSet, {2}}, {SpaceKind::kNodeSet, {}}}));

  // An unknown sub type is accepted without an error but selects nothing. With all layer numbers
  // off, the call after it answers S_FALSE.
  EXPECT_EQ(SelectRect({0, 0, 100, 100}, 5), S_OK);
  EXPECT_EQ(Selected(5), Sets{});
  layer_.As<IDataLayer>()->TurnOnOffAllLayer(false);
  EXPECT_EQ(SelectRect({0, 0, 100, 100}, FeatureSubType::kElements), S_FALSE);
}

TEST_F(FeatureLayer, MergesOutsideSetsByKindAndHandsOutNoFreedOnes) {
  CGeomRegSet regions;
  CSFeatureSet foreign;
  data_.features.RectSelect(nullptr, &regions);
  data_.pipes.RectSelect(nullptr, &foreign);
  Selection()->AppendSelectObject(&regions, UNIONSECTION);
  // A set of another kind of class finds no place here and the feature sets stay empty, whereas
  // the regions join the element sets.
  Selection()->AppendSelectObject(&foreign, UNIONSECTION);
  EXPECT_EQ(Selected(FeatureSubType::kFeatures), Sets{});

  Ref<ILongArray> array;
  Variant address;
  Selection()->GetSelDataSet(&array, FeatureSubType::kElements);
  ASSERT_EQ(array->GetElement(0, &address), S_OK);
  // The array hands out the address of a set that the selection owns, so the address holds only as
  // long as the selection keeps the set.
  EXPECT_EQ(address.address<CObjectSet>()->ListIDs(), std::vector<ObjectId>{3});

  Set(layer_, "DETACHSET", Variant());
  EXPECT_EQ(Selected(FeatureSubType::kElements), (Sets{{SpaceKind::kRegionSet, {}}}));
  Selection()->RemoveAllObject();
  // The sets are gone now. The array, taken earlier, has to notice that and answer S_FALSE instead
  // of handing out the old address.
  EXPECT_EQ(array->GetElement(0, &address), S_FALSE);
}

TEST_F(FeatureLayer, HighlightsTheSetsOfASubTypeAndErasesThem) {
  constexpr Color kMark{255, 0, 255};
  Canvas zoomed({0, 0, 100, 100}, 400, 400);
  // Tells whether there is ink around the point and along the line. The canvas is cleared first,
  // so each sub type is judged alone.
  const auto focus = [&](int32_t sub_type) {
    zoomed.Clear();
    Selection()->FocusDraw(zoomed.display(), nullptr, sub_type, 0, ColorNoOf(kMark));
    return std::pair{zoomed.InkIn({10, 10, 30, 30}) > 0, zoomed.InkIn({0, 45, 100, 55}) > 0};
  };
  // This rectangle holds the point but not the line, and the next one the line but not the point.
  // Ink at one place therefore tells which sub type was drawn.
  SelectRect({0, 0, 30, 30}, FeatureSubType::kElements);
  SelectRect({0, 45, 100, 100}, FeatureSubType::kTopology);

  EXPECT_EQ(focus(FeatureSubType::kElements), std::pair(true, false));
  EXPECT_EQ(focus(FeatureSubType::kTopology), std::pair(false, true));
  EXPECT_EQ(focus(FeatureSubType::kAll), std::pair(true, true));
  EXPECT_EQ(focus(7), std::pair(false, false));

  layer_->Draw(0, zoomed.display(), nullptr);
  Selection()->FlashDraw(zoomed.display(), nullptr, 7, ColorNoOf(kMark));
  KeepPicture(zoomed.image(), "feature_highlight");
  EXPECT_GT(zoomed.Count(kMark), 0);

  Selection()->ClearFocusDraw(zoomed.display(), nullptr);
  KeepPicture(zoomed.image(), "feature_highlight_erased");
  EXPECT_EQ(zoomed.Count(kMark), 0);
  // Erasing brings back the layer's own colours; it does not leave a blank where the highlight
  // was.
  EXPECT_EQ(zoomed.At(20, 20), kRed);
  EXPECT_LT(zoomed.Count(kBlue), 330) << "The region's boundary does not take the style of the line before it.";
}

TEST_F(FeatureLayer, RegistersUnderTheKindsOfItsClass) {
  const auto view = ImageView::Create();
  // Without a class the layer has no kinds to register under, so the call is refused.
  EXPECT_EQ(NewLayer().As<IEditLayer>()->PutEditLayer(view.get()), S_FALSE);

  // The kinds are added up as bits: a class of any geometry counts as points, lines and regions at
  // once, 1 + 2 + 4 = 7.
  for (const auto& [geometry, kinds] : {std::pair<int16_t, uint32_t>{FeatureGeometry::kAny, 7},
                                        {FeatureGeometry::kPoint, 1},
                                        {FeatureGeometry::kLine, 2},
                                        {FeatureGeometry::kRegion, 4}}) {
    CFeatureCls cls;
    cls.Create(nullptr, {"Scratch", geometry});
    const auto layer = NewLayer();
    layer->Attach_XClsHandle(&cls);
    layer.As<IEditLayer>()->PutEditLayer(view.get());

    Ref<IUnknown> listed;
    for (const uint32_t kind : {kEditPoints, kEditLines, kEditRegions}) {
      EXPECT_EQ(getEditLayer(view.get(), kActiveList, kind, &listed), (kinds & kind) != 0) << geometry;
    }
    // All passes share one view. A layer left in it would still be found for kinds that the next
    // class does not have.
    layer.As<IEditLayer>()->RemoveFromAllViews();
  }
}

TEST_F(FeatureLayer, AChangeOfDisplayModeIsAnnouncedAndSwitchesSymbolsAsTheFlagDoes) {
  std::vector<int32_t> announced;
  const MessageListener listener([&](int32_t message, const Variant&, int32_t* mode) {
    if (message == kLayerSettingChangedMessage) announced.push_back(*mode);
  });
  const auto operations = layer_.As<IFeatureLayerOperations>();

  // Mode 9 is set twice but announced once, because only a change is announced: the list ends as
  // 9, 0.
  for (const int32_t mode : {9, 9, 0}) {
    int32_t symbols = -1;
    // The places start at 1, so the 0 expected in the last one for mode 0 shows that the call
    // writes it even when nothing is hit.
    IFeatureLayerOperations::HitResult hit{1, 1, 1};
    operations->put_DisplayMode(mode);
    layer_->get_DispSymbolFlag(&symbols);
    EXPECT_EQ(symbols, mode != 0);
    EXPECT_EQ(operations->ModeHitTest(0, 0, &hit), OkOrFalse(mode == 9));
    EXPECT_EQ(hit[2], mode == 9);
  }
  EXPECT_EQ(announced, (std::vector{9, 0}));

  // The low byte of 256 is zero. It still has to count as on, so the flag must be tested before it
  // is narrowed to the single byte that is stored.
  for (const int32_t flag : {256, -1, 0}) {
    int32_t kept = -1;
    layer_->put_DispSymbolFlag(flag);
    layer_->get_DispSymbolFlag(&kept);
    EXPECT_EQ(kept, flag != 0) << flag;
  }
}

TEST_F(FeatureLayer, VertexLabelsStandOnTheArcs) {
  // The view spans 140 by 100 units on 840 by 600 pixels, six pixels to the unit both ways, with
  // 20 units on each side for labels that reach past the data.
  Canvas zoomed({-20, 0, 120, 100}, 840, 600);
  LabelVertexCoordinates(*zoomed.display(), data_.names, VertexBrackets::kRound);
  EXPECT_TRUE(zoomed.IsBlank());

  LabelVertexCoordinates(*zoomed.display(), data_.features, VertexBrackets::kSquare);
  KeepPicture(zoomed.image(), "feature_vertices");
  EXPECT_GT(zoomed.InkIn({5, 48, 15, 52}), 0);
  // The sample point at (20, 20) lies in this area and gets no label, since only the vertices of
  // arcs are labelled.
  EXPECT_EQ(zoomed.InkIn({0, 0, 100, 40}), 0);
}

}  // namespace
}  // namespace lumbra
