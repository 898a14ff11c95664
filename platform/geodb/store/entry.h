#pragma once

#include "platform/geodb/classes/network.h"
#include "platform/geometry/shape_codec.h"

namespace lumbra::geodb {

// The columns that hold what GeoPackage has no place for. No field may start like them.
inline constexpr std::string_view kOwnColumnPrefix = "lumbra_";
inline constexpr std::string_view kSymbolColumn = "lumbra_symbol";
inline constexpr std::string_view kExactColumn = "lumbra_shape";
inline constexpr std::string_view kTextColumn = "lumbra_text";

/// The table of a class, as found in the file.
struct Table {
  bool IsSpatial() const { return !geometry_column.empty(); }
  /// The name of the R*Tree.
  std::string IndexName() const { return "rtree_" + name + "_" + geometry_column; }

  std::string name;  ///< Empty for a class without objects.
  std::string key_column;
  std::shared_ptr<const CATT_STRU> structure = std::make_shared<CATT_STRU>();

  std::string geometry_column;
  uint32_t wkb_type = 0;  ///< The one type that the column takes, or 0.
  WkbForm form;
  int32_t srs_id = 0;
  bool has_index = false;
  bool has_symbols = false;
  bool has_exact_shapes = false;
  D_RECT range = D_RECT::Nothing();
};

/// What a class keeps beside its description and its fields.
struct Settings {
  double scale_x = 1;
  double scale_y = 1;
  Guid symbol_library;

  std::string sub_type_field;
  CSubTypes sub_types;
  int32_t default_sub_type = 0;

  std::vector<NetworkMember> members;
  int32_t node_class_id = 0;
  double tolerance = 0;
};

/// A class or a dataset in an open database. Everything that has the class open shares it.
struct Entry {
  ClassInfo info;
  Settings settings;
  Table table;

  bool removed = false;
  bool edited = false;          ///< The table's range and time of change are yet to be written.
  uint64_t row_version = 0;     ///< Grows whenever rows that were read ahead may be out of date.
  uint64_t layout_version = 0;  ///< Grows whenever the columns may have changed.
};

/// The stored form of all but the entry's ID, kind, name and table name, which have columns of their own.
std::string EncodeDetails(const Entry& entry);
void DecodeDetails(std::string_view bytes, Entry& entry);

/// The one family of shapes that the class holds; nothing when it holds any.
std::optional<GeomFamily> FamilyOf(const ClassInfo& info);

}  // namespace lumbra::geodb
