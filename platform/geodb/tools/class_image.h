#pragma once

#include <memory>
#include <optional>

#include "platform/geodb/classes/table_class.h"
#include "platform/geometry/spatial_reference.h"

namespace lumbra {

class Reader;
class Writer;

/// A class with all its objects, as a value that belongs to no database; see "docs/formats/older-files.md".
struct ClassImage {
  int32_t kind = 0;
  int16_t geometry_type = 0;
  /// Fields may be appended: the objects get their default values.
  CATT_STRU structure;
  D_DOT symbol_scale{1, 1};
  MAP_SRSstruct srs;
  /// In their stored form, one after the other.
  std::string objects;
};

void Transfer(Reader& reader, ClassImage& image);
void Transfer(Writer& writer, ClassImage& image);

std::optional<ClassImage> TakeImage(CTableCls& cls);

/// A new class whose objects have the image's IDs; without a database, a scratch class. Null, and nothing is created,
/// when the image is damaged.
std::unique_ptr<CTableCls> CreateFromImage(const ClassImage& image, const CGDataBase* database, std::string_view name);

}  // namespace lumbra
