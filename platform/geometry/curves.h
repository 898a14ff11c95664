#pragma once

#include "platform/geometry/shapes.h"

namespace lumbra {

/// An exact curve as short straight pieces. Nothing for an unknown kind.
std::vector<D_DOT> FlattenCurve(LineKind kind, const std::array<double, 8>& values);

/// Turns `point` about `centre`, counter-clockwise.
D_DOT Rotated(D_DOT point, D_DOT centre, double radians);

}  // namespace lumbra
