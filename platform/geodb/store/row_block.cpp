/*
 * Packs copies of selected rows into one byte buffer, with rows and cells that hold offsets into
 * it. Columns, Start and Add agree on the columns by position alone, so all three need the same
 * entry and fields, and Start has to come before Add. Row rebuilds views from the offsets, which
 * hold until the block changes.
 */
#include "platform/geodb/store/row_block.h"

namespace lumbra::geodb {
namespace {

// An annotation's text takes precedence over exact shapes; an empty name means that Columns adds
// and Add reads nothing extra.
std::string_view ExtraColumn(const Entry& entry) {
  if (entry.info.kind == SpaceKind::kAnnotationClass) return kTextColumn;
  return entry.table.has_exact_shapes ? kExactColumn : "";
}

}  // namespace

std::string RowBlock::Columns(const Entry& entry, const CATT_STRU* fields) {
  const Table& table = entry.table;
  std::string columns = Quoted(table.key_column);
  const auto add = [&](std::string_view name) { columns += name.empty() ? "" : ", " + Quoted(name); };

  add(table.geometry_column);
  if (table.has_symbols) add(kSymbolColumn);
  add(ExtraColumn(entry));
  if (fields) {
    for (const CFIELD_HEAD& head : fields->fields) add(head.name);
  }
  return columns;
}

void RowBlock::Start(const Entry& entry, const CATT_STRU* fields) {
  has_geometry_ = entry.table.IsSpatial();
  has_symbol_ = entry.table.has_symbols;
  has_extra_ = !ExtraColumn(entry).empty();
  has_fields_ = fields != nullptr;
  field_count_ = fields ? fields->fields.size() : 0;
  rows_.clear();
  cells_.clear();
  bytes_.clear();
}

void RowBlock::Add(const Statement& row, const CursorPosition& position) {
  // The key is column 0, which the increment before each read passes over.
  int column = 0;
  StoredRow& stored = rows_.emplace_back();
  stored.position = position;
  if (has_geometry_) stored.geometry = Keep(row.Bytes(++column));
  if (has_symbol_) stored.symbol = Keep(row.Bytes(++column));
  if (has_extra_) stored.extra = Keep(row.Bytes(++column));

  for (size_t i = 0; i < field_count_; ++i) {
    const Cell cell = row.Read(++column);
    cells_.push_back({cell, Keep(cell.bytes)});
  }
}

// Offsets stay right when appending moves the buffer; pointers would not.
RowBlock::Extent RowBlock::Keep(std::string_view bytes) {
  const Extent extent{bytes_.size(), bytes.size()};
  bytes_.append(bytes);
  return extent;
}

StoredFeature RowBlock::Row::feature() const {
  const StoredRow& row = block.rows_[index];
  return {row.position.id, block.Bytes(row.geometry), block.Bytes(row.symbol), block.Bytes(row.extra)};
}

Cell RowBlock::Row::field(size_t field_index) const {
  // With 3 fields, field 1 of row 2 is cell 2 * 3 + 1 = 7.
  const StoredCell& stored = block.cells_[index * block.field_count_ + field_index];
  Cell cell = stored.cell;
  // The stored cell still points into SQLite's memory, which the next step may free.
  cell.bytes = block.Bytes(stored.bytes);
  return cell;
}

}  // namespace lumbra::geodb
