#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry/symbols.h"

namespace lumbra {

class CGDataBase;

inline constexpr std::string_view kDiameterField = "管径";
inline constexpr std::string_view kMaterialField = "材质";
inline constexpr std::string_view kPressureField = "压力";

/// Pipe ends this close together, in map units, share a node.
inline constexpr double kNodeTolerance = 0.01;

inline constexpr std::string_view kDuctileIron = "球墨铸铁";
inline constexpr std::string_view kSteel = "钢";
inline constexpr std::string_view kCastIron = "灰口铸铁";
inline constexpr std::string_view kPolyethylene = "PE";

/// The IDs of the sample town's classes.
struct TownClasses {
  int32_t blocks = 0;
  int32_t buildings = 0;
  int32_t river = 0;
  int32_t roads = 0;
  int32_t network = 0;
  int32_t street_names = 0;
  int32_t place_names = 0;
};

/// Writes the town, with about that many pipes, in one transaction. Throws when it cannot.
TownClasses WriteTown(CGDataBase& database, int64_t pipes);

/// How a pipe of that diameter is drawn.
LINSTYLE_INFOstruct PipeStyle(int32_t diameter);

/// The number of a colour given as 0xRRGGBB.
int32_t ColorNo(uint32_t rgb);

}  // namespace lumbra
