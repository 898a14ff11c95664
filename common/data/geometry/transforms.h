#pragma once

#include "platform/geometry/shapes.h"
#include "platform/geometry/symbols.h"
#include "platform/geometry/transform_parameters.h"

// Moves, turns and scales shapes and symbol records in place, about the origin. Heights stay as they are. Each
// transform answers false, and changes nothing, for a null argument, for parameters without steps and for a shape
// without points. A shape of several parts transforms all that it can, and answers true when that was every one.

namespace lumbra {

void CSMoveDot(double& x, double& y, double dx, double dy);
void CSRotateDot(double& x, double& y, double cx, double cy, double radians);
void CSScaleDot(double& x, double& y, double cx, double cy, double rx, double ry);

bool CSTransformDot(D_DOT* dot, const CTRAN_PAR* par);

/// The transform below that fits the shape's type.
bool CSTransformGeom(CGeomBase* geometry, const CTRAN_PAR* par);

bool CSTransformPoints(CPoints* points, const CTRAN_PAR* par);
bool CSTransformPolyLine(CPolyLine* line, const CTRAN_PAR* par);
bool CSTransformPolygon(CPolygon* polygon, const CTRAN_PAR* par);
/// The line loses its heights.
bool CSTransformVarLine(CVarLine* line, const CTRAN_PAR* par);
/// Unequal factors make a circle an ellipse about its old centre, and leave ellipses, arcs and turned rectangles as
/// they are.
bool CSTransformAnyLine(CAnyLine* line, const CTRAN_PAR* par);
bool CSTransformMultiLine(CMultiLine* lines, const CTRAN_PAR* par);
bool CSTransformAnyPolygon(CAnyPolygon* polygon, const CTRAN_PAR* par);
bool CSTransformMultiPolygon(CMultiPolygon* polygons, const CTRAN_PAR* par);

/// A point symbol grows by the length of (rx, ry), so even factors of 1 enlarge it.
bool CSTransformPntInfo(PNTSYMBOL_INFOstruct* info, const CTRAN_PAR* par);
// The other records grow by the mean of the factors.
bool CSTransformLinInfo(LINSTYLE_INFOstruct* info, const CTRAN_PAR* par);
bool CSTransformRegInfo(PATTERN_INFOstruct* info, const CTRAN_PAR* par);
bool CSTransformAnnInfo(ANN_STR_INFO* info, const CTRAN_PAR* par);

}  // namespace lumbra
