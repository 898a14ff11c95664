/*
 * Checks the bounds, conversion, storage, distance, clipping and projection of geometry. The tests
 * share no state, just a few helpers that build small shapes whose results can be worked out by
 * hand. Storage is checked by comparing the bytes of the exact form, and computed curves and
 * projected bounds by a matcher with a tolerance.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "platform/geometry/annotation.h"
#include "platform/geometry/region.h"
#include "platform/geometry/shape_codec.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

using namespace std::string_literals;
using std::numbers::pi;

// Each rectangle, grown by 0.01, must contain the other. One direction alone would also accept a
// rectangle that is far too small.
MATCHER_P(IsNearRect, expected, "") {
  *result_listener << arg.xmin << " " << arg.ymin << " " << arg.xmax << " " << arg.ymax;
  return expected.Grown(0.01).Contains(arg) && arg.Grown(0.01).Contains(expected);
}

CAnyLine Line(std::vector<D_DOT> points) { return CAnyLine(std::move(points)); }

// Adding a second ring inside the first makes a hole from 4 to 6.
CPolygon SquareWithHole() {
  CPolygon polygon(D_RECT{0, 0, 10, 10});
  polygon.Add(CPolygon(D_RECT{4, 4, 6, 6}).xy);
  return polygon;
}

// Stands in for an equality test on geometries: the same bytes mean the same content.
std::string Exact(const CGeomBase& geometry) {
  Writer writer;
  WriteExact(geometry, writer);
  return writer.bytes();
}

TEST(GeometryTest, CurvesTakeTheRoomThatTheirValuesSay) {
  const std::pair<CAnyLine, D_RECT> kCases[] = {
      {{LineKind::kCircle, {1, 1, 2}}, {-1, -1, 3, 3}},
      {{LineKind::kThreePointCircle, {1, 0, 0, 1, -1, 0}}, {-1, -1, 1, 1}},
      {{LineKind::kEllipse, {0, 0, 3, 1, pi / 2}}, {-1, -3, 1, 3}},
      {{LineKind::kArc, {0, 0, 1, 1.5 * pi, 0.5 * pi}}, {0, -1, 1, 1}},
      {{LineKind::kThreePointArc, {-1, 0, 0, 1, 1, 0}}, {-1, 0, 1, 1}},
      {{LineKind::kThreePointArc, {0, 0, 1, 1, 2, 2}}, {0, 0, 2, 2}},
      {{LineKind::kCornerRectangle, {0, 0, 0, 2, pi / 4}}, {-1, 0, 1, 2}},
      {{LineKind::kCentredRectangle, {0, 0, 2, 4}}, {-2, -1, 2, 1}},
      {{LineKind::kSpline, {0, 0, 1, 1, 2, 1, 3, 0}}, {0, 0, 3, 1.125}},
      {{LineKind::kBezier, {0, 0, 1, 1, 2, 1, 3, 0}}, {0, 0, 3, 0.75}},
  };
  for (const auto& [curve, bounds] : kCases) EXPECT_THAT(curve.CalRect(), IsNearRect(bounds)) << int(curve.kind);
  // One value that is not a number makes the whole curve empty.
  EXPECT_TRUE(CAnyLine(LineKind::kArc, {0, 0, 1, 0, NAN}).IsEmpty());

  // The Chinese character is 2 wide and the letter half of that, so the text is 3 long. Turned by
  // 90 degrees it runs up to y = 3 and its height of 2 points to the left.
  const CAnnDat upright{.text = "管A", .style = {.height = 2, .width = 2, .angle = 90}};
  EXPECT_THAT(upright.CalRect({0, 0}), IsNearRect(D_RECT{-2, 0, 0, 3}));
}

TEST(GeometryTest, FormsConvertWithinTheirFamily) {
  CPolyLine runs;
  runs.xyz = {{0, 0, 1}, {1, 0, 2}, {5, 5, 0}, {6, 6, 0}};
  // Counts the points of each part: the four points form two lines of two.
  runs.ne = {2, 2};

  CMultiLine lines;
  CPolyLine back;
  ASSERT_TRUE(lines.Assign(runs) && back.Assign(lines));
  EXPECT_EQ(back.xyz, runs.xyz);
  // A single line cannot hold two, and a polygon is not made from lines. Below, a count of 5 does
  // not fit the 4 points given.
  EXPECT_FALSE(CAnyLine().Assign(lines) || CPolygon().Assign(lines));
  EXPECT_FALSE(CPolygon().Set(std::vector<D_DOT>(4), std::vector{5}));
}

TEST(GeometryTest, ShapesSurviveStorageAndShortBytesFail) {
  CAnyLine with_heights = Line({{0, 0}, {1, 2}});
  with_heights.line.z = {3, 4};
  CMultiPolygon regions;
  regions.Assign(SquareWithHole());
  CAnyPolygon half_disc;
  // The ring is closed by a straight line and an arc, and the count of 2 below refers to these
  // pieces and not to points.
  half_disc.lines = {Line({{-1, 0}, {1, 0}}), CAnyLine(LineKind::kArc, {0, 0, 1, 0, pi})};
  half_disc.ne = {2};

  const std::pair<Shape, bool> kCases[] = {{Shape(CPoints({1, 2})), false},
                                           {Shape(with_heights), false},
                                           {Shape(SquareWithHole()), false},
                                           {Shape(regions), false},
                                           {Shape(half_disc), true}};
  Shape read;
  for (const auto& [shape, needs_exact_form] : kCases) {
    Writer wkb;
    WriteWkb(shape.get(), wkb);
    const std::string exact = Exact(shape.get());
    EXPECT_EQ(NeedsExactForm(shape.get()), needs_exact_form);

    ASSERT_TRUE(ReadWkb(wkb.bytes(), &read));
    EXPECT_EQ(read.get().CalRect(), shape.get().CalRect());
    // WKB is expected to lose something exactly where NeedsExactForm says so, which here is the
    // arc. The bounds must survive in either case.
    EXPECT_EQ(Exact(read.get()) == exact, !needs_exact_form);
    ASSERT_TRUE(ReadExact(exact, &read));
    EXPECT_EQ(Exact(read.get()), exact);

    // Any shortened WKB must fail, from no bytes at all to one byte short.
    for (size_t size = 0; size < wkb.bytes().size(); ++size) EXPECT_FALSE(ReadWkb(wkb.bytes().substr(0, size), &read));
    EXPECT_FALSE(ReadExact(exact.substr(0, exact.size() - 1), &read));
  }

  // Announces 4294967295 points and brings none, so the count has to be checked against the bytes
  // that follow.
  EXPECT_FALSE(ReadWkb("\1\2\0\0\0\xFF\xFF\xFF\xFF"s, &read));
  // A big-endian point with the values 1 and 2. The s suffix keeps the zero bytes, at which a
  // plain literal would end.
  ASSERT_TRUE(ReadWkb("\0\0\0\0\1\x3F\xF0\0\0\0\0\0\0\x40\0\0\0\0\0\0\0"s, &read));
  EXPECT_EQ(read.get().CalRect(), D_RECT::Around({1, 2}));
}

TEST(GeometryTest, SymbolRecordsHaveTheirStoredSizes) {
  EXPECT_EQ(ToBytes(PNTSYMBOL_INFOstruct{}).size(), 52u);
  EXPECT_EQ(ToBytes(LINSTYLE_INFOstruct{}).size(), 43u);
  EXPECT_EQ(ToBytes(PATTERN_INFOstruct{}).size(), 38u);
  // Pins the place of the colour at byte 26 of 48, with the other bytes zero.
  EXPECT_EQ(ToBytes(ANN_STR_INFO{.color = 1}), std::string(26, '\0') + '\1' + std::string(21, '\0'));
}

TEST(GeometryTest, ProximityMindsTheShapeAndNotItsBounds) {
  const CAnyLine diagonal = Line({{0, 0}, {10, 10}});
  // From x = 7 the line is above y = 3, so it misses a rectangle that its bounds cover. The next
  // rectangle touches it at the corner (5, 5), which counts.
  EXPECT_FALSE(Intersects(diagonal, {7, 0, 10, 3}));
  EXPECT_TRUE(Intersects(diagonal, {5, 0, 10, 5}));
  EXPECT_FALSE(Intersects(diagonal, {6, 6, 4, 4}));
  EXPECT_TRUE(Intersects(SquareWithHole(), {1, 1, 2, 2}));
  // The rectangle lies wholly within the hole. From the hole's centre the nearest edge is 1 away,
  // so the hole counts as outside for distances too.
  EXPECT_FALSE(Intersects(SquareWithHole(), {4.5, 4.5, 5, 5}));
  EXPECT_EQ(Distance(SquareWithHole(), {5, 5}), 1);
  EXPECT_EQ(Distance(diagonal, {13, 14}), 5);
}

TEST(GeometryTest, ARegionCutsLinesAndPolygons) {
  const Region region(SquareWithHole());
  // A point on the edge belongs to the region, but one in the hole does not.
  EXPECT_TRUE(region.Contains(CPoints({0, 5})));
  EXPECT_FALSE(region.Intersects(CPoints({5, 5})));

  CMultiLine inside, outside;
  // Inside are the pieces from 0 to 4 and 6 to 10; outside are -5 to 0, the hole from 4 to 6, and
  // 10 to 15.
  ASSERT_TRUE(region.Clip(Line({{-5, 5}, {15, 5}}), &inside, &outside));
  EXPECT_EQ(inside.lines.size(), 2u);
  EXPECT_EQ(outside.lines.size(), 3u);
  EXPECT_EQ(inside.CalRect(), (D_RECT{0, 5, 10, 5}));
  // A curve that lies wholly inside is passed on as it is and not broken up into points.
  ASSERT_TRUE(region.Clip(CAnyLine(LineKind::kCircle, {2, 2, 1}), &inside));
  EXPECT_EQ(inside.lines.at(0).kind, LineKind::kCircle);

  CMultiPolygon cut;
  // The outline crosses itself at (10, 1), on the region's edge, and must still be clipped.
  const D_DOT kBowTie[] = {{8, 0}, {12, 2}, {12, 0}, {8, 2}};
  ASSERT_TRUE(region.Clip(CPolygon(kBowTie), &cut));
  EXPECT_EQ(cut.CalRect(), (D_RECT{8, 0, 10, 2}));
}

TEST(GeometryTest, ProjectsEastFirstAndOnlyBetweenDefinedSystems) {
  const MAP_SRSstruct gauss = *MAP_SRSstruct::From("EPSG:4547");
  EXPECT_EQ(MAP_SRSstruct::From(gauss.Wkt())->EpsgCode(), 4547);
  EXPECT_FALSE(MAP_SRSstruct::From("+proj=nonsense"));

  CoordinateTransformer transformer;
  transformer.SetTarget(gauss);
  // With a target but no source there is nothing to convert between.
  EXPECT_FALSE(transformer.IsActive());

  transformer.SetSource(*MAP_SRSstruct::From("EPSG:4490"));
  // Longitude comes first, whatever order the system itself defines. 114 is the central meridian
  // of EPSG:4547, so x must equal the false easting of 500000.
  D_DOT point{114, 30};
  transformer.Project({&point, 1});
  EXPECT_NEAR(point.x, 500000, 0.001);
  EXPECT_NEAR(point.y, 3320113.398, 0.001);
  EXPECT_THAT(transformer.Unproject(D_RECT::Around(point, 10)), IsNearRect(D_RECT::Around({114, 30})));
}

}  // namespace
}  // namespace lumbra
