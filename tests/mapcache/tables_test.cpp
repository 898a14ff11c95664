#include <gmock/gmock.h>

#include <random>

#include "mapcache/grid_index.h"
#include "mapcache/id_map.h"
#include "mapcache/symbol_cache.h"
#include "mapcache/transformation.h"

namespace lumbra {
namespace {

void AddBox(CQelMapLayerVectorCache& vectors, ObjectId id, const D_RECT& box, std::string_view text = {}) {
  vectors.AddOrUpdate(id, 0, CPolygon(box), box, text);
}

TEST(SymbolCache, RecordsAreSimplifiedAndThenShareAnIndex) {
  CQelMapLayerSymbolCache symbols;
  EXPECT_EQ(symbols.points.Add({.height = 3.04f, .angle = 47.6f, .outpenw0 = 1.01f, .fillflg = 1, .backclr = 4}), 0);
  EXPECT_EQ(symbols.points.Add({.height = 3.06f}), 1);
  EXPECT_EQ(symbols.points.Add({.height = 2.96f, .angle = 52, .outpenw0 = 1.02f}), 0);
  EXPECT_EQ(symbols.points[0], (PNTSYMBOL_INFOstruct{.height = 3, .angle = 50, .outpenw0 = 1}));

  symbols.lines.Add({.ovprnt = 1, .outpenw0 = 0.07f, .headtype = 1, .xscale = 0.04f, .yscale = 0.06f});
  EXPECT_EQ(symbols.lines[0], (LINSTYLE_INFOstruct{.outpenw0 = 0.05f, .xscale = 1, .yscale = 0.1f}));

  EXPECT_NE(symbols.annotations.Add({.height = 3}), symbols.annotations.Add({.height = 3.01f}));
}

TEST(SymbolCache, AFillKeepsWhatItsModeShows) {
  const struct {
    int16_t mode;
    int32_t pattern;
    PATTERN_INFOstruct kept;
  } cases[] = {
      {0, 2, {1, 2, 10, 0, 3, 4, 5, 6, 45, 7, 0.5f}},
      {0, 0, {.ovprnt = 10, .fillclr = 3}},
      {1, 2, {.ovprnt = 10, .fillmode = 1, .fillclr = 3, .endclr = 4, .ang = 45}},
      {3, 2, {.ovprnt = 10, .fillmode = 3, .fillclr = 3, .endclr = 4}},
      {4, 2, {1, 2, 10, 4, 3, 4, 5.02f, 6.02f, 44, 7, 0.52f}},
  };
  for (const auto& [mode, pattern, kept] : cases) {
    SymbolTable<PATTERN_INFOstruct> table;
    EXPECT_EQ(table[table.Add({1, pattern, 14, mode, 3, 4, 5.02f, 6.02f, 44, 7, 0.52f, 1})], kept) << mode;
  }
}

TEST(SymbolCache, ABufferHoldsWholeRecords) {
  SymbolTable<PNTSYMBOL_INFOstruct> written;
  written.Add({.symID = 6});
  written.Add({.symID = 7});
  const std::string bytes = written.WriteBuffer();
  ASSERT_EQ(bytes.size(), 104u);

  SymbolTable<PNTSYMBOL_INFOstruct> read;
  EXPECT_EQ(read.ReadBuffer(bytes.substr(0, 51)), 0u);
  EXPECT_EQ(read.ReadBuffer(bytes.substr(0, 100)), 52u);
  EXPECT_EQ(read.Add({.symID = 7}), 1);
  EXPECT_EQ(read.Add({.symID = 6}), 0);
}

TEST(VectorCache, KeepsOneFeatureForEachIdInTheirOrder) {
  CQelMapLayerVectorCache vectors;
  for (const ObjectId id : {12, 10, 11}) AddBox(vectors, id, {0, 0, 1, 1}, "old");
  AddBox(vectors, 10, {5, 5, 6, 6}, "new");
  vectors.Remove(11);
  vectors.Remove(13);

  ASSERT_EQ(vectors.all().size(), 2u);
  EXPECT_EQ(vectors.Get(10), &vectors.all()[0]);
  EXPECT_EQ(vectors.Get(11), nullptr);
  EXPECT_EQ(vectors.TextOf(*vectors.Get(10)), "new");
  EXPECT_EQ(vectors.PointsOf(*vectors.Get(10))[0], (D_DOT{5, 5}));
  EXPECT_EQ(vectors.TextOf(*vectors.Get(12)), "old");
  EXPECT_EQ(vectors.BoundsOf(*vectors.Get(10)), (D_RECT{5, 5, 6, 6}));
  EXPECT_EQ(vectors.BoundsOf(*vectors.Get(12)), (D_RECT{0, 0, 1, 1}));
}

TEST(VectorCache, LinesOfOneSymbolWhosePointsFollowEachOtherFormAStretch) {
  CQelMapLayerVectorCache vectors;
  const auto add_line = [&](ObjectId id, int32_t symbol) {
    const D_DOT start{static_cast<double>(id), 0};
    vectors.AddOrUpdate(id, symbol, CAnyLine({start, {start.x, 1}}), {start.x, 0, start.x, 1}, {});
  };
  using Stretch = std::pair<uint32_t, uint32_t>;
  const auto stretches = [&] {
    std::vector<Stretch> found;
    for (const CQelLineStretch& stretch : vectors.line_stretches()) {
      EXPECT_EQ(vectors.PointsOf(stretch).size(), 2 * stretch.count);
      EXPECT_EQ(vectors.PointsOf(stretch).data(), vectors.PointsOf(vectors.all()[stretch.first]).data());
      found.emplace_back(stretch.first, stretch.count);
    }
    return found;
  };

  add_line(1, 0);
  add_line(2, 0);
  vectors.AddOrUpdate(3, 0, CPoints({3, 0}), {3, 0, 3, 0}, {});
  add_line(4, 0);
  add_line(5, 1);
  add_line(6, 1);
  EXPECT_THAT(stretches(), testing::ElementsAre(Stretch{0, 2}, Stretch{3, 1}, Stretch{4, 2}));

  // A replaced feature's points lie at the end, after its neighbours'.
  add_line(5, 1);
  EXPECT_THAT(stretches(), testing::ElementsAre(Stretch{0, 2}, Stretch{3, 1}, Stretch{4, 1}, Stretch{5, 1}));
  // A removed feature's points stay between its neighbours'.
  vectors.Remove(3);
  EXPECT_THAT(stretches(), testing::ElementsAre(Stretch{0, 2}, Stretch{2, 1}, Stretch{3, 1}, Stretch{4, 1}));
}

TEST(GridIndex, FindsAllThatMeetAQueryInOrderAndLittleMore) {
  std::mt19937 random(1);
  const auto box = [&](int reach, int size) {
    const D_DOT corner{1.0 * (random() % reach) - 100, 1.0 * (random() % reach) - 100};
    return D_RECT{corner.x, corner.y, corner.x + random() % size, corner.y + random() % size};
  };
  CQelMapLayerVectorCache vectors;
  for (ObjectId id = 1; id <= 2000; ++id) AddBox(vectors, id, box(1000, id % 500 == 0 ? 900 : 20));
  CQelMapLayerGridIndex grid;
  ASSERT_TRUE(grid.Build(vectors.bounds()));

  for (int i = 0; i < 200; ++i) {
    const D_RECT query = box(2500, 200).Grown(i % 2 * 60);
    std::vector<uint32_t> meeting;
    for (uint32_t position = 0; position < 2000; ++position) {
      if (query.Intersects(vectors.bounds()[position])) meeting.push_back(position);
    }
    const std::vector<uint32_t> found = grid.Select(query);
    ASSERT_TRUE(std::ranges::is_sorted(found) && std::ranges::includes(found, meeting)) << i;
    ASSERT_LE(found.size(), meeting.size() + 60) << i;
  }
}

TEST(GridIndex, IsNotBuiltForAnExtentWithoutWidth) {
  CQelMapLayerVectorCache vectors;
  CQelMapLayerGridIndex grid;
  EXPECT_FALSE(grid.Build(vectors.bounds()));
  AddBox(vectors, 1, {5, 0, 5, 90});
  EXPECT_FALSE(grid.Build(vectors.bounds()));
  EXPECT_FALSE(grid.IsValid());
}

TEST(GridIndex, AllFeaturesMeetOnlyAQueryOverTheirExtentWhenEachHoldsAPoint) {
  const std::vector<D_RECT> boxes = {{0, 0, 10, 10}, {20, 5, 30, 40}};
  CQelMapLayerGridIndex grid;
  ASSERT_TRUE(grid.Build(boxes));
  EXPECT_TRUE(grid.AllMeet({0, 0, 30, 40}));
  EXPECT_FALSE(grid.AllMeet({0, 0, 30, 39}));

  std::vector<D_RECT> with_an_empty_one = boxes;
  with_an_empty_one.push_back(D_RECT::Nothing());
  ASSERT_TRUE(grid.Build(with_an_empty_one));
  EXPECT_FALSE(grid.AllMeet({-100, -100, 100, 100}));
}

TEST(PackedIdMap, ValuesOfAnyWidthLeaveTheirNeighboursAlone) {
  for (const uint32_t largest : {0u, 1u, 4u, 254u, 70'000u}) {
    const auto value_of = [&](ObjectId id) { return id % 3 == 0 ? largest : id * 31 % (largest + 1); };
    PackedIdMap map({1000, 1020}, largest);
    for (ObjectId id = 999; id <= 1021; ++id) map.Set(id, largest);
    for (ObjectId id = 1020; id >= 1000; --id) map.Set(id, value_of(id));

    for (ObjectId id = 1000; id <= 1020; ++id) EXPECT_EQ(map.Get(id), value_of(id)) << largest;
    EXPECT_EQ(map.Get(999) + map.Get(1021), 0u);
  }
}

TEST(Transformation, OnlyDriverCoordinatesCarryTheOffset) {
  CQelTranformation transformation;
  transformation.SetParam({100, 200, 150, 225}, {0, 0, 100, 50});

  EXPECT_EQ(transformation.LpToDp({110, 210}), (D_DOT{18, 20.5}));
  EXPECT_EQ(transformation.DpToLp({20, 20}), (D_DOT{110, 210}));
  EXPECT_EQ(transformation.LpToWp({110, 210}), (D_DOT{20, 30}));
  EXPECT_EQ(transformation.WpToLp({20, 30}), (D_DOT{110, 210}));
  EXPECT_EQ(transformation.LpToDpPoint({98.15, 210.3}), (POINT{-3, 21}));
  EXPECT_EQ(transformation.LpToWpPoint({110.3, 210.3}), (POINT{21, 29}));
}

}  // namespace
}  // namespace lumbra
