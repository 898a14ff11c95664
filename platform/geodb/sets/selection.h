#pragma once

#include "platform/geodb/store/object_reader.h"

namespace lumbra::geodb {

/// Which objects a set holds, and how its cursor moves among them. A whole class is only its highest ID, so that
/// walking it takes no memory and never meets objects that were appended on the way.
class Selection {
 public:
  static Selection WholeClass(ObjectReader& reader);
  explicit Selection(std::vector<ObjectId> ids) : ids_(std::move(ids)) {}

  // Each answers whether the reader's cursor is on an object afterwards.
  bool MoveFirst(ObjectReader& reader) const;
  bool MoveNext(ObjectReader& reader) const { return reader.StepAhead() || FetchNext(reader); }
  bool MoveLast(ObjectReader& reader) const;
  bool MovePrev(ObjectReader& reader) const;

  static void ParkAtEnd(ObjectReader& reader);
  static bool IsOnObject(const ObjectReader& reader);

  int64_t Count(ObjectReader& reader) const;
  std::vector<ObjectId> List(ObjectReader& reader) const;

  /// Calls `visit` with each ID while the reader's cursor is on it.
  template <class Visitor>
  void ForEach(ObjectReader& reader, Visitor visit) const {
    for (bool on = MoveFirst(reader); on; on = MoveNext(reader)) visit(reader.position().id);
  }

 private:
  bool FetchNext(ObjectReader& reader) const;

  std::vector<ObjectId> ids_;
  std::optional<ObjectId> last_id_;  ///< Only for a whole class.
};

/// Everything that a select may ask for.
struct Query {
  std::string_view clause;
  std::optional<D_RECT> bounds;      ///< Of the area.
  const CPolygon* region = nullptr;  ///< The area, unless that is just its bounds.
  SpatialMode mode = SpatialMode::kIntersects;
  std::string_view symbol_text;
  std::optional<std::vector<ObjectId>> within;
  SelectOptions options;
};

/// Uses the reader's cursor.
Selection RunQuery(ObjectReader& reader, Query query);

}  // namespace lumbra::geodb
