#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry/rect.h"

namespace lumbra {

/// A coordinate system as 928 plain bytes that are stored as they are. All zero means "none".
struct MAP_SRSstruct {
  /// From anything that PROJ understands: "EPSG:4547", well-known text, a PROJ string.
  static std::optional<MAP_SRSstruct> From(std::string_view description);

  bool IsEmpty() const { return *this == MAP_SRSstruct{}; }
  std::string Name() const;
  /// An authority's code where there is one, else a PROJ string.
  std::string Definition() const;
  std::optional<int32_t> EpsgCode() const;
  /// Empty for a system that is not defined.
  std::string Wkt() const;

  std::array<char, 260> name{};
  int16_t defined = 0;  ///< Whether coordinates can be projected from and into it.
  std::array<char, 666> definition{};

  friend bool operator==(const MAP_SRSstruct&, const MAP_SRSstruct&) = default;
};

template <class Archive>
void Transfer(Archive& ar, MAP_SRSstruct& srs) {
  ar(srs.name, srs.defined, srs.definition);
}

/// Projects points from one coordinate system into another; x is always east. It leaves points as they are unless both
/// systems are defined and differ.
class CoordinateTransformer {
 public:
  CoordinateTransformer();
  ~CoordinateTransformer();

  void SetSource(const MAP_SRSstruct& source);
  void SetTarget(const MAP_SRSstruct& target);

  /// Whether it changes points.
  bool IsActive();

  /// A point that has no place in the other system becomes infinite.
  void Project(std::span<D_DOT> points);
  void Unproject(std::span<D_DOT> points);

  /// The bounds of the whole outline in the source system, not only of its corners.
  D_RECT Unproject(const D_RECT& rect);

 private:
  class Operation;

  MAP_SRSstruct source_;
  MAP_SRSstruct target_;
  std::unique_ptr<Operation> operation_;  ///< Made at first use.
};

}  // namespace lumbra
