#pragma once

#include <optional>
#include <string>

#include "platform/geodb/feature.h"

// How an object's shape, symbol and text lie in its row; see docs/formats/database.md.

namespace lumbra::geodb {

struct StoredFeature {
  ObjectId id = 0;
  std::string_view geometry;
  std::string_view symbol;
  std::string_view extra;  ///< The exact shape, or an annotation's text.
};

/// The symbol that belongs to the feature's shape, or all of an annotation but its text.
std::string EncodeSymbol(const Feature& feature);

/// Bound to the geometry that it refines, so that it is ignored once another program changes that.
std::string EncodeExactShape(const CGeomBase& geometry, std::string_view geometry_blob);

class FeatureDecoder {
 public:
  /// Null without geometry; fails for damaged geometry. Valid until the next call. A column that takes only multiple
  /// forms holds single lines and polygons as collections of one, which read as those.
  Feature* Decode(const StoredFeature& stored, bool is_annotation, bool only_multiple_forms = false);

 private:
  void DecodeSymbol(std::string_view bytes);

  Feature feature_;
  std::optional<GeomFamily> symbol_family_;
  std::string symbol_bytes_;  ///< Neighbours mostly look alike, so the last symbol is remembered.
};

}  // namespace lumbra::geodb
