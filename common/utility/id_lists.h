#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geodb/id_trace.h"

// Set algebra on lists of object IDs, in time linear in their lengths and their span: the lists are marked in a trace,
// where an ID stands at position ID + bias. Inputs may be unordered and hold repeats; results ascend and hold none.
// A null argument, or IDs that span more than a trace holds, give false.

namespace lumbra {

/// IDs as one bit each. While its trace is not started it holds none.
struct TracedIDs {
  /// With the smallest ID at position 1. Nothing for IDs that span more than a trace holds.
  static std::optional<TracedIDs> Of(const std::vector<int64_t>& ids);

  /// A sum that wraps around lands outside every trace.
  int64_t PositionOf(int64_t id) const { return static_cast<int64_t>(static_cast<uint64_t>(id) + bias); }
  bool Holds(int64_t id) const { return trace.AskHasTrace(PositionOf(id)); }
  std::vector<int64_t> List() const;

  CMyTrace trace;
  int64_t bias = 0;
};

/// Sets the position of every ID, or clears it.
bool CTTraceIDs(const std::vector<int64_t>* ids, CMyTrace* trace, int64_t bias, bool mark);
bool CTGetTracedIDs(const CMyTrace* trace, int64_t bias, std::vector<int64_t>* out);

/// Lowers `min` and raises `max` from the caller's values until they enclose the IDs. False for an empty list.
bool CTGetIDsMinMax(int64_t& min, int64_t& max, const std::vector<int64_t>* ids);

// `out` may be `a` or `b`.
bool CTIntersectIDs(const std::vector<int64_t>* a, const std::vector<int64_t>* b, std::vector<int64_t>* out);
bool CTUnionIDs(const std::vector<int64_t>* a, const std::vector<int64_t>* b, std::vector<int64_t>* out);
bool CTXorIDs(const std::vector<int64_t>* a, const std::vector<int64_t>* b, std::vector<int64_t>* out);
bool CTSubtractIDs(const std::vector<int64_t>* a, const std::vector<int64_t>* b, std::vector<int64_t>* out);

/// Whether every ID of `b` is in `a`.
bool CTContainsIDs(const std::vector<int64_t>* a, const std::vector<int64_t>* b);

}  // namespace lumbra
