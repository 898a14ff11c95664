#pragma once

#include <string_view>

#include "platform/geometry/shapes.h"

namespace lumbra {

class Writer;

/// What a table's geometry column asks of the well-known binary in it.
struct WkbForm {
  enum class Parts { kAsIs, kAlwaysMulti, kSingleIfOne };
  enum class Height { kAsIs, kNever, kAlways };

  Parts parts = Parts::kAsIs;
  Height height = Height::kAsIs;
};

/// Appends little-endian ISO well-known binary. Curves become straight pieces and open rings are closed.
void WriteWkb(const CGeomBase& geometry, Writer& writer, WkbForm form = {});

/// Reads points, lines, polygons and their collections of either byte order; measures are dropped. Arcs stay exact but
/// lose their heights. Without arcs it allocates nothing when `shape` held one like it. False for anything else and for
/// damaged bytes.
bool ReadWkb(std::string_view bytes, Shape* shape);

/// Whether well-known binary would lose something of the shape: a curve, the lines of a ring, an open ring.
bool NeedsExactForm(const CGeomBase& geometry);

/// Our own form, which loses nothing.
void WriteExact(const CGeomBase& geometry, Writer& writer);
bool ReadExact(std::string_view bytes, Shape* shape);

}  // namespace lumbra
