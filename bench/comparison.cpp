/*
 * Times some work against a baseline and reports the two as a finished table row. A Comparison
 * registers a benchmark when it is constructed; when that runs, it calls `measure`, and the
 * formatted figures become the benchmark's label. The library's own timing plays no part in the
 * row.
 */
#include "bench/comparison.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace lumbra {
namespace {

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string FormatRow(const Comparison::Row& row, const Figures& figures) {
  // Work of 30 ms over a baseline of 20 ms gives 1.5, which still meets a target of 1.5 in either
  // direction.
  const double ratio = figures.work / figures.baseline;
  const bool met = row.at_least ? ratio >= row.target : ratio <= row.target;
  return fmt::format("| {0} | {1:.2f} {2} | {3} | {4:.2f} {2} | {5:.2f} | {6} {7}{8} |", row.work, figures.work,
                     figures.unit, row.baseline, figures.baseline, ratio, row.at_least ? "≥" : "≤", row.target,
                     met ? "" : " MISSED");
}

}  // namespace

Figures TimeInTurns(const std::function<void()>& work, const std::function<void()>& baseline, int rounds) {
  // The largest double loses to any real time, so the first round always replaces it.
  Figures best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (int round = 0; round < rounds; ++round) {
    best.work = std::min(best.work, Milliseconds(work));
    best.baseline = std::min(best.baseline, Milliseconds(baseline));
  }
  return best;
}

Comparison::Comparison(Row row, std::function<Figures()> measure) {
  // Captured by value, because the benchmark runs long after the constructor's arguments are gone.
  const auto run = [row, measure](benchmark::State& state) {
    for ([[maybe_unused]] auto once : state) state.SetLabel(FormatRow(row, measure()));
  };
  // A single iteration, so `measure` runs once and its own rounds decide how often the work
  // repeats.
  benchmark::RegisterBenchmark(row.work.c_str(), run)->Iterations(1);
}

}  // namespace lumbra
