#pragma once

#include "platform/geodb/sets/object_set.h"
#include "platform/geodb/store/entry.h"
#include "platform/geodb/store/feature_codec.h"
#include "platform/geodb/store/sqlite.h"

namespace lumbra::geodb {

/// Copies of some rows of one table. Refilling it reuses its memory.
class RowBlock {
 public:
  struct Row {
    StoredFeature feature() const;
    /// Only in a block with fields.
    Cell field(size_t index) const;

    const RowBlock& block;
    size_t index;
  };

  /// The columns to select, in the order that `Add` expects.
  static std::string Columns(const Entry& entry, const CATT_STRU* fields);

  void Start(const Entry& entry, const CATT_STRU* fields);
  /// Copies the statement's current row.
  void Add(const Statement& row, const CursorPosition& position);

  size_t size() const { return rows_.size(); }
  bool has_fields() const { return has_fields_; }
  const CursorPosition& position(size_t index) const { return rows_[index].position; }
  Row operator[](size_t index) const { return {*this, index}; }
  /// Whether it holds as many bytes as are worth reading ahead.
  bool IsHeavy() const { return bytes_.size() > kHeavyBytes; }

 private:
  static constexpr size_t kHeavyBytes = 1 << 20;

  struct Extent {
    size_t start = 0;
    size_t size = 0;
  };
  struct StoredRow {
    CursorPosition position;
    Extent geometry;
    Extent symbol;
    Extent extra;  ///< The exact shape, or an annotation's text.
  };
  struct StoredCell {
    Cell cell;
    Extent bytes;
  };

  Extent Keep(std::string_view bytes);
  std::string_view Bytes(Extent extent) const { return {bytes_.data() + extent.start, extent.size}; }

  bool has_geometry_ = false;
  bool has_symbol_ = false;
  bool has_extra_ = false;
  bool has_fields_ = false;
  size_t field_count_ = 0;
  std::vector<StoredRow> rows_;
  std::vector<StoredCell> cells_;
  std::string bytes_;
};

}  // namespace lumbra::geodb
