/*
 * Compares the data-access layer with the platform's own sets, on one grid of pipes. One
 * comparison walks the grid through both kinds of set; the other copies it with CSCopyXClsData
 * and, as the baseline, with a walk that appends to a new class. The walks and copies end in
 * ExpectAllPipes, so work that lost pipes fails instead of looking fast.
 */
#include <stdexcept>

#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "common/data/copy/class_copy.h"
#include "platform/geodb/sets/sets.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

constexpr int kPipes = 1'000'000;

void ExpectAllPipes(int64_t count) {
  if (count != kPipes) throw std::runtime_error("Pipes went missing: " + LastGeodbError().reason);
}

void WalkDataSet(CSFeatureCls& pipes) {
  CQelDataSet set;
  set.Select(&pipes);

  CAnyLine line;
  LINSTYLE_INFOstruct style;
  int64_t count = 0;
  // A read that succeeds adds one and a failed one adds nothing, so a single unreadable pipe makes
  // the final check throw.
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext())
    count += set.GetLin(kCurrentObject, &line, nullptr, &style);
  ExpectAllPipes(count);
}

/// Reads each pipe as `WalkDataSet` does, with its record unless that is null.
template <class Visitor>
void WalkPlatformSet(CSFeatureCls& pipes, CRecord* record, Visitor visit) {
  CSFeatureSet set;
  pipes.att_Select(nullptr, &set);

  CAnyLine line;
  LINSTYLE_INFOstruct style;
  int64_t count = 0;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
    // The visitor runs only after a successful read, and its own failure also leaves the pipe
    // uncounted.
    count += set.line_Get(kCurrentObject, &line, record, &style) && visit(line, style);
  }
  ExpectAllPipes(count);
}

void WalkAndAppend(CSFeatureCls& pipes, const CGDataBase& database) {
  CATT_STRU fields;
  CSFeatureCls copy;
  pipes.att_GetStru(&fields);
  copy.Create(&database, {"Pipes", SimpleGeometry::kLine}, &fields);

  Transaction transaction(&database);
  CRecord record;
  // The walk fills `record` before it calls the visitor, which is why the visitor can append the
  // very same record.
  WalkPlatformSet(pipes, &record, [&](auto& line, auto& style) { return copy.line_Append(line, &record, &style) > 0; });
  // A failed commit counts as no pipes and so throws.
  ExpectAllPipes(transaction.Commit() ? copy.GetObjCount() : 0);
}

// A fresh name for each call, Copy1, then Copy2, so that the copy and its baseline never write
// into the same database.
CGDataBase NextDatabase() {
  static int count = 0;
  return CreateLocalDatabase("Copy" + std::to_string(++count));
}

const Comparison kWalk({"data: walk 1,000,000 pipes in a data set", "the platform's set", 1.3}, [] {
  CSFeatureCls& pipes = PipeGrid(kPipes);
  return TimeInTurns([&] { WalkDataSet(pipes); },
                     [&] { WalkPlatformSet(pipes, nullptr, [](auto&...) { return true; }); });
});

const Comparison kCopy({"data: copy 1,000,000 pipes", "a walk and a bulk append", 1.5}, [] {
  // Fetched before the timing starts, so building the grid is not part of either figure.
  CSFeatureCls& pipes = PipeGrid(kPipes);
  const auto copy = [&] {
    CGDataBase database = NextDatabase();
    CQelDataCls result;
    result.Open(&database, CSCopyXClsData(&pipes, nullptr, &database, 0, {}, 0));
    ExpectAllPipes(result.GetObjNum());
  };
  return TimeInTurns(
      copy, [&] { WalkAndAppend(pipes, NextDatabase()); }, 1);
});

}  // namespace
}  // namespace lumbra
