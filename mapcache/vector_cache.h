#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapcache/cached_vector.h"
#include "mapcache/id_map.h"

namespace lumbra {

/// What drawing reads of every stored feature, in the simplest form: its points and runs lie in its cache's arrays, and
/// its bounds and text beside it, so that a walk over a whole layer reads no more than it draws.
struct CQelVectorEntry {
  /// A stretch of one of those arrays.
  struct Slice {
    uint32_t first = 0;
    uint32_t size = 0;
  };

  ObjectId id = 0;
  Slice points;
  Slice runs;
  int32_t symbol = 0;  ///< In the symbol table of its family, or that of annotations.
  GeomFamily family = GeomFamily::kPoint;
};

/// Line features that follow each other with one symbol, and whose points and runs follow each other too: where no
/// feature is drawn otherwise than the rest, a stretch is drawn as one set of lines.
struct CQelLineStretch {
  uint32_t first = 0;  ///< Position of the first feature.
  uint32_t count = 0;
};

/// The features of a layer in the order of their IDs, in a few flat arrays: no feature has an allocation of its own.
/// A feature's bounds and text are at its position in arrays of their own. A cache takes only the IDs of the range it
/// was given, and none before.
class CQelMapLayerVectorCache {
 public:
  /// From now on only the IDs from `smallest` to `largest` are taken, and features of others are dropped; nothing
  /// changes when `largest` is below `smallest`.
  void Initialize(ObjectId smallest, ObjectId largest);
  /// Makes room for that many features and, once the first have shown how large they are, for their points and texts.
  void Reserve(size_t count);
  /// Replaces a feature of that ID. `text` is a label, or what an annotation says. Fastest in ascending order. False,
  /// and nothing taken, for an ID outside the range.
  bool AddOrUpdate(ObjectId id, int32_t symbol, const CGeomBase& shape, const D_RECT& bounds, std::string_view text);
  /// Stores a copy.
  bool AddOrUpdate(const CQelCachedVector& vector) {
    return AddOrUpdate(vector.id, vector.symbol, vector.shape(), vector.rect, vector.text());
  }
  void Remove(ObjectId id);
  /// Drops every feature, and the range.
  void Clear() { *this = {}; }
  /// Gives back the room that the arrays took while they grew, where that is worth a copy.
  void ShrinkToFit();

  /// Null when there is none.
  const CQelVectorEntry* Get(ObjectId id) const;
  std::span<const CQelVectorEntry> all() const { return vectors_; }
  /// Those of `all()`, position by position.
  std::span<const D_RECT> bounds() const { return bounds_; }
  /// Every line feature lies in one, in the order of `all()`.
  std::span<const CQelLineStretch> line_stretches() const { return line_stretches_; }

  const D_RECT& BoundsOf(const CQelVectorEntry& v) const { return bounds_[PositionOf(v)]; }

  std::span<const D_DOT> PointsOf(const CQelVectorEntry& v) const { return PointsIn(v.points); }
  /// The number of points of each line or ring.
  std::span<const int32_t> RunsOf(const CQelVectorEntry& v) const { return RunsIn(v.runs); }
  /// Those of all its features.
  std::span<const D_DOT> PointsOf(const CQelLineStretch& s) const {
    return PointsIn(Spanning(vectors_[s.first].points, vectors_[s.first + s.count - 1].points));
  }
  std::span<const int32_t> RunsOf(const CQelLineStretch& s) const {
    return RunsIn(Spanning(vectors_[s.first].runs, vectors_[s.first + s.count - 1].runs));
  }
  std::string_view TextOf(const CQelVectorEntry& v) const {
    const CQelVectorEntry::Slice text = text_slices_[PositionOf(v)];
    return {texts_.data() + text.first, text.size};
  }

 private:
  using Slice = CQelVectorEntry::Slice;

  static Slice Spanning(Slice first, Slice last) { return {first.first, last.first + last.size - first.first}; }
  std::span<const D_DOT> PointsIn(Slice slice) const { return {paths_.xy.data() + slice.first, slice.size}; }
  std::span<const int32_t> RunsIn(Slice slice) const { return {paths_.ne.data() + slice.first, slice.size}; }
  size_t PositionOf(const CQelVectorEntry& v) const { return &v - vectors_.data(); }
  void ReserveByTheFirst();
  /// Adds the feature at `position`, the last, to the line stretches.
  void Stretch(size_t position);
  void FindLineStretches();

  IdRange range_;
  std::vector<CQelVectorEntry> vectors_;
  std::vector<D_RECT> bounds_;
  std::vector<CQelVectorEntry::Slice> text_slices_;
  std::vector<CQelLineStretch> line_stretches_;
  Paths paths_;
  std::string texts_;
};

}  // namespace lumbra
