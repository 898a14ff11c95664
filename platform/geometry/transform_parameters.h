#pragma once

#include <array>
#include <cstdint>

namespace lumbra {

/// Up to three steps that move, turn and scale about the origin, applied in their order.
struct CTRAN_PAR {
  enum Step : int8_t { kNone = 0, kTranslate = 1, kRotate = 2, kScale = 3 };

  bool HasSteps() const { return steps != std::array<Step, 3>{}; }

  std::array<Step, 3> steps{};
  double dx = 0;
  double dy = 0;
  double rx = 1;
  double ry = 1;
  double ang = 0;  ///< Radians.
};

}  // namespace lumbra
