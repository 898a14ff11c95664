#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry/spatial_reference.h"
#include "platform/storage/archive.h"

namespace lumbra {

/// The settings of a map, as the payload of its "MAPH" record; 1456 bytes.
struct MapHeader {
  static constexpr size_t kDescriptionWidth = 512;

  std::array<char, 4> tag{'G', 'L', '7', '4'};
  int32_t fast_draw = 0;
  std::string description;
  int32_t dynamic_projection = 0;
  int32_t reserved = 0;
  MAP_SRSstruct target_reference;
};

template <class Archive>
void Transfer(Archive& ar, MapHeader& header) {
  ar(header.tag, header.fast_draw, GbkText<MapHeader::kDescriptionWidth>(header.description));
  ar(header.dynamic_projection, header.reserved, header.target_reference);
}

}  // namespace lumbra
