#pragma once

#include <functional>
#include <string>

namespace lumbra {

/// What one row of the benchmark table measured.
struct Figures {
  double work = 0;
  double baseline = 0;
  std::string unit = "ms";
};

/// Times `work` and `baseline` in turns, so that both meet the same machine, and keeps the best round of each.
Figures TimeInTurns(const std::function<void()>& work, const std::function<void()>& baseline, int rounds = 3);

/// One row of the table: some work beside a baseline of the same run, and the ratio that it must keep. Define one at
/// namespace scope; `measure` runs in the benchmark's temporary site, and throws when its work went wrong.
///
///     const Comparison kWalk({"geodb: walk a class", "bare SQLite scan", 3}, [] { return TimeInTurns(...); });
class Comparison {
 public:
  struct Row {
    std::string work;
    std::string baseline;
    double target;
    bool at_least = false;  ///< The ratio must reach the target instead of staying below it.
  };

  Comparison(Row row, std::function<Figures()> measure);
};

}  // namespace lumbra
