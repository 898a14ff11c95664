#include "mapcache/map_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <fstream>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "mapcache/layer_cache.h"
#include "mapcache/layering_cache.h"
#include "mapcache/theme_cache.h"
#include "mapcache/trace_analyser_cache.h"
#include "platform/display/driver/symbol_library.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/data_center.h"
#include "platform/framework/document_item.h"
#include "platform/geodb/tools/trace_analyser.h"
#include "platform/os/site.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "suite/project/project_library.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

constexpr D_RECT kTown{0, 0, 100, 100};

class MapCacheTest : public testing::Test {
 protected:
  MapCacheTest() { CXCreateProject(project.get()); }

  Ref<IMapLayer> Layer(int index) {
    Ref<IMapLayer> layer;
    CXGetLayer(project.get(), CXGetItemDcPath(project.get(), index), &layer);
    return layer;
  }

  Ref<IMapLayer> Append(CStoredCls& cls) { return Layer(CXAppendItem(project.get(), "/", city.Url(cls))); }

  void Cache(bool symbols = true) {
    cache = std::make_unique<CQelMapCache>();
    cache->Cache(project.get(), symbols, false);
  }

  /// Draws `world` at `scale` pixels a unit.
  const Canvas& Draw(double scale = 1, const D_RECT& world = kTown, const std::vector<int>& states = {},
                     const std::vector<std::string>& themes = {}) {
    const RECT device{0, 0, static_cast<int32_t>(world.Width() * scale), static_cast<int32_t>(world.Height() * scale)};
    canvas_ = std::make_unique<Canvas>(world, device.right, device.bottom);
    cache->Draw(canvas_->driver(), world, device, states, themes);
    return *canvas_;
  }

  /// The first letters of the colours of the pipes 100 铸铁, 200 PE, 300 铸铁 and 400 钢; "-" for one that is hidden.
  static std::string Pipes(const Canvas& canvas) {
    std::string letters;
    for (const double y : {20, 40, 60, 80}) {
      const Color color = canvas.At(70, y);
      letters += color == kRed ? 'r' : color == kGreen ? 'g' : color == kBlue ? 'b' : '-';
    }
    return letters;
  }

  /// A theme by material, or by another field, whose items, and then the other values, have these line styles.
  static Ref<IGisClassTheme> AddTheme(IMapLayer& layer, std::string_view name, std::vector<std::string> values,
                                      const std::vector<LINSTYLE_INFOstruct>& styles, std::string field = "材质") {
    Ref<IUnknown> themes;
    As<IThemeRender>(&layer)->get_Themes(&themes);
    const Ref<IGisClassTheme> theme = themes.As<IGisTheme>()->AddClassTheme(name);
    theme->AddField({.name = std::move(field), .values = std::move(values)});
    for (int32_t index = 0; const auto& style : styles) theme->SetItemInfo(index++, {.symbols = {.line = style}});
    return theme;
  }

  /// The network's options, once the project comes from its file as on a server: only loading makes the network the
  /// parent of its layers.
  Ref<IQelNetLayeringOptions> OpenNetwork() {
    Append(city.network);
    ReopenProject();
    Ref<IQelNetLayeringOptions> options;
    Layer(0).As<IQelNetLayer>()->get_LayeringOptions(&options);
    return options;
  }

  void ReopenProject() {
    const std::string file = ProjectFolder() / "city.qelproj";
    ASSERT_TRUE(CXSaveProjectAs(project.get(), file) && CXCloseProject(project.get()) &&
                CXOpenProject(project.get(), file));
  }

  /// The first item whose layer shows that class.
  Ref<IMapLayer> LayerOf(const std::string& class_name) {
    for (int index = 0; index < CXGetItemCount(project.get()); ++index) {
      const Ref<IMapLayer> layer = Layer(index);
      const CSpatialCls* const cls = layer ? GetXClsPtrByLayer(*layer) : nullptr;
      if (cls && const_cast<CSpatialCls*>(cls)->GetSpaceName() == class_name) return layer;
    }
    return nullptr;
  }

  /// Runs `sql` on the database's file as another program would, and answers the first value of the last row. The
  /// triggers of Pipes' index go first: they need functions that a bare connection lacks.
  std::string ExecuteOnFile(std::string sql) {
    sqlite3* file = nullptr;
    sqlite3_open(city.database.GetFile().c_str(), &file);
    std::string drop_triggers;
    const auto collect = [](void* text, int, char** values, char**) {
      *static_cast<std::string*>(text) += fmt::format("DROP TRIGGER \"{}\";", values[0]);
      return 0;
    };
    sqlite3_exec(file, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Pipes'", collect,
                 &drop_triggers, nullptr);
    std::string value;
    const auto keep = [](void* text, int, char** values, char**) {
      *static_cast<std::string*>(text) = values[0] ? values[0] : "";
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(file, (drop_triggers + sql).c_str(), keep, &value, nullptr), SQLITE_OK)
        << sqlite3_errmsg(file);
    sqlite3_close(file);
    return value;
  }

  /// Gives a pipe a material too long for the row's own page and breaks the chain of pages that holds the rest, as a
  /// failing disk might: its fields from 材质 on cannot be read, while its shape and 管径 still can.
  void DamageMaterial(ObjectId id) {
    ExecuteOnFile(fmt::format("UPDATE Pipes SET 材质 = replace(hex(zeroblob(6000)), '0', 'x') WHERE fid = {}", id));
    const int64_t page_size = std::stoll(ExecuteOnFile("PRAGMA page_size"));
    const int64_t first_page = std::stoll(ExecuteOnFile(
        "SELECT pageno FROM dbstat WHERE name = 'Pipes' AND pagetype = 'overflow' ORDER BY path LIMIT 1"));
    // A page of the chain starts with the number of the next one; 0 ends the chain before the value does.
    std::fstream pages(city.database.GetFile(), std::ios::binary | std::ios::in | std::ios::out);
    pages.seekp((first_page - 1) * page_size);
    pages.write("\0\0\0\0", 4);
  }

  SampleDatabase city;
  CDataCenter center;
  ProjectPtr project = CXCreateQelData(&center);
  std::unique_ptr<CQelMapCache> cache;

 private:
  std::unique_ptr<Canvas> canvas_;
};

TEST_F(MapCacheTest, DrawsWhatTheDesktopDrawsLongAfterTheProjectClosed) {
  city.blocks.polygon_Append(CAnyPolygon(CPolygon(D_RECT{45, 5, 55, 15})), nullptr, nullptr);
  city.pipes.line_Append(CAnyLine(LineKind::kCircle, {30, 70, 6}), nullptr, nullptr);
  const D_RECT view{5, 5, 65, 85};
  Canvas desktop(view, 180, 240);
  for (CStoredCls* cls : std::initializer_list<CStoredCls*>{&city.blocks, &city.pipes, &city.valves, &city.names}) {
    Append(*cls);
    desktop.display()->DrawClass(cls);
  }
  Cache();
  project.reset();

  EXPECT_TRUE(Draw(3, view).image() == desktop.image());
  EXPECT_EQ(desktop.At(50, 40), kRed);
}

TEST_F(MapCacheTest, StatesGoByProjectItemWhetherCachedOrNot) {
  CXAppendGroup(project.get(), "/");
  Append(city.features);
  Append(city.pipes);
  Cache();

  EXPECT_EQ(Draw().At(20, 25), kWhite) << "a feature class is not cached";
  EXPECT_EQ(Pipes(Draw(1, kTown, {0, 0})), "bbbb");
  EXPECT_EQ(Pipes(Draw(1, kTown, {0, 0, -7, 0})), "bbbb");
  EXPECT_TRUE(Draw(1, kTown, {1, 1, 0}).IsBlank());

  // Caching again takes each item's place anew.
  cache->Cache(project.get(), true, false);
  EXPECT_TRUE(Draw(1, kTown, {1, 1, 0}).IsBlank());
  EXPECT_EQ(Pipes(Draw(1, kTown, {0, 0})), "bbbb");
  Canvas canvas(kTown, 100, 100);
  EXPECT_TRUE(cache->Draw(canvas.driver(), kTown, {0, 0, 100, 100}, std::vector{1, 1, 0})) << "also with nothing drawn";
}

TEST_F(MapCacheTest, ALayerShowsWithinItsScales) {
  const struct {
    double min, max;
    bool shown;
  } cases[] = {{0, 0, true},    {2, 2, true},  {1, 2, true}, {2.1, 9, false},
               {0, 1.9, false}, {3, 1, false}, {1, 0, false}};

  const Ref<IMapLayer> layer = Append(city.pipes);
  for (const auto& [min, max, shown] : cases) {
    layer->put_MinScale(min);
    layer->put_MaxScale(max);
    Cache();
    EXPECT_EQ(!Draw(2).IsBlank(), shown) << min << " to " << max;
  }
}

TEST_F(MapCacheTest, RegionsAreFilledOrBorderedAsTheLayerSays) {
  const Ref<IMapLayer> layer = Append(city.blocks);
  *PropertyOf(layer.get(), "REGBORDERLININFO").address<LINSTYLE_INFOstruct>() = LineOf(kRed);

  for (const auto& [type, filled, bordered] : {std::tuple(Variant::I2(0), true, false),
                                               {Variant::Text("1"), false, true},
                                               {Variant::I2(2), true, true},
                                               {Variant::I2(7), true, false}}) {
    SetPropertyOf(layer.get(), "REGFILLTYPE", type);
    Cache();
    const Canvas& canvas = Draw();
    EXPECT_EQ(canvas.At(20, 20) == kGreen, filled) << *type.ToText();
    EXPECT_EQ(canvas.At(40, 20) == kRed, bordered) << *type.ToText();
  }
}

TEST_F(MapCacheTest, ALayersOptionsAreReadAsTheirTypesOrAsNothing) {
  const Ref<IMapLayer> layer = Append(city.blocks);
  SetPropertyOf(layer.get(), "REGFILLTYPE", Variant::Text("1"));
  EXPECT_EQ(GetLayerPropShort(*layer, "REGFILLTYPE"), 1) << "a text that converts";
  SetPropertyOf(layer.get(), "REGFILLTYPE", Variant::Text("边框"));
  EXPECT_EQ(GetLayerPropShort(*layer, "REGFILLTYPE"), 0);
  SetPropertyOf(layer.get(), "SCALENOSYMBOLDRAW", Variant::Text("2.5"));
  EXPECT_EQ(GetLayerPropDouble(*layer, "SCALENOSYMBOLDRAW", 0.0), 2.5);
  SetPropertyOf(layer.get(), "SCALENOSYMBOLDRAW", Variant::Text("边框"));
  EXPECT_EQ(GetLayerPropDouble(*layer, "SCALENOSYMBOLDRAW", 7.0), 7.0) << "one that does not convert";
  EXPECT_EQ(GetLayerPropBool(*layer, "无此选项"), 0);
  EXPECT_EQ(GetLayerPropStruct<LINSTYLE_INFOstruct>(*layer, "无此选项"), nullptr);

  LINSTYLE_INFOstruct arrow{.linstyID = 9};
  SetPropertyOf(layer.get(), "DIRECTIONLININFO", Variant::Address(&arrow));
  CQelMapLayerInfoCache settings;
  settings.Cache(*layer);
  EXPECT_EQ(settings.direction_line.linstyID, 9);
}

TEST_F(MapCacheTest, SymbolOptionsHoldForTheirOwnLayerOnly) {
  const Ref<IMapLayer> first = Append(city.valves);
  Append(city.valves);
  const auto valve_width = [&](std::vector<int> states) {
    const RECT ink = InkBounds(Draw(5, {40, 30, 60, 50}, states).image());
    return ink.right - ink.left;
  };

  Cache(/*symbols=*/false);
  EXPECT_EQ(valve_width({}), 3);

  SetPropertyOf(first.get(), "USECONSTSYMBOLSIZE", Variant::Bool(true));
  SetPropertyOf(first.get(), "CONSTSYBOLSIZE", Variant::R8(2));
  Cache();
  EXPECT_NEAR(valve_width({1, 0}), 8, 1);

  // The cache takes any number but 0 for on, where the desktop wants -1.
  for (const auto& [on, width] : {std::pair(Variant::I2(1), 8), {Variant::Text("0"), 20}, {Variant::I4(0x10000), 8}}) {
    SetPropertyOf(first.get(), "USECONSTSYMBOLSIZE", on);
    Cache();
    EXPECT_NEAR(valve_width({1, 0}), width, 1) << *on.ToText();
  }
  SetPropertyOf(first.get(), "CONSTSYBOLSIZE", Variant::R8(NAN));
  Cache();
  EXPECT_NEAR(valve_width({1, 0}), 20, 1) << "a size that is no number is not below the scale";

  SetPropertyOf(first.get(), "USENOSYMBOLDRAW", Variant::Bool(true));
  SetPropertyOf(first.get(), "SCALENOSYMBOLDRAW", Variant::R8(5.5));
  Cache();
  EXPECT_EQ(valve_width({1, 0}), 3);
  EXPECT_NEAR(valve_width({}), 20, 1);
}

TEST_F(MapCacheTest, ThemesAreChosenByNameOrByTheirSwitch) {
  const Ref<IMapLayer> layer = Append(city.pipes);
  city.pipes.att_Update(4, RecordFor(city.pipes, {int64_t{400}, "x'), (1=1"}));
  AddTheme(*layer, kGradedDisplayTheme, {"PE"}, {LineOf(kGreen), LineOf(kGreen)})->SetOn(true);
  AddTheme(*layer, "Quoted", {"x'), (1=1"}, {LineOf(kGreen)});
  const Ref<IGisClassTheme> iron = AddTheme(*layer, "Iron", {"铸铁"}, {LineOf(kRed), LineOf(kGreen)});
  iron->SetOn(true);
  iron.As<IThemeItemRange>()->SetItemRange(1, {.min_scale = 0.5, .max_scale = 1});
  Cache();

  EXPECT_EQ(Pipes(Draw()), "rgrg");
  EXPECT_EQ(Pipes(Draw(2)), "r-r-");
  EXPECT_EQ(Pipes(Draw(1, kTown, {}, {"qUOTED"})), "bbbg");
  for (const std::string_view name : {std::string_view(), {"absent"}, kGradedDisplayTheme}) {
    EXPECT_EQ(Pipes(Draw(1, kTown, {}, {std::string(name)})), "bbbb") << name;
  }
}

TEST_F(MapCacheTest, APipeWhoseRecordCannotBeReadIsGradedAsEmpty) {
  DamageMaterial(1);
  const Ref<IMapLayer> layer = Append(city.pipes);
  AddTheme(*layer, "Iron", {"铸铁"}, {LineOf(kRed), LineOf(kGreen)})->SetOn(true);
  AddTheme(*layer, "Unfilled", {""}, {LineOf(kRed)});
  AddTheme(*layer, "Diameter", {"200", "100"}, {LineOf(kGreen), LineOf(kRed), LineOf(kGreen)}, "管径");
  Cache();

  // An empty material is none of Iron's, and is Unfilled's.
  EXPECT_EQ(Pipes(Draw()), "ggrg");
  EXPECT_EQ(Pipes(Draw(1, kTown, {}, {"Unfilled"})), "rbbb");
  EXPECT_EQ(Pipes(Draw(1, kTown, {}, {"Diameter"})), "rggg") << "a theme reads its own fields only";

  Canvas desktop;
  layer->Draw(0, desktop.display(), nullptr);
  EXPECT_EQ(Pipes(desktop), "ggrg") << "the desktop grades the first pipe alike, and those after it by their own";
}

TEST_F(MapCacheTest, PipesThatAFailingWalkDidNotReachTakeTheOtherValues) {
  // The walk reads ahead with the fields once it has read a record, so pipe 3 fails its cursor, not its record alone.
  DamageMaterial(3);
  AddTheme(*Append(city.pipes), "Iron", {"铸铁"}, {LineOf(kRed), LineOf(kGreen)})->SetOn(true);
  Cache();

  EXPECT_EQ(Pipes(Draw()), "rggg");
}

TEST_F(MapCacheTest, SymbolsReachInFromOutsideTheView) {
  LINSTYLE_INFOstruct cased = LineOf(kBlue, 0.5f);
  cased.linstyID = kCasedLine;
  cased.outpenw1 = 2;
  cased.outclr1 = ColorNoOf(kRed);
  LINSTYLE_INFOstruct arrows = LineOf(kBlue);
  arrows.linstyID = kArrowLine;
  CSFeatureCls arrowed;
  const CATT_STRU no_fields;
  ASSERT_TRUE(arrowed.Create(&city.database, {"Arrowed", SimpleGeometry::kLine}, &no_fields));
  arrowed.line_Append(CVarLine({{10, 80}, {90, 80}}), nullptr, &arrows);

  Append(city.valves);
  AddTheme(*Append(city.pipes), "Wide", {"铸铁"}, {LineOf(kGreen, 10)})->SetOn(true);
  AddTheme(*Append(city.pipes), "Cased", {"PE"}, {cased})->SetOn(true);
  Append(arrowed);
  Cache();

  EXPECT_EQ(Draw(4, {51, 25, 71, 45}, {1, 0, 0, 0}).At(51.2, 40), kRed);
  EXPECT_EQ(Draw(4, {20, 24, 40, 34}, {0, 1, 0, 0}).At(30, 24.2), kGreen);
  EXPECT_EQ(Draw(4, {20, 30, 40, 38.5}, {0, 0, 1, 0}).At(30, 38.2), kRed) << "a casing";
  EXPECT_GT(Draw(8, {10, 70, 90, 79.75}, {0, 0, 0, 1}).InkIn({10, 79.625, 90, 79.75}), 0) << "arrows";
}

TEST_F(MapCacheTest, FourTilesJoinIntoTheWholeView) {
  city.blocks.polygon_Append(CAnyPolygon(CPolygon(D_RECT{40, 40, 62, 58})), nullptr, nullptr);
  city.pipes.line_Append(CAnyLine(LineKind::kCircle, {50, 50, 9}), nullptr, nullptr);
  // Within a tile's border only by its width.
  city.pipes.line_Append(CVarLine({{50.5, 62}, {50.5, 70}}), nullptr, nullptr);
  // The pipes once more without a theme, and a class of every family: a layer wholly in view is drawn otherwise.
  for (CStoredCls* cls : std::initializer_list<CStoredCls*>{&city.blocks, &city.pipes, &city.valves, &city.names,
                                                            &city.features, &city.pipes}) {
    Append(*cls);
  }
  AddTheme(*Layer(1), "Wide", {"铸铁"}, {LineOf(kGreen, 6), LineOf(kRed, 6)})->SetOn(true);
  Cache();

  constexpr double kScale = 3;
  const Image whole = Draw(kScale).image();
  int differing = 0;
  for (const double left : {0, 50}) {
    for (const double bottom : {0, 50}) {
      const Image& tile = Draw(kScale, {left, bottom, left + 50, bottom + 50}).image();
      const int x0 = static_cast<int>(left * kScale);
      const int y0 = static_cast<int>((50 - bottom) * kScale);
      for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) differing += tile.at(x, y) != whole.at(x0 + x, y0 + y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(InkBounds(whole).right, 250) << "the view is drawn";
}

TEST_F(MapCacheTest, ALayerWhollyInViewDrawsItsLinesInTurnWithItsOtherFeatures) {
  CSFeatureCls mixed;
  const CATT_STRU no_fields;
  ASSERT_TRUE(mixed.Create(&city.database, {"Mixed", SimpleGeometry::kMixed}, &no_fields));
  const LINSTYLE_INFOstruct wide = LineOf(kBlue, 3);
  const LINSTYLE_INFOstruct thin = LineOf(kRed);
  const PNTSYMBOL_INFOstruct dot = DotOf(kRed, 6);
  const PATTERN_INFOstruct fill = FillOf(kGreen);
  // Each feature lies over the one before, and the lines of one symbol are broken by other features and symbols.
  mixed.line_Append(CVarLine({{10, 50}, {90, 50}}), nullptr, &wide);
  mixed.pnt_Append(CPoints({30, 50}), nullptr, &dot);
  mixed.line_Append(CVarLine({{20, 20}, {20, 80}}), nullptr, &wide);
  mixed.polygon_Append(CPolygon(D_RECT{15, 45, 40, 60}), nullptr, &fill);
  mixed.line_Append(CVarLine({{10, 52}, {80, 52}}), nullptr, &thin);
  mixed.line_Append(CVarLine({{35, 10}, {35, 90}}), nullptr, &wide);
  mixed.line_Append(CVarLine({{75, 75}}), nullptr, &wide);
  mixed.pnt_Append(CPoints({35, 30}), nullptr, &dot);
  Canvas desktop(kTown, 300, 300);
  desktop.display()->DrawClass(&mixed);
  Append(mixed);
  Cache();

  EXPECT_TRUE(Draw(3).image() == desktop.image());
  EXPECT_EQ(desktop.At(20, 50), kGreen);
  EXPECT_EQ(desktop.At(35, 30), kRed);
}

TEST_F(MapCacheTest, PipesOfANetworkAppearGradeByGrade) {
  const auto by_diameter = [](QelNetLayeringOrder order, int first, int second) {
    return Layering{.field_name = "管径",
                    .order = order,
                    .levels = {{.edge = Variant::I4(second), .scale = 3}, {.edge = Variant::I4(first), .scale = 2}}};
  };
  const auto by_value = [](std::string field, int32_t type, Variant first, Variant second) {
    return Layering{.field_name = field,
                    .field_type = type,
                    .mode = ByGroupValue,
                    .levels = {{.edge = first, .scale = 2}, {.edge = second, .scale = 3}}};
  };
  Layering too_many = by_diameter(BySegmentAsc, 100, 200);
  too_many.levels.resize(255, too_many.levels[0]);
  Layering no_number = by_diameter(BySegmentAsc, 100, 200);
  no_number.levels[0].edge = Variant::Text("200 or 1=1");

  const struct {
    const char* what;
    Layering layering;
    const char* at_scales_1_2_3;
  } cases[] = {
      {"ascending", by_diameter(BySegmentAsc, 100, 200), "b--- bb-- bbbb"},
      {"descending", by_diameter(BySegmentDesc, 400, 200), "---b -bbb bbbb"},
      {"with a catch-all", by_value("材质", 0, Variant::Text("铸铁"), Variant::Missing()), "---- b-b- bbbb"},
      {"without one", by_value("材质", 0, Variant::Text("PE"), Variant::Text("' or 1=1 or 材质='")), "---- -b-- -b--"},
      {"two catch-alls, the later holds", by_value("材质", 0, Variant::Missing(), Variant::Missing()),
       "---- ---- bbbb"},
      {"an empty edge", by_value("管径", 4, Variant::I4(300), Variant()), "---- --b- --b-"},
      {"a value that is no number", by_value("管径", 4, Variant::Text("100 or 1=1"), Variant::I4(300)),
       "---- ---- --b-"},
      {"a segment's edge that is no number", no_number, "bbbb bbbb bbbb"},
      {"neither order", by_diameter(static_cast<QelNetLayeringOrder>(2), 100, 200), "bbbb bbbb bbbb"},
      {"values of a fraction", by_value("管径", 7, Variant::R8(100), Variant::R8(200)), "bbbb bbbb bbbb"},
      {"a missing field", by_value("压力", 4, Variant::I4(1), Variant::I4(2)), "bbbb bbbb bbbb"},
      {"255 levels", too_many, "bbbb bbbb bbbb"},
      {"values without levels", {.field_name = "材质", .mode = ByGroupValue}, "---- ---- ----"},
      {"segments without levels", {.field_name = "管径"}, "bbbb bbbb bbbb"},
  };

  const Ref<IQelNetLayeringOptions> options = OpenNetwork();
  for (const auto& [what, layering, expected] : cases) {
    WriteLayering(*options, layering);
    Cache();
    std::string shown = Pipes(Draw(1));
    for (const double scale : {2, 3}) shown += " " + Pipes(Draw(scale));
    EXPECT_EQ(shown, expected) << what;
    EXPECT_EQ(Draw(1).At(50, 40), kRed) << "points are never graded";
  }
}

TEST_F(MapCacheTest, TheServerShowsThePipesThatTheDesktopShowsAtEveryScale) {
  // Each network is drawn on the desktop and from the cache at the levels' scales 2 and 3, between and beyond them.
  const auto graded = [](std::string field, int32_t type, QelNetLayeringMode mode, Variant first, Variant second,
                         QelNetLayeringOrder order = BySegmentAsc) {
    return Layering{.enable = 1,
                    .field_name = std::move(field),
                    .field_type = type,
                    .mode = mode,
                    .order = order,
                    .levels = {{.edge = std::move(second), .scale = 3}, {.edge = std::move(first), .scale = 2}}};
  };
  Layering no_scale = graded("管径", 4, BySegment, Variant::I4(100), Variant::I4(300));
  no_scale.levels[0].scale = NAN;
  Layering switched_off = graded("管径", 4, BySegment, Variant::I4(100), Variant::I4(200));
  switched_off.enable = 0;
  Layering no_value_scale = graded("管径", 4, ByGroupValue, Variant::I4(300), Variant::I4(100));
  no_value_scale.levels[1].scale = NAN;
  const struct {
    const char* what;
    Layering layering;
    // Where the two differ by their own rules: the server grades whatever the switch says, shows a value's pipes at
    // their level's scale already, and the pipes of no level only by a catch-all level.
    const char* desktop = nullptr;
    const char* server = nullptr;
  } cases[] = {
      {"ascending segments", graded("管径", 4, BySegment, Variant::I4(100), Variant::I4(200))},
      {"descending segments", graded("管径", 7, BySegment, Variant::R8(400), Variant::R8(200), BySegmentDesc)},
      {"edges against their order", graded("管径", 4, BySegment, Variant::I4(300), Variant::I4(100))},
      {"neither order", graded("管径", 4, BySegment, Variant::I4(100), Variant::I4(200), QelNetLayeringOrder(2))},
      {"a first edge that is no number", graded("管径", 4, BySegment, Variant::Text("x"), Variant::I4(200))},
      {"a last edge that is no number", graded("管径", 4, BySegment, Variant::I4(100), Variant::Text("x"))},
      {"a segment's scale that is no number", no_scale},
      {"texts with a catch-all", graded("材质", 0, ByGroupValue, Variant::Text("铸铁"), Variant::Missing()),
       "---- ---- b-b- b-b- bbbb ", "---- b-b- b-b- bbbb bbbb "},
      {"whole numbers", graded("管径", 4, ByGroupValue, Variant::I4(300), Variant::I4(100)),
       "---- ---- --b- --b- bbbb ", "---- --b- --b- b-b- b-b- "},
      {"a value's scale that is no number", no_value_scale,  //
       "--b- --b- --b- --b- bbbb ", "--b- --b- --b- b-b- b-b- "},
      {"switched off", switched_off,  //
       "bbbb bbbb bbbb bbbb bbbb ", "b--- bb-- bb-- bbbb bbbb "},
  };

  const Ref<IQelNetLayeringOptions> options = OpenNetwork();
  const Ref<IMapLayer> network = Layer(0);
  for (const auto& [what, layering, own_desktop, own_server] : cases) {
    WriteLayering(*options, layering);
    Cache();
    std::string desktop, server;
    for (const double scale : {1.0, 2.0, 2.5, 3.0, 4.0}) {
      const Canvas canvas(kTown, static_cast<int>(100 * scale), static_cast<int>(100 * scale));
      network->Draw(0, canvas.display(), nullptr);
      desktop += Pipes(canvas) + " ";
      server += Pipes(Draw(scale)) + " ";
    }
    if (own_desktop) {
      EXPECT_EQ(desktop, own_desktop) << what;
      EXPECT_EQ(server, own_server) << what;
      continue;
    }
    EXPECT_EQ(server, desktop) << what;
    EXPECT_TRUE(desktop.ends_with("bbbb ")) << what << ": zoomed in past every level, every pipe shows";
  }
}

TEST_F(MapCacheTest, EachLevelKeepsItsNumberBesideTheCatchAllAndALevelWithoutPipes) {
  const auto by_value = [](std::string field, int32_t type, std::vector<Variant> edges) {
    Layering layering{.enable = 1, .field_name = field, .field_type = type, .mode = ByGroupValue};
    for (double scale = 1; Variant & edge : edges) layering.levels.push_back({.edge = edge, .scale = scale++});
    return layering;
  };
  const struct {
    const char* what;
    Layering layering;
    std::vector<std::pair<int32_t, double>> grades_of_pipes_1_to_4;
  } cases[] = {
      {"after the catch-all",
       by_value("材质", 0, {Variant::Text("铸铁"), Variant::Missing(), Variant::Text("钢")}),
       {{1, 1}, {0, 2}, {1, 1}, {3, 3}}},
      {"after a value that is no number",
       by_value("管径", 4, {Variant::Text("x"), Variant::I4(400)}),
       {{0, DBL_MAX}, {0, DBL_MAX}, {0, DBL_MAX}, {2, 2}}},
  };

  const Ref<IQelNetLayeringOptions> options = OpenNetwork();
  const Ref<IMapLayer> pipes = LayerOf("Pipes");
  ASSERT_TRUE(pipes);
  for (const auto& [what, layering, expected] : cases) {
    WriteLayering(*options, layering);
    CQelMapLayerLayeringCache cached;
    ASSERT_TRUE(cached.Cache(*pipes, *GetXClsPtrByLayer(*pipes), {1, 4})) << what;
    std::vector<std::pair<int32_t, double>> grades;
    for (ObjectId id = 1; id <= 4; ++id) grades.emplace_back(cached.GetGrade(id)->number, cached.GetGrade(id)->scale);
    EXPECT_EQ(grades, expected) << what;
  }
}

TEST_F(MapCacheTest, LabelsAreKeptAndNotDrawn) {
  const Ref<IMapLayer> layer = Append(city.pipes);
  Ref<ILabelInfo> labels;
  layer.As<ISFeatureLayer>()->get_LabelInfo(&labels);
  labels->SetEnabled(true);
  labels->SetRecord(LabelKind::kLine, {"{DN,管径,|(,无此字段,)|,材质,管}"});

  CQelMapLayerCache cached;
  ASSERT_TRUE(cached.Cache(*layer));
  EXPECT_EQ(cached.vectors().TextOf(*cached.vectors().Get(2)), "DN200 / PE管");
  Cache();
  EXPECT_EQ(Draw(3).InkIn({0, 42, 100, 58}), 0);

  // A value is taken whole, however long.
  ExecuteOnFile("UPDATE Pipes SET 材质 = replace(hex(zeroblob(300)), '0', 'x') WHERE fid = 2");
  CQelMapLayerCache long_material;
  ASSERT_TRUE(long_material.Cache(*layer));
  EXPECT_EQ(long_material.vectors().TextOf(*long_material.vectors().Get(2)), "DN200 / " + std::string(600, 'x') + "管");
}

TEST_F(MapCacheTest, ALayerWhoseIdsSpanTooMuchIsLeftOut) {
  sqlite3* file = nullptr;
  sqlite3_open(city.database.GetFile().c_str(), &file);
  const char* const skip_ids = "UPDATE sqlite_sequence SET seq = 2000000000 WHERE name = 'Pipes'";
  ASSERT_EQ(sqlite3_exec(file, skip_ids, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(file);
  ASSERT_GT(city.pipes.line_Append(CVarLine({{0, 0}, {9, 9}}), nullptr, nullptr), 2'000'000'000);

  Append(city.pipes);
  Append(city.valves);
  Cache();
  EXPECT_EQ(Pipes(Draw()), "----");
  EXPECT_EQ(Draw().At(50, 40), kRed);
  EXPECT_EQ(cache->WhyLeftOut(0), LeftOut::kIdsTooWide) << "not for a class that cannot be read";
  EXPECT_EQ(cache->WhyLeftOut(1), std::nullopt);
}

TEST_F(MapCacheTest, AShapeOfAnotherFamilyThanItsClassIsLeftOut) {
  // Another program may write a point into a class of lines; ours refuses to.
  ExecuteOnFile("UPDATE Pipes SET geom = (SELECT geom FROM Valves WHERE fid = 1) WHERE fid = 1");

  CQelMapLayerCache cached;
  ASSERT_TRUE(cached.Cache(*Append(city.pipes)));
  EXPECT_EQ(cached.vectors().Get(1), nullptr);
  EXPECT_NE(cached.vectors().Get(2), nullptr);
}

TEST_F(MapCacheTest, APipeHasTheGradeOfItsLevelUntilTheGradesAreCleared) {
  WriteLayering(*OpenNetwork(),
                {.field_name = "管径",
                 .levels = {{.edge = Variant::I4(200), .scale = 3}, {.edge = Variant::I4(100), .scale = 2}}});
  const Ref<IMapLayer> pipes = LayerOf("Pipes");
  ASSERT_TRUE(pipes);
  CQelMapLayerLayeringCache layering;
  EXPECT_FALSE(layering.Cache(*pipes, *GetXClsPtrByLayer(*pipes), IdRange())) << "a class without pipes";
  ASSERT_TRUE(layering.Cache(*pipes, *GetXClsPtrByLayer(*pipes), {1, 4}));

  const auto grade = [&](ObjectId id) {
    return std::pair(layering.GetGrade(id)->number, layering.GetGrade(id)->scale);
  };
  EXPECT_EQ(grade(1), std::pair(1, 0.0));
  EXPECT_EQ(grade(2), std::pair(2, 2.0));
  EXPECT_EQ(grade(3), std::pair(0, 3.0));
  EXPECT_EQ(grade(99), std::pair(0, 3.0));
  layering.Clear();
  EXPECT_FALSE(layering.IsValid());
  EXPECT_EQ(layering.GetGrade(1), nullptr);
}

TEST_F(MapCacheTest, ThemesAreCachedByTheirPlaceInTheLayersCollection) {
  const Ref<IMapLayer> layer = Append(city.pipes);
  Ref<IUnknown> collection;
  As<IThemeRender>(layer.get())->get_Themes(&collection);
  const auto themes = collection.As<IGisTheme>();
  AddTheme(*layer, kGradedDisplayTheme, {"PE"}, {LineOf(kGreen)});
  themes->AddSingleTheme("One");
  AddTheme(*layer, "Iron", {"铸铁"}, {LineOf(kRed)});
  const IdRange ids{1, 4};

  themes->GetTheme("Iron")->SetOn(true);
  CQelMapLayerThemeCacheItem over_nothing;
  EXPECT_TRUE(over_nothing.Cache(city.pipes, *themes, 2, IdRange()));
  EXPECT_FALSE(over_nothing.GetDefaultVisible());

  CQelMapLayerThemeCacheItem item;
  EXPECT_FALSE(item.Cache(city.pipes, *themes, 0, ids));
  EXPECT_FALSE(item.Cache(city.pipes, *themes, 1, ids));
  ASSERT_TRUE(item.Cache(city.pipes, *themes, 2, ids));
  EXPECT_EQ(item.GetIndex(), 2u);
  EXPECT_EQ(item.GetName(), "Iron");
  EXPECT_EQ(item.GetGradeMapValue(1), 1u);
  EXPECT_EQ(item.GetGradeMapValue(2), 0u);

  CQelMapLayerThemeCache cache;
  ASSERT_TRUE(cache.Cache(*layer, city.pipes, ids));
  ASSERT_NE(cache.GetItem("IRON"), nullptr);
  EXPECT_EQ(cache.GetItem("IRON")->GetIndex(), 2u);
  cache.Clear();
  EXPECT_EQ(cache.GetItem("Iron"), nullptr);
}

/// A layer cache that reads a class and its symbols as it is told.
struct ClassReader : CQelMapLayerCache {
  using CQelMapLayerCache::CacheACls;
  using CQelMapLayerCache::CacheSFCls;
  using CQelMapLayerCache::CacheSymbol;
};

TEST_F(MapCacheTest, ALayerCacheReadsEachKindOfClassByItselfAndLetsGoOfItsFeatures) {
  ClassReader pipes;
  ASSERT_TRUE(pipes.CacheSFCls(city.pipes, "管径"));
  EXPECT_EQ(pipes.vectors().TextOf(*pipes.vectors().Get(2)), "200");
  ClassReader names;
  ASSERT_TRUE(names.CacheACls(city.names));
  ASSERT_FALSE(names.vectors().all().empty());
  EXPECT_FALSE(names.vectors().TextOf(names.vectors().all()[0]).empty());

  EXPECT_EQ(pipes.CacheSymbol(PNTSYMBOL_INFOstruct{.height = 3.04f}),
            pipes.CacheSymbol(PNTSYMBOL_INFOstruct{.height = 2.96f}));
  EXPECT_NE(pipes.CacheSymbol(ANN_STR_INFO{.height = 3}), pipes.CacheSymbol(ANN_STR_INFO{.height = 3.01f}));

  CQelMapLayerInfoCache settings;
  EXPECT_TRUE(settings.Cache(*Append(city.features))) << "also of a layer that is not cached";

  CQelMapLayerCache cached;
  ASSERT_TRUE(cached.Cache(*Append(city.pipes)));
  cached.Clear();
  EXPECT_TRUE(cached.vectors().all().empty());
  CQelTranformation transformation;
  transformation.SetParam(kTown, {0, 0, 100, 100});
  Canvas canvas;
  canvas.driver().SetSymbolScale(2, 2);
  EXPECT_TRUE(cached.Draw(canvas.driver(), transformation, kTown, std::nullopt));
  EXPECT_TRUE(canvas.IsBlank());
  EXPECT_EQ(canvas.driver().GetSymbolScale(), (D_DOT{2, 2})) << "a layer without features sets nothing";
}

TEST_F(MapCacheTest, ALayerDrawsWithTheSymbolScaleOfItsClass) {
  Append(city.valves);
  const auto valve_width = [&] {
    ReopenProject();
    Cache();
    const RECT ink = InkBounds(Draw(5, {40, 30, 60, 50}).image());
    return ink.right - ink.left;
  };
  const int plain = valve_width();
  ASSERT_TRUE(city.valves.UpdateScaleXY(3, 3));
  EXPECT_NEAR(valve_width(), 3 * plain, 3);
}

TEST_F(MapCacheTest, EachNetworkHasOneCountedTraceAnalyser) {
  Append(city.pipes);
  Append(city.network);
  AddTraceAnalyCacheObject(project.get());
  CClnTraceAnaly* const analyser = GetTraceAnalyCacheObject(&city.network);
  ASSERT_NE(analyser, nullptr);

  AddTraceAnalyCacheObject(project.get());
  EXPECT_EQ(GetTraceAnalyCacheObject(&city.network), analyser);
  analyser->flags = analyser->barriers = {1};
  CClnTraceAnaly stranger;
  EXPECT_EQ(ReleaseTraceAnalyCacheObject(&stranger), 0);
  EXPECT_EQ(ReleaseTraceAnalyCacheObject(analyser), 1);
  EXPECT_TRUE(analyser->flags.empty() && analyser->barriers.empty());

  UpdateTraceAnalyCacheObject(project.get());
  CClnTraceAnaly* const renewed = GetTraceAnalyCacheObject(&city.network);
  EXPECT_EQ(ReleaseTraceAnalyCacheObject(renewed), 0) << "the new one has no users";
  EXPECT_EQ(ReleaseTraceAnalyCacheObject(renewed), 0) << "and never fewer";
  FreeTraceAnalyCacheObject(nullptr);
  EXPECT_EQ(GetTraceAnalyCacheObject(&city.network), nullptr);
}

}  // namespace
}  // namespace lumbra
