#include "common/utility/id_lists.h"

#include <algorithm>

namespace lumbra {
namespace {

using Ids = std::vector<int64_t>;

/// Where a group of IDs lies in a trace: its smallest ID has position 1.
struct Placement {
  int64_t bias = 0;
  int64_t size = 0;
};

std::optional<Placement> Place(const Ids& a, const Ids& b) {
  int64_t min = INT64_MAX;
  int64_t max = INT64_MIN;
  CTGetIDsMinMax(min, max, &a);
  CTGetIDsMinMax(min, max, &b);
  if (min > max) return Placement{};

  Placement placement;
  if (__builtin_sub_overflow(1, min, &placement.bias)) return std::nullopt;
  if (__builtin_add_overflow(max, placement.bias, &placement.size)) return std::nullopt;
  if (placement.size >= CMyTrace::kMaxSize) return std::nullopt;
  ++placement.size;
  return placement;
}

CMyTrace TraceOf(const Ids& ids, const Placement& placement) {
  CMyTrace trace;
  trace.StartTrace(placement.size);
  CTTraceIDs(&ids, &trace, placement.bias, true);
  return trace;
}

/// A list combined with an empty one needs no trace: the answer is nothing, or the list's IDs ascending and once each,
/// whatever their span.
Ids Ascending(Ids ids) {
  std::ranges::sort(ids);
  ids.erase(std::ranges::unique(ids).begin(), ids.end());
  return ids;
}

/// What an operation leaves of `a` when `b` is empty, and of `b` when `a` is empty.
struct Alone {
  bool keeps_a = false;
  bool keeps_b = false;
};

bool Combine(const Ids* a, const Ids* b, Ids* out, bool (CMyTrace::*operation)(const CMyTrace&), Alone alone) {
  if (!a || !b || !out) return false;
  if (a->empty() || b->empty()) {
    const bool keeps = a->empty() ? alone.keeps_b : alone.keeps_a;
    *out = keeps ? Ascending(a->empty() ? *b : *a) : Ids{};
    return true;
  }
  const std::optional<Placement> placement = Place(*a, *b);
  if (!placement) return false;

  CMyTrace result = TraceOf(*a, *placement);
  return (result.*operation)(TraceOf(*b, *placement)) && CTGetTracedIDs(&result, placement->bias, out);
}

}  // namespace

std::optional<TracedIDs> TracedIDs::Of(const Ids& ids) {
  if (ids.empty()) return TracedIDs{};

  const std::optional<Placement> placement = Place(ids, {});
  return placement ? std::optional(TracedIDs{TraceOf(ids, *placement), placement->bias}) : std::nullopt;
}

Ids TracedIDs::List() const {
  Ids ids;
  CTGetTracedIDs(&trace, bias, &ids);
  return ids;
}

bool CTTraceIDs(const Ids* ids, CMyTrace* trace, int64_t bias, bool mark) {
  if (!ids || !trace) return false;
  for (const int64_t id : *ids) {
    int64_t position = 0;
    if (__builtin_add_overflow(id, bias, &position)) continue;
    mark ? trace->Trace(position) : trace->UnTrace(position);
  }
  return true;
}

bool CTGetTracedIDs(const CMyTrace* trace, int64_t bias, Ids* out) {
  if (!trace || !out) return false;
  *out = trace->TracedPositions();
  if (trace->AskHasTrace(trace->size())) out->pop_back();  // The spare position at the end stands for no ID.
  for (int64_t& id : *out) id -= bias;
  return true;
}

bool CTGetIDsMinMax(int64_t& min, int64_t& max, const Ids* ids) {
  if (!ids || ids->empty()) return false;
  const auto [smallest, largest] = std::ranges::minmax(*ids);
  min = std::min(min, smallest);
  max = std::max(max, largest);
  return true;
}

bool CTIntersectIDs(const Ids* a, const Ids* b, Ids* out) { return Combine(a, b, out, &CMyTrace::Intersect, {}); }

bool CTUnionIDs(const Ids* a, const Ids* b, Ids* out) { return Combine(a, b, out, &CMyTrace::Unite, {true, true}); }

bool CTXorIDs(const Ids* a, const Ids* b, Ids* out) { return Combine(a, b, out, &CMyTrace::Xor, {true, true}); }

bool CTSubtractIDs(const Ids* a, const Ids* b, Ids* out) {
  return Combine(a, b, out, &CMyTrace::Subtract, {.keeps_a = true});
}

bool CTContainsIDs(const Ids* a, const Ids* b) {
  if (a && b && b->empty()) return true;
  Ids missing;
  return CTSubtractIDs(b, a, &missing) && missing.empty();
}

}  // namespace lumbra
