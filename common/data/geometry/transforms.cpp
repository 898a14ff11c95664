/*
 * Moves, rotates and scales geometries and the drawing records that go with them, by the steps
 * listed in a CTRAN_PAR and in their order. CSTransformGeom picks the function for a geometry's
 * type, and compound geometries send their parts back through it. The steps reach coordinates
 * through Apply, which works about the origin. Curves given by parameters need more, since their
 * lengths and angles must change along with their points, while drawing records have only sizes
 * and angles to change.
 */
#include "common/data/geometry/transforms.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "common/utility/value_types.h"

namespace lumbra {
namespace {

using Step = CTRAN_PAR::Step;

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

bool CanTransform(const void* object, const CTRAN_PAR* par) { return object && par && par->HasSteps(); }

// Rotation and scaling keep the origin fixed, so the order of steps matters. The point (1, 0),
// moved by (1, 0) and then turned a quarter, ends at (0, 2); turned first, it ends at (1, 1).
void Apply(Step step, const CTRAN_PAR& par, double& x, double& y) {
  if (step == CTRAN_PAR::kTranslate) CSMoveDot(x, y, par.dx, par.dy);
  if (step == CTRAN_PAR::kRotate) CSRotateDot(x, y, 0, 0, par.ang);
  if (step == CTRAN_PAR::kScale) CSScaleDot(x, y, 0, 0, par.rx, par.ry);
}

template <class Dot>
bool TransformDots(std::vector<Dot>& dots, const CTRAN_PAR& par) {
  for (const Step step : par.steps) {
    for (Dot& dot : dots) Apply(step, par, dot.x, dot.y);
  }
  return !dots.empty();
}

template <class Part>
bool TransformParts(std::vector<Part>& parts, const CTRAN_PAR& par) {
  bool all = !parts.empty();
  // The call stands before the test of the earlier results, so one part that fails does not keep
  // the rest from being transformed.
  for (Part& part : parts) all = CSTransformGeom(&part, &par) && all;
  return all;
}

/// How many points a curve's values start with.
int PointCount(LineKind kind) {
  switch (kind) {
    case LineKind::kCircle:
    case LineKind::kEllipse:
    case LineKind::kArc:
    case LineKind::kCentredRectangle:
      return 1;
    case LineKind::kCornerRectangle:
      return 2;
    case LineKind::kThreePointCircle:
    case LineKind::kThreePointArc:
      return 3;
    case LineKind::kSpline:
    case LineKind::kBezier:
      return 4;
    default:
      return 0;
  }
}

// An arc has two angles, p[3] and p[4], and the other kinds listed here have just p[4]. Curves
// given wholly by points turn with their points, and a circle has no angle.
void TurnAngles(CAnyLine& curve, double radians) {
  switch (curve.kind) {
    case LineKind::kArc:
      curve.p[3] += radians;
      [[fallthrough]];
    case LineKind::kEllipse:
    case LineKind::kCornerRectangle:
    case LineKind::kCentredRectangle:
      curve.p[4] += radians;
      break;
    default:
      break;
  }
}

/// Scales the lengths of a curve. False where its points stay as they are: where the scaled curve would be of no kind
/// that can be stored, and where unequal factors make a circle an ellipse about the same centre.
bool ScaleLengths(CAnyLine& curve, double rx, double ry) {
  auto& p = curve.p;
  const bool equal = std::abs(rx - ry) < kEpsilon;
  // A turned rectangle under unequal factors would become a slanted parallelogram, which the
  // rectangle kinds cannot hold.
  const bool stays_rectangular = equal || std::abs(p[4]) < kEpsilon;

  switch (curve.kind) {
    case LineKind::kCircle:
      // A circle of radius 2 under factors 3 and 5 becomes an ellipse with the lengths 6 and 10.
      if (!equal) curve = CAnyLine(LineKind::kEllipse, {p[0], p[1], p[2] * rx, p[2] * ry, 0});
      if (equal) p[2] *= rx;
      return equal;
    case LineKind::kEllipse:
      // An ellipse has a second length in p[3]. In an arc that value is an angle and must not be
      // scaled, so the arc joins one case later.
      if (equal) p[3] *= rx;
      [[fallthrough]];
    case LineKind::kArc:
      if (equal) p[2] *= rx;
      return equal;
    case LineKind::kCentredRectangle:
      if (!stays_rectangular) return false;
      // p[2] lies along y and p[3] along x, hence the crossed factors.
      p[2] *= ry;
      p[3] *= rx;
      return true;
    case LineKind::kCornerRectangle:
      return stays_rectangular;
    default:
      return true;
  }
}

void TransformCurve(CAnyLine& curve, Step step, const CTRAN_PAR& par) {
  if (step == CTRAN_PAR::kScale && !ScaleLengths(curve, par.rx, par.ry)) return;
  if (step == CTRAN_PAR::kRotate) TurnAngles(curve, par.ang);

  for (int i = 0; i < PointCount(curve.kind); ++i) Apply(step, par, curve.p[2 * i], curve.p[2 * i + 1]);
}

double MeanFactor(const CTRAN_PAR& par) { return static_cast<float>(par.rx + par.ry) / 2.0; }

// The factor is applied once for each scale step, and moves leave the record alone. A null angle
// pointer marks a record that does not turn. The record's angle is in degrees, so a rotation by pi
// / 2 adds 90.
bool TransformRecord(const CTRAN_PAR& par, float* degrees, double factor, std::initializer_list<float*> sizes) {
  for (const Step step : par.steps) {
    if (step == CTRAN_PAR::kRotate && degrees) *degrees += static_cast<float>(par.ang * 180 / std::numbers::pi);
    if (step != CTRAN_PAR::kScale) continue;
    for (float* size : sizes) *size = static_cast<float>(*size * factor);
  }
  return true;
}

}  // namespace

void CSMoveDot(double& x, double& y, double dx, double dy) {
  x += dx;
  y += dy;
}

void CSRotateDot(double& x, double& y, double cx, double cy, double radians) {
  // Both offsets are taken before x is overwritten, because the new y needs the old x.
  const double u = x - cx;
  const double v = y - cy;
  x = cx + u * std::cos(radians) - v * std::sin(radians);
  y = cy + u * std::sin(radians) + v * std::cos(radians);
}

void CSScaleDot(double& x, double& y, double cx, double cy, double rx, double ry) {
  x = cx + (x - cx) * rx;
  y = cy + (y - cy) * ry;
}

bool CSTransformDot(D_DOT* dot, const CTRAN_PAR* par) {
  if (!CanTransform(dot, par)) return false;
  for (const Step step : par->steps) Apply(step, *par, dot->x, dot->y);
  return true;
}

bool CSTransformGeom(CGeomBase* geometry, const CTRAN_PAR* par) {
  if (!geometry) return false;
  switch (geometry->Type()) {
    case GeomType::kPoints:
      // A cast that fails gives null, which the called function refuses like any null geometry.
      return CSTransformPoints(dynamic_cast<CPoints*>(geometry), par);
    case GeomType::kPolyLine:
      return CSTransformPolyLine(dynamic_cast<CPolyLine*>(geometry), par);
    case GeomType::kPolygon:
      return CSTransformPolygon(dynamic_cast<CPolygon*>(geometry), par);
    case GeomType::kAnyLine:
      return CSTransformAnyLine(dynamic_cast<CAnyLine*>(geometry), par);
    case GeomType::kMultiLine:
      return CSTransformMultiLine(dynamic_cast<CMultiLine*>(geometry), par);
    case GeomType::kVarLine:
      return CSTransformVarLine(dynamic_cast<CVarLine*>(geometry), par);
    case GeomType::kAnyPolygon:
      return CSTransformAnyPolygon(dynamic_cast<CAnyPolygon*>(geometry), par);
    case GeomType::kMultiPolygon:
      return CSTransformMultiPolygon(dynamic_cast<CMultiPolygon*>(geometry), par);
  }
  return false;
}

bool CSTransformPoints(CPoints* points, const CTRAN_PAR* par) {
  return CanTransform(points, par) && TransformDots(points->xyz, *par);
}

bool CSTransformPolyLine(CPolyLine* line, const CTRAN_PAR* par) {
  return CanTransform(line, par) && !line->ne.empty() && TransformDots(line->xyz, *par);
}

bool CSTransformPolygon(CPolygon* polygon, const CTRAN_PAR* par) {
  return CanTransform(polygon, par) && !polygon->ne.empty() && TransformDots(polygon->xy, *par);
}

bool CSTransformVarLine(CVarLine* line, const CTRAN_PAR* par) {
  if (!CanTransform(line, par)) return false;
  // The steps work on the two-dimensional points, so the line must be in that form first. It is
  // not turned back afterwards.
  CTConvertVarLineTo2D(*line);
  return TransformDots(line->xy, *par);
}

bool CSTransformAnyLine(CAnyLine* line, const CTRAN_PAR* par) {
  if (!CanTransform(line, par)) return false;

  if (line->kind == LineKind::kStraight) {
    CSTransformVarLine(&line->line, par);
  } else {
    // Each step goes over the whole curve before the next, because scaling can turn a circle into
    // an ellipse, whose angle a later rotation must then turn.
    for (const Step step : par->steps) TransformCurve(*line, step, *par);
  }
  return true;
}

bool CSTransformMultiLine(CMultiLine* lines, const CTRAN_PAR* par) {
  return CanTransform(lines, par) && TransformParts(lines->lines, *par);
}

bool CSTransformAnyPolygon(CAnyPolygon* polygon, const CTRAN_PAR* par) {
  return CanTransform(polygon, par) && !polygon->ne.empty() && TransformParts(polygon->lines, *par);
}

bool CSTransformMultiPolygon(CMultiPolygon* polygons, const CTRAN_PAR* par) {
  return CanTransform(polygons, par) && TransformParts(polygons->polygons, *par);
}

bool CSTransformPntInfo(PNTSYMBOL_INFOstruct* info, const CTRAN_PAR* par) {
  return CanTransform(info, par) &&
         TransformRecord(*par, &info->angle, std::hypot(par->rx, par->ry),
                         {&info->height, &info->width, &info->outpenw0, &info->outpenw1, &info->outpenw2});
}

// No angle is passed for a line style, so rotation changes nothing here.
bool CSTransformLinInfo(LINSTYLE_INFOstruct* info, const CTRAN_PAR* par) {
  return CanTransform(info, par) &&
         TransformRecord(*par, nullptr, MeanFactor(*par),
                         {&info->outpenw0, &info->outpenw1, &info->outpenw2, &info->xscale, &info->yscale});
}

bool CSTransformRegInfo(PATTERN_INFOstruct* info, const CTRAN_PAR* par) {
  return CanTransform(info, par) &&
         TransformRecord(*par, &info->ang, MeanFactor(*par), {&info->outpenw, &info->pathei, &info->patwid});
}

// With factors 1 and 3 the mean is 2, so one scale step doubles the height, width, spacing and
// offsets alike.
bool CSTransformAnnInfo(ANN_STR_INFO* info, const CTRAN_PAR* par) {
  return CanTransform(info, par) &&
         TransformRecord(*par, &info->angle, MeanFactor(*par),
                         {&info->height, &info->width, &info->space, &info->offset_x, &info->offset_y});
}

}  // namespace lumbra
