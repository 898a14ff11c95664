/*
 * Checks in-memory tables for map drawing: symbol records shared by index, features held in ID
 * order, a grid that narrows a query to candidate features, packed grades by ID, and conversions
 * between logical and pixel coordinates. Features go into a vector cache first. The grid is then
 * built over that cache and answers with positions in it, so expected positions follow from ID
 * order and shift when a feature is removed. Later additions have to be passed to the grid as
 * well. Expected values are mostly worked out by hand; the grid search is compared with a plain
 * scan of all bounds.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "mapcache/grid_index.h"
#include "mapcache/id_map.h"
#include "mapcache/symbol_cache.h"
#include "mapcache/theme_cache.h"
#include "mapcache/transformation.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

/// One that takes the IDs a test gives it.
CQelMapLayerVectorCache Vectors() {
  CQelMapLayerVectorCache vectors;
  // A cache refuses features until it has a range, so without this call the tests would run on an
  // empty cache.
  vectors.Initialize(1, 10'000);
  return vectors;
}

// The box serves as both shape and bounds, since the cache is given bounds and not left to derive
// them. The result of AddOrUpdate is dropped, so an ID outside the cache's range shows up only as
// a missing feature.
void AddBox(CQelMapLayerVectorCache& vectors, ObjectId id, const D_RECT& box, std::string_view text = {}) {
  vectors.AddOrUpdate(id, 0, CPolygon(box), box, text);
}

TEST(SymbolCache, RecordsAreSimplifiedAndThenShareAnIndex) {
  CQelMapLayerSymbolCache symbols;
  // Rounding happens before the lookup: heights 3.04 and 2.96 both become 3 and angles 47.6 and 52
  // both become 50, so the first and third records share index 0. Height 3.06 becomes 3.1 and gets
  // its own. The fill flag and back colour are cleared.
  EXPECT_EQ(symbols.AddPntInf({.height = 3.04f, .angle = 47.6f, .outpenw0 = 1.01f, .fillflg = 1, .backclr = 4}), 0);
  EXPECT_EQ(symbols.AddPntInf({.height = 3.06f}), 1);
  EXPECT_EQ(symbols.AddPntInf({.height = 2.96f, .angle = 52, .outpenw0 = 1.02f}), 0);
  EXPECT_EQ(symbols.GetPntInf(0), (PNTSYMBOL_INFOstruct{.height = 3, .angle = 50, .outpenw0 = 1}));

  // The pen width 0.07 goes to 0.05 and the y scale 0.06 to 0.1. An x scale of 0.04 would round to
  // 0, and becomes 1 instead.
  symbols.AddLinInf({.ovprnt = 1, .outpenw0 = 0.07f, .headtype = 1, .xscale = 0.04f, .yscale = 0.06f});
  EXPECT_EQ(symbols.GetLinInf(0), (LINSTYLE_INFOstruct{.outpenw0 = 0.05f, .xscale = 1, .yscale = 0.1f}));

  // Annotation sizes are not rounded to tenths, or 3 and 3.01 would share an index.
  EXPECT_NE(symbols.AddAnnInf({.height = 3}), symbols.AddAnnInf({.height = 3.01f}));
}

// Each case adds the same record but for mode and pattern. Mode 0 with a pattern rounds the sizes
// (5.02 to 5, angle 44 to 45), while without one little more than the fill colour is left. Mode 1
// keeps the end colour and the angle, mode 3 the end colour alone. Mode 4 keeps its sizes
// unrounded, though 14 still becomes 10.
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
    // A new table for each case keeps a record from matching one that an earlier case stored.
    SymbolTable<PATTERN_INFOstruct> table;
    EXPECT_EQ(table.Get(table.Add({1, pattern, 14, mode, 3, 4, 5.02f, 6.02f, 44, 7, 0.52f, 1})), kept) << mode;
  }
}

// Agreement is not transitive: 0.1 and 0.1 + 2e-7 are distinct, yet 0.1 + 1e-7 agrees with both.
// The lowest index wins, so the order of adding decides the result. A match leaves the stored
// record as it was, hence the height of record 0 is still exactly 0.1f.
TEST(SymbolCache, TheFirstRecordThatAgreesWithinAFloatsPrecisionWins) {
  SymbolTable<ANN_STR_INFO> styles;
  EXPECT_EQ(styles.Add({.height = 0.1f}), 0);
  EXPECT_EQ(styles.Add({.height = 0.1f + 2e-7f}), 1);
  EXPECT_EQ(styles.Add({.height = 0.1f + 1e-7f, .font = 0}), 0) << "as near to both";
  EXPECT_EQ(styles.Add({.height = 0.1f + 1e-7f, .font = 1}), 2);
  EXPECT_EQ(styles.Get(0).height, 0.1f);
  // NaN compares unequal to itself, so with a plain comparison every such record would be appended
  // anew. The fonts differ from those above so that only the font tells these records apart.
  EXPECT_EQ(styles.Add({.height = NAN, .font = 2}), 3);
  EXPECT_EQ(styles.Add({.height = NAN, .font = 3}), 4);
  EXPECT_EQ(styles.Add({.height = NAN, .font = 2}), 3) << "sizes that are no number agree";
}

TEST(SymbolCache, BuffersHoldWholeRecordsOfOneKind) {
  using Cache = CQelMapLayerSymbolCache;
  Cache written;
  written.AddPntInf({.symID = 6});
  written.AddPntInf({.symID = 7});
  written.AddLinInf({.linstyID = 1});
  const std::string bytes = written.WriteBuffer(Cache::kPoints);
  // A point record takes 52 bytes and a line record 43.
  ASSERT_EQ(bytes.size(), 104u);
  EXPECT_EQ(written.CalcBufferSize(Cache::kPoints), 104u);
  EXPECT_EQ(written.CalcBufferSize(Cache::kLines), 43u);
  EXPECT_EQ(written.CalcBufferSize(Cache::kAnnotations), 0u);
  // These lie just outside the valid kinds, on either side. They give empty results and do not
  // throw, unlike a bad record index.
  for (const int16_t none : {-1, 4}) {
    EXPECT_EQ(written.CalcBufferSize(none), 0u);
    EXPECT_EQ(written.WriteBuffer(none), "");
    EXPECT_EQ(written.ReadBuffer(none, bytes), 0u);
  }

  Cache read;
  // Fewer bytes than one record read nothing. From 100 bytes one record of 52 is taken and the
  // other 48 are left, so symbol 7 is new to this cache and gets index 1.
  EXPECT_EQ(read.ReadBuffer(Cache::kPoints, bytes.substr(0, 51)), 0u);
  EXPECT_EQ(read.ReadBuffer(Cache::kPoints, bytes.substr(0, 100)), 52u);
  EXPECT_EQ(read.AddPntInf({.symID = 7}), 1);
  EXPECT_EQ(read.AddPntInf({.symID = 6}), 0);
  PNTSYMBOL_INFOstruct copy;
  read.GetPntInf(1, copy);
  EXPECT_EQ(copy.symID, 7);
  // A buffer does not say which kind it holds, so the caller must name the right one. Read as
  // lines, 104 bytes give two records of 43, and 18 are left over.
  EXPECT_EQ(read.ReadBuffer(Cache::kLines, bytes), 86u) << "two lines' worth";

  // A record read keeps what simplifying would clear, and that is not compared.
  PNTSYMBOL_INFOstruct overprinted{.symID = 8, .ovprnt = 1};
  // Reading replaces the table of that kind: symbols 6 and 7 are gone, and the record read now has
  // index 0.
  EXPECT_EQ(read.ReadBuffer(Cache::kPoints, ToBytes(overprinted)), 52u);
  EXPECT_EQ(read.AddPntInf({.symID = 8}), 0);
  EXPECT_EQ(read.GetPntInf(0).ovprnt, 1);

  read.Clear();
  EXPECT_EQ(read.CalcBufferSize(Cache::kPoints) + read.CalcBufferSize(Cache::kLines), 0u);
  EXPECT_THROW(read.GetPntInf(0), std::invalid_argument);
  EXPECT_THROW(written.GetPntInf(-1), std::invalid_argument);
  EXPECT_THROW(written.GetPntInf(2), std::invalid_argument);
}

TEST(VectorCache, KeepsOneFeatureForEachIdInTheirOrder) {
  CQelMapLayerVectorCache vectors = Vectors();
  for (const ObjectId id : {12, 10, 11}) AddBox(vectors, id, {0, 0, 1, 1}, "old");
  AddBox(vectors, 10, {5, 5, 6, 6}, "new");
  // The first removal drops a held feature. The second names an ID that is in range but not held,
  // and changes nothing.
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

  // IDs are whole, beyond their low 32 bits too.
  constexpr ObjectId kHigh = (ObjectId{1} << 32) + 10;
  // The low 32 bits of this ID equal 10, so a cache that cut IDs short would confuse it with
  // feature 10. Initializing again with a wider range keeps the features already held.
  vectors.Initialize(1, kHigh);
  AddBox(vectors, kHigh, {0, 0, 1, 1}, "high");
  EXPECT_EQ(vectors.TextOf(*vectors.Get(10)), "new");
  EXPECT_EQ(vectors.TextOf(*vectors.Get(kHigh)), "high");
}

TEST(VectorCache, ACacheTakesOnlyItsRange) {
  CQelMapLayerVectorCache vectors;
  EXPECT_FALSE(vectors.AddOrUpdate(CQelCachedPoint(3, 0, {1, 1}))) << "before it has one";
  EXPECT_TRUE(vectors.all().empty());
  vectors.Initialize(1, 20);
  for (const ObjectId id : {3, 10, 12, 20}) AddBox(vectors, id, {0, 0, 1, 1});
  // Narrowing the range drops features 3 and 20. The reversed bounds that follow leave 10 to 12 in
  // force, and do not empty the cache.
  vectors.Initialize(10, 12);
  vectors.Initialize(12, 10);
  EXPECT_EQ(vectors.all().size(), 2u);
  EXPECT_EQ(vectors.Get(3), nullptr);

  EXPECT_FALSE(vectors.AddOrUpdate(13, 0, CPoints({1, 1}), {1, 1, 1, 1}, {}));
  EXPECT_FALSE(vectors.AddOrUpdate(CQelCachedPoint(9, 0, {1, 1})));
  EXPECT_TRUE(vectors.AddOrUpdate(CQelCachedPoint(11, 0, {1, 1})));
  EXPECT_EQ(vectors.Get(13), nullptr);
  EXPECT_EQ(vectors.all().size(), 3u);

  vectors.Clear();
  EXPECT_TRUE(vectors.all().empty());
  EXPECT_FALSE(vectors.AddOrUpdate(CQelCachedPoint(11, 0, {1, 1}))) << "nor any range";
}

TEST(VectorCache, FeaturesBuiltByTheirCallersAreStoredAsTheyLook) {
  CPolyLine polyline;
  polyline.xyz = {{0, 0, 5}, {1, 1, 5}, {2, 2, 5}};
  polyline.ne = {2, 1};
  CMultiPolygon polygons;
  polygons.polygons = {CAnyPolygon(CPolygon(D_RECT{0, 0, 1, 1})), CAnyPolygon(CPolygon(D_RECT{2, 2, 3, 3}))};
  CQelCachedLine labelled(3, 4, CVarLine({{0, 0}, {4, 0}}));
  labelled.SetLabel("DN100");
  // The bounds are set by hand, and the cache stores them as given.
  labelled.rect = {0, 0, 4, 0};

  CQelMapLayerVectorCache vectors = Vectors();
  vectors.AddOrUpdate(CQelCachedPoint(1, 0, {2, 3}));
  vectors.AddOrUpdate(CQelCachedLine(2, 0, polyline));
  vectors.AddOrUpdate(labelled);
  vectors.AddOrUpdate(CQelCachedLine(4, 0, CAnyLine(LineKind::kCircle, {0, 0, 1})));
  vectors.AddOrUpdate(CQelCachedReg(5, 1, polygons));
  vectors.AddOrUpdate(CQelCachedAnn(6, 2, {7, 8}, "阀门"));
  // Copies the run lengths into a vector because std::span has no equality operator.
  const auto runs = [&](ObjectId id) {
    const std::span<const int32_t> of_vector = vectors.RunsOf(*vectors.Get(id));
    return std::vector(of_vector.begin(), of_vector.end());
  };

  EXPECT_EQ(vectors.BoundsOf(*vectors.Get(1)), (D_RECT{2, 3, 2, 3}));
  EXPECT_EQ(runs(2), (std::vector{2, 1}));
  EXPECT_EQ(vectors.PointsOf(*vectors.Get(2))[2], (D_DOT{2, 2}));
  EXPECT_EQ(vectors.TextOf(*vectors.Get(3)), "DN100");
  EXPECT_EQ(vectors.BoundsOf(*vectors.Get(3)), (D_RECT{0, 0, 4, 0}));
  EXPECT_EQ(runs(4).size(), 1u);
  EXPECT_GT(runs(4)[0], 8) << "a curve in short pieces";
  // Each box gives a run of its own, with five points for four corners, as in a ring that ends
  // where it began.
  EXPECT_EQ(runs(5), (std::vector{5, 5}));
  EXPECT_EQ(vectors.Get(5)->symbol, 1);
  EXPECT_EQ(vectors.TextOf(*vectors.Get(6)), "阀门");
  EXPECT_EQ(vectors.PointsOf(*vectors.Get(6))[0], (D_DOT{7, 8}));

  labelled.SetLabel("");
  EXPECT_EQ(labelled.label, "");
  const CQelCachedPoint point(1, 0, {2, 3});
  // Edges count as part of the rectangle, so a point on a corner meets it.
  EXPECT_TRUE(point.IsRectIntersect({2, 3, 4, 4})) << "touching";
  EXPECT_TRUE(point.IsRectIntersect({0, 0, 2, 3}));
  EXPECT_FALSE(point.IsRectIntersect({2.1, 0, 4, 4}));
  EXPECT_FALSE(point.IsRectIntersect({0, 3.1, 4, 4}));
}

TEST(VectorCache, LinesOfOneSymbolWhosePointsFollowEachOtherFormAStretch) {
  CQelMapLayerVectorCache vectors = Vectors();
  const auto add_line = [&](ObjectId id, int32_t symbol) {
    const D_DOT start{static_cast<double>(id), 0};
    vectors.AddOrUpdate(id, symbol, CAnyLine({start, {start.x, 1}}), {start.x, 0, start.x, 1}, {});
  };
  using Stretch = std::pair<uint32_t, uint32_t>;
  const auto stretches = [&] {
    std::vector<Stretch> found;
    for (const CQelLineStretch& stretch : vectors.line_stretches()) {
      // Each line here has two points. A stretch is a view of the shared point storage that begins
      // at its first line's points, not a copy.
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
    // The factor 1.0 makes the value a double before 100 is taken away; in the generator's
    // unsigned type, small values would wrap around. Braces evaluate their items left to right, so
    // the sequence of boxes is the same on each run.
    const D_DOT corner{1.0 * (random() % reach) - 100, 1.0 * (random() % reach) - 100};
    return D_RECT{corner.x, corner.y, corner.x + random() % size, corner.y + random() % size};
  };
  CQelMapLayerVectorCache vectors = Vectors();
  // Every 500th feature may be up to 899 wide, so that a few span much of the extent among many
  // small ones.
  for (ObjectId id = 1; id <= 2000; ++id) AddBox(vectors, id, box(1000, id % 500 == 0 ? 900 : 20));
  CQelMapLayerGridIndex grid;
  ASSERT_TRUE(grid.Build(vectors));

  for (int i = 0; i < 200; ++i) {
    // Corners reach far past the features' extent, so some queries lie partly or wholly outside
    // it. Every other query is grown by 60.
    const D_RECT query = box(2500, 200).Grown(i % 2 * 60);
    std::vector<uint32_t> meeting;
    for (uint32_t position = 0; position < 2000; ++position) {
      if (query.Intersects(vectors.bounds()[position])) meeting.push_back(position);
    }
    const std::vector<uint32_t> found = grid.Select(query);
    // The grid may return features that only come near the query, but must not miss one that meets
    // it. Order is checked first because std::ranges::includes needs sorted input.
    ASSERT_TRUE(std::ranges::is_sorted(found) && std::ranges::includes(found, meeting)) << i;
    ASSERT_LE(found.size(), meeting.size() + 60) << i;
  }
}

TEST(GridIndex, IsNotBuiltForAnExtentWithoutWidth) {
  CQelMapLayerVectorCache vectors = Vectors();
  CQelMapLayerGridIndex grid;
  EXPECT_FALSE(grid.Build(vectors));
  AddBox(vectors, 1, {5, 0, 5, 90});
  EXPECT_FALSE(grid.Build(vectors));
  EXPECT_FALSE(grid.IsValid());
}

TEST(GridIndex, TakesFeaturesAddedOnceItIsBuilt) {
  CQelMapLayerVectorCache vectors = Vectors();
  for (const ObjectId id : {1, 2, 3}) AddBox(vectors, id, {10.0 * id, 0, 10.0 * id + 5, 5});
  CQelMapLayerGridIndex grid;
  ASSERT_TRUE(grid.Build(vectors));

  AddBox(vectors, 4, {0, 0, 1, 1});
  // The grid takes bounds from the call but finds the position by ID in the cache. Feature 4
  // therefore has to be in the cache first, and ID 9, which is not, is ignored.
  grid.Add(4, {0, 0, 1, 1});
  grid.Add(1, {30, 0, 35, 5});
  grid.Add(9, {0, 0, 1, 1});
  EXPECT_THAT(grid.Select({0, 0, 1, 1}), testing::ElementsAre(3));
  EXPECT_THAT(grid.Select({31, 1, 32, 2}), testing::ElementsAre(0, 2)) << "the first moved";
  EXPECT_FALSE(grid.AllMeet({0, 0, 35, 5})) << "a feature outside the extent it was built over";

  std::vector<const CQelVectorEntry*> out;
  EXPECT_TRUE(grid.Select({31, 1, 32, 2}, out));
  // This form gives one slot for each feature, null where it was not selected. The pointers lead
  // into the cache, which therefore has to outlive the grid's use.
  EXPECT_THAT(out, testing::ElementsAre(&vectors.all()[0], nullptr, &vectors.all()[2], nullptr));

  grid.Clear();
  EXPECT_FALSE(grid.IsValid());
  grid.Select({31, 1, 32, 2}, out);
  EXPECT_THAT(out, testing::IsEmpty());
}

TEST(GridIndex, AllFeaturesMeetOnlyAQueryOverTheirExtentWhenEachHoldsAPoint) {
  CQelMapLayerVectorCache vectors = Vectors();
  AddBox(vectors, 1, {0, 0, 10, 10});
  AddBox(vectors, 2, {20, 5, 30, 40});
  CQelMapLayerGridIndex grid;
  ASSERT_TRUE(grid.Build(vectors));
  EXPECT_TRUE(grid.AllMeet({0, 0, 30, 40}));
  // Feature 2 still meets this query, but the answer is true only when the query covers the whole
  // extent, which reaches 40.
  EXPECT_FALSE(grid.AllMeet({0, 0, 30, 39}));

  vectors.AddOrUpdate(3, 0, CPoints(), D_RECT::Nothing(), {});
  ASSERT_TRUE(grid.Build(vectors));
  // A feature without points meets no query, so even one far larger than the extent does not meet
  // them all.
  EXPECT_FALSE(grid.AllMeet({-100, -100, 100, 100}));
}

TEST(PackedIdMap, ValuesOfAnyWidthLeaveTheirNeighboursAlone) {
  // These need 0, 1, 3, 8 and 17 bits for a value.
  for (const uint32_t largest : {0u, 1u, 4u, 254u, 70'000u}) {
    const auto value_of = [&](ObjectId id) { return id % 3 == 0 ? largest : id * 31 % (largest + 1); };
    PackedIdMap map({1000, 1020}, largest);
    // Filling with the largest value first means that the second pass has to clear old bits as
    // well as set new ones. With a largest value of 4, ID 1000 goes from 4 to 0. IDs 999 and 1021
    // are out of range, so setting them must do nothing.
    for (ObjectId id = 999; id <= 1021; ++id) map.Set(id, largest);
    for (ObjectId id = 1020; id >= 1000; --id) map.Set(id, value_of(id));

    for (ObjectId id = 1000; id <= 1020; ++id) EXPECT_EQ(map.Get(id), value_of(id)) << largest;
    EXPECT_EQ(map.Get(999) + map.Get(1021), 0u);
  }
}

TEST(PackedIdMap, AThemeGradesAListOfIdsAtOnce) {
  const std::vector<ObjectId> ids = {1005, 1000, 1007, 1003};
  const IdRange range = CalcIDRange(ids);
  EXPECT_EQ(range.smallest, 1000);
  EXPECT_EQ(range.largest, 1007);
  EXPECT_EQ(CalcIDRange({}).size(), 0);

  CQelMapLayerThemeCacheItem theme;
  theme.InitGradeMap(4, range);
  // Grades 1005 and 1000, the first two of the unsorted list.
  theme.SetThemeGradeIDs(std::span(ids).first(2), 3);
  theme.SetGradeMapValue(1003, 1);
  // Lies just past the range and is ignored. ID 1007 is in range but never graded, and reads 0
  // like those outside.
  theme.SetGradeMapValue(1008, 2);
  std::vector<uint32_t> values;
  for (ObjectId id = 999; id <= 1008; ++id) values.push_back(theme.GetGradeMapValue(id));
  EXPECT_THAT(values, testing::ElementsAre(0, 3, 0, 0, 1, 0, 3, 0, 0, 0));
  theme.FreeGradeMap();
  EXPECT_EQ(theme.GetGradeMapValue(1000), 0u);
}

TEST(Transformation, OnlyDriverCoordinatesCarryTheOffset) {
  CQelTranformation transformation;
  // 50 by 25 logical units fill 100 by 50 pixels, a scale of 2 both ways.
  transformation.SetParam({100, 200, 150, 225}, {0, 0, 100, 50});

  // The distance from the origin is 10, so 20 pixels each way; the driver offset of -2 and 0.5
  // makes that 18 and 20.5. The way back does not take the offset off: 20 gives 110 again, where a
  // true inverse would want 18. Window coordinates have no offset but count y from the bottom, 50
  // - 20 = 30.
  EXPECT_EQ(transformation.LpToDp({110, 210}), (D_DOT{18, 20.5}));
  EXPECT_EQ(transformation.DpToLp({20, 20}), (D_DOT{110, 210}));
  EXPECT_EQ(transformation.LpToWp({110, 210}), (D_DOT{20, 30}));
  EXPECT_EQ(transformation.WpToLp({20, 30}), (D_DOT{110, 210}));
  // Whole pixels carry no offset. They come from adding 0.5 and cutting toward zero: -3.7 becomes
  // -3.2 and then -3, and 20.6 becomes 21.1 and then 21.
  EXPECT_EQ(transformation.LpToDpPoint({98.15, 210.3}), (POINT{-3, 21}));
  EXPECT_EQ(transformation.LpToWpPoint({110.3, 210.3}), (POINT{21, 29}));
  EXPECT_EQ(transformation.DpPointToLp(POINT{20, 20}), (D_DOT{110, 210}));
  EXPECT_EQ(transformation.WpPointToLp(POINT{20, 30}), (D_DOT{110, 210}));
  // Beyond whole pixels, the nearest.
  EXPECT_EQ(transformation.LpToDpPoint({1e300, -1e300}), (POINT{INT32_MAX, INT32_MIN}));
  EXPECT_EQ(transformation.LpToWpPoint({-1e300, -1e300}), (POINT{INT32_MIN, INT32_MAX}));
}

TEST(Transformation, ConvertsAsManyPointsAsBothArraysHold) {
  CQelTranformation transformation;
  transformation.SetParam({100, 200}, 2, 2, 50);
  std::vector<D_DOT> points = {{110, 210}, {100, 200}};
  transformation.LpToDp(points);
  EXPECT_THAT(points, testing::ElementsAre(D_DOT{18, 20.5}, D_DOT{-2, 0.5}));
  // Going back leaves the offset in, as -1 and 0.25 logical units: the first point returns as 109
  // and 210.25. The two window conversions undo each other and add no further shift.
  transformation.DpToLp(points);
  transformation.LpToWp(points);
  EXPECT_THAT(points, testing::ElementsAre(D_DOT{18, 29.5}, D_DOT{-2, 49.5})) << "the driver's offset stays";
  transformation.WpToLp(points);
  EXPECT_THAT(points, testing::ElementsAre(D_DOT{109, 210.25}, D_DOT{99, 200.25}));

  std::vector<POINT> pixels(1);
  // Two points go in but there is room for one pixel, so the second point is not converted.
  transformation.LpToDpPoint(std::vector<D_DOT>{{110, 210}, {120, 220}}, pixels);
  EXPECT_THAT(pixels, testing::ElementsAre(POINT{20, 20}));
  transformation.LpToWpPoint(std::vector<D_DOT>{{110, 210}}, pixels);
  EXPECT_THAT(pixels, testing::ElementsAre(POINT{20, 30}));

  std::vector<D_DOT> back(2);
  transformation.DpPointToLp(std::vector<POINT>{{20, 20}, {0, 0}}, back);
  EXPECT_THAT(back, testing::ElementsAre(D_DOT{110, 210}, D_DOT{100, 200}));
  // One pixel goes in, so only the first result is checked.
  transformation.WpPointToLp(std::vector<POINT>{{20, 30}}, back);
  EXPECT_EQ(back[0], (D_DOT{110, 210}));
}

}  // namespace
}  // namespace lumbra
