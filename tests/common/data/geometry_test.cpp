#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "common/data/geometry/geom.h"
#include "common/data/geometry/transforms.h"

namespace lumbra {
namespace {

using std::numbers::pi;

constexpr D_DOT kOrigin;

TEST(Arc, LeavesOutItsFarEndAndRefusesWhatIsNoArc) {
  const struct {
    double step, start, end;
    size_t points;
  } cases[] = {{pi / 180, 0, pi / 2, 90}, {1, 1, 0.5, 5},       {1, 0, 0.5, 0}, {0, 0, 1, 0},
               {1e-30, 0, 1, 0},          {1, 0, -HUGE_VAL, 0}, {1, NAN, 1, 0}, {1, 1e300, 0, 0}};
  for (const auto& c : cases) {
    CPolygon ring;
    EXPECT_EQ(ArcToPolygon(c.step, &kOrigin, 1, c.start, c.end, false, &ring), c.points > 0);
    EXPECT_EQ(ring.xy.size(), c.points);
  }

  CPolygon ring;
  ASSERT_TRUE(ArcToPolygon(pi / 4, &kOrigin, 2, 0, pi, true, &ring));
  EXPECT_NEAR(ring.xy[0].x, -2, 1e-12);
  EXPECT_NEAR(ring.xy[2].y, 2, 1e-12);
}

TEST(Geom, HoldsEachShapeAsPolygonLineAndRectangle) {
  CQelGeom geom;
  CPolygon polygon;
  CVarLine line;
  D_RECT rect;
  const auto read = [&] { return geom.GetPolygon(&polygon) && geom.GetLine(&line) && geom.GetRect(&rect); };

  ASSERT_TRUE(geom.SetCircle(&kOrigin, 2) && read());
  EXPECT_EQ(line.xy.size(), 360);
  EXPECT_EQ(polygon.xy.back(), (D_DOT{2, 0}));

  CPolygon holed(D_RECT{0, 0, 9, 9});
  holed.Add(CPolygon(D_RECT{1, 1, 2, 2}).xy);
  ASSERT_TRUE(geom.SetPolygon(&holed) && read());
  EXPECT_EQ(std::pair(polygon.xy.size(), line.xy.size()), std::pair(size_t{10}, size_t{5}));

  CVarLine open({{0, 0}, {4, 0}, {4, 3}});
  open.z = {1, 2, 3};
  const CVarLine no_line;
  const CPolygon no_polygon;
  ASSERT_TRUE(geom.SetLine(&open));
  EXPECT_FALSE(geom.SetLine(&no_line) || geom.SetPolygon(&no_polygon) || geom.SetRect(nullptr));
  ASSERT_TRUE(read());
  EXPECT_EQ(geom.GetKind(), CQelGeom::kLine);
  EXPECT_TRUE(line.xy == open.xy && line.z.empty());
  EXPECT_EQ(polygon.xy.size(), 4);
  EXPECT_EQ(rect, (D_RECT{0, 0, 4, 3}));
}

TEST(Transform, StepsComposeInTheirOrder) {
  CTRAN_PAR par{
      .steps = {CTRAN_PAR::kTranslate, CTRAN_PAR::kRotate, CTRAN_PAR::kScale}, .dx = 1, .ry = 3, .ang = pi / 2};
  CPoints points;
  points.xyz = {{0, 0, 7}};
  ASSERT_TRUE(CSTransformGeom(&points, &par));
  EXPECT_NEAR(points.xyz[0].x, 0, 1e-12);
  EXPECT_NEAR(points.xyz[0].y, 3, 1e-12);
  EXPECT_EQ(points.xyz[0].z, 7);

  par.steps = {CTRAN_PAR::kRotate, CTRAN_PAR::kTranslate};
  CMultiPolygon regions;
  regions.polygons = {CAnyPolygon(), CAnyPolygon(CPolygon(D_RECT{0, 0, 1, 2}))};
  EXPECT_FALSE(CSTransformGeom(&regions, &par)) << "one part is empty";
  EXPECT_NEAR(regions.CalRect().xmin, -1, 1e-12);

  par.steps = {};
  EXPECT_FALSE(CSTransformGeom(&points, &par));
}

TEST(Transform, CurvesStayExact) {
  const CTRAN_PAR twice{.steps = {CTRAN_PAR::kScale}, .rx = 2, .ry = 2};
  const CTRAN_PAR uneven{.steps = {CTRAN_PAR::kScale}, .rx = 2, .ry = 3};
  const CTRAN_PAR half_turn{.steps = {CTRAN_PAR::kRotate}, .ang = pi};
  using enum LineKind;
  const std::tuple<CAnyLine, CTRAN_PAR, CAnyLine> cases[] = {
      {{kCircle, {10, 10, 1}}, twice, {kCircle, {20, 20, 2}}},
      {{kCircle, {10, 10, 1}}, uneven, {kEllipse, {10, 10, 2, 3, 0}}},
      {{kEllipse, {1, 1, 2, 3, 1}}, twice, {kEllipse, {2, 2, 4, 6, 1}}},
      {{kEllipse, {1, 1, 2, 3, 1}}, uneven, {kEllipse, {1, 1, 2, 3, 1}}},
      {{kArc, {1, 1, 2, 0, 1}}, half_turn, {kArc, {-1, -1, 2, pi, pi + 1}}},
      {{kThreePointArc, {1, 1, 2, 2, 3, 1, 9}}, uneven, {kThreePointArc, {2, 3, 4, 6, 6, 3, 9}}},
      {{kCornerRectangle, {1, 1, 2, 2, 1}}, uneven, {kCornerRectangle, {1, 1, 2, 2, 1}}},
      {{kCentredRectangle, {1, 1, 5, 7, 0}}, uneven, {kCentredRectangle, {2, 3, 15, 14, 0}}},
      {{kBezier, {1, 2, 3, 4, 5, 6, 7, 8}}, twice, {kBezier, {2, 4, 6, 8, 10, 12, 14, 16}}},
  };

  for (auto [curve, par, expected] : cases) {
    ASSERT_TRUE(CSTransformGeom(&curve, &par));
    EXPECT_EQ(curve.kind, expected.kind);
    EXPECT_THAT(curve.p, testing::Pointwise(testing::DoubleNear(1e-12), expected.p));
  }
}

TEST(Transform, SymbolsGrowAndTurnInDegrees) {
  const CTRAN_PAR par{.steps = {CTRAN_PAR::kRotate, CTRAN_PAR::kScale}, .rx = 3, .ry = 4, .ang = pi / 2};
  PNTSYMBOL_INFOstruct point{.height = 1, .angle = 10, .outpenw2 = 2};
  LINSTYLE_INFOstruct line{.outpenw0 = 2, .yscale = 4};
  PATTERN_INFOstruct region{.patwid = 2};
  ANN_STR_INFO text{.height = 2, .offset_y = 4};
  ASSERT_TRUE(CSTransformPntInfo(&point, &par) && CSTransformLinInfo(&line, &par));
  ASSERT_TRUE(CSTransformRegInfo(&region, &par) && CSTransformAnnInfo(&text, &par));

  EXPECT_EQ(point, (PNTSYMBOL_INFOstruct{.height = 5, .angle = 100, .outpenw2 = 10}));
  EXPECT_EQ(line, (LINSTYLE_INFOstruct{.outpenw0 = 7, .yscale = 14}));
  EXPECT_EQ(region, (PATTERN_INFOstruct{.patwid = 7, .ang = 90}));
  EXPECT_EQ(text, (ANN_STR_INFO{.height = 7, .angle = 90, .offset_y = 14}));
}

}  // namespace
}  // namespace lumbra
