/*
 * Runs the registered comparisons within a temporary site and prints their labels as the rows of a
 * Markdown table.
 */
#include <benchmark/benchmark.h>

#include <ostream>

#include "tests/support/temporary_site.h"

namespace {

/// Prints a Markdown table. Each comparison leaves its finished row as its label.
class TableReporter : public benchmark::BenchmarkReporter {
  // Returning true tells the library to go on; false would skip the benchmarks.
  bool ReportContext(const Context&) override {
    GetOutputStream() << "| work | measured | baseline | measured | ratio | target |\n|---|--:|---|--:|--:|---|\n";
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    // The flush shows a row as soon as it is reported.
    for (const Run& run : runs) GetOutputStream() << run.report_label << std::endl;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Has to exist before the benchmarks run, because their measurements work inside it.
  const lumbra::TemporarySite site;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
