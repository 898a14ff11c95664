/*
 * Moves a reader's cursor through a selection, which is either a list of IDs or a whole class up
 * to a highest ID. The position lives in the reader, so a selection is not changed by a walk. A
 * list is followed by index and a whole class by ID. Running off either end parks the reader on a
 * marker position, from which a move in the other direction finds the nearest object again.
 */
#include "platform/geodb/sets/selection.h"

#include <fmt/format.h>

#include <limits>

namespace lumbra::geodb {
namespace {

constexpr CursorPosition kBeforeFirst{-1, 0};
// Larger than any list index, so it reads as past the end in comparisons with the list size.
constexpr CursorPosition kAfterLast{std::numeric_limits<int64_t>::max(), 0};

/// Fills in "{key}" and "{table}".
std::string OnTable(ObjectReader& reader, std::string_view sql) {
  const Table& table = reader.table();
  return fmt::format(fmt::runtime(sql), fmt::arg("key", Quoted(table.key_column)),
                     fmt::arg("table", Quoted(table.name)));
}

/// 0 when there is none.
ObjectId HighestIdUpTo(ObjectReader& reader, ObjectId limit) {
  return reader.store().connection().Integer(OnTable(reader, "SELECT max({key}) FROM {table} WHERE {key} <= ?"), limit);
}

}  // namespace

Selection Selection::WholeClass(ObjectReader& reader) {
  Selection whole({});
  whole.last_id_ = HighestIdUpTo(reader, std::numeric_limits<ObjectId>::max());
  return whole;
}

void Selection::ParkAtEnd(ObjectReader& reader) { reader.Park(kAfterLast); }

bool Selection::IsOnObject(const ObjectReader& reader) {
  return reader.position().index > kBeforeFirst.index && reader.position().index < kAfterLast.index;
}

bool Selection::MoveFirst(ObjectReader& reader) const {
  reader.Park(kBeforeFirst);
  return FetchNext(reader);
}

bool Selection::MoveLast(ObjectReader& reader) const {
  reader.Park(kAfterLast);
  return MovePrev(reader);
}

bool Selection::FetchNext(ObjectReader& reader) const {
  const CursorPosition from = reader.position();
  bool found = false;
  // A whole class goes on after the current ID: with a highest ID of 90 and the cursor on 40, it
  // asks for 41 to 90. Checking the ID against the highest first also keeps the addition from
  // overflowing.
  if (last_id_ && from.index != kAfterLast.index && (from.index < 0 || from.id < *last_id_)) {
    found = reader.FetchRange(from.index < 0 ? std::numeric_limits<ObjectId>::min() : from.id + 1, *last_id_);
  } else if (from.index < std::ssize(ids_)) {
    const int64_t next = std::max<int64_t>(from.index + 1, 0);
    // Hands over the whole remainder, so the reader can pass over deleted objects. The index tells
    // it where in the list the remainder begins.
    found = reader.FetchListed(std::span(ids_).subspan(next), next);
  }

  if (!found) reader.Park(kAfterLast);
  return found;
}

bool Selection::MovePrev(ObjectReader& reader) const {
  const CursorPosition from = reader.position();
  if (last_id_ && from.index >= 0) {
    const ObjectId limit = from.index == kAfterLast.index ? *last_id_ : from.id - 1;
    const ObjectId id = HighestIdUpTo(reader, limit);
    // With a negative limit, the 0 that means "none" is above the limit and is rejected. Otherwise
    // the fetch of 0 finds no object.
    if (id <= limit && reader.FetchRange(id, id)) return true;
  }
  // From the end marker this starts at the last index, from the start marker it does not run.
  // Trying one ID at a time steps back over deleted objects. For a whole class the list is empty.
  for (int64_t index = std::min<int64_t>(from.index, std::ssize(ids_)) - 1; index >= 0; --index) {
    if (reader.FetchListed(std::span(ids_).subspan(index, 1), index)) return true;
  }

  reader.Park(kBeforeFirst);
  return false;
}

int64_t Selection::Count(ObjectReader& reader) const {
  // A list still counts objects that were deleted since, although the cursor passes over them. A
  // whole class counts the rows it has now.
  if (!last_id_) return std::ssize(ids_);
  return reader.store().connection().Integer(OnTable(reader, "SELECT count(*) FROM {table} WHERE {key} <= ?"),
                                             *last_id_);
}

std::vector<ObjectId> Selection::List(ObjectReader& reader) const {
  if (!last_id_) return ids_;

  std::vector<ObjectId> ids;
  Statement row = reader.store().connection().Prepare(
      OnTable(reader, "SELECT {key} FROM {table} WHERE {key} <= ? ORDER BY 1"), *last_id_);
  while (row.Step()) ids.push_back(row.Integer(0));
  return ids;
}

}  // namespace lumbra::geodb
