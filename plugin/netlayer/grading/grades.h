#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/symbols.h"
#include "plugin/netlayer/grading/layering_field.h"
#include "plugin/netlayer/layering_options.h"

namespace lumbra {

struct tagLayeringEdge {
  /// The edge of a segment, or the value of a grade. `Variant::Missing()` stands for all other values.
  Variant value;
  /// The smallest display scale at which the grade shows.
  double scale = 0;
};

/// The grades of a network while they are being edited, one to a row.
///
/// By value, each entry is a row. By segments, n entries cut the values into n + 1 rows: the first row lies before the
/// first edge and always shows, and each other row lies beyond an edge and has that entry's scale.
struct Grades {
  size_t RowCount() const;
  /// The number of grades that the page reports: by segments one more than the edges, even before there are any.
  size_t CountOfGrades() const { return mode == BySegment ? entries.size() + 1 : entries.size(); }
  /// Whether the row has an entry's scale as its own.
  bool HasScale(size_t row) const { return mode != BySegment || row > 0; }
  /// The entry that the row shows. The first two rows of segments share one.
  const tagLayeringEdge& EntryOf(size_t row) const { return entries[EntryIndex(row)]; }

  /// As "管径 ≥ 300", or the value.
  std::string ValueText(size_t row) const;
  std::string ScaleText(size_t row) const;

  /// Takes the unsigned number that the text ends with. False, with nothing changed, when there is none that fits the
  /// edge's type.
  bool TypeEdge(size_t row, std::string_view text);
  bool TypeScale(size_t row, std::string_view text);

  /// Mirrors the values with their styles, and leaves the scales in their rows.
  void SetOrder(QelNetLayeringOrder new_order);
  /// Mirrors the first `count` styles; by value, the last of those stays, since it is for all other values.
  void MirrorStyles(size_t count);
  /// Appends default styles until there is one more than there are entries, which is enough for either mode.
  void TopUpStyles();

  tagLayeringField field;
  QelNetLayeringMode mode = ByGroupValue;
  QelNetLayeringOrder order = BySegmentDesc;
  /// Whether the map draws with the styles.
  bool custom_color = false;
  /// The number of edges that a computation by segments makes.
  int32_t segment_count = 3;
  std::vector<tagLayeringEdge> entries;
  /// By row. They outlast the entries, so that a row keeps its look when the grades are computed anew.
  std::vector<LINSTYLE_INFOstruct> styles;

 private:
  size_t EntryIndex(size_t row) const { return mode == BySegment && row > 0 ? row - 1 : row; }
};

}  // namespace lumbra
