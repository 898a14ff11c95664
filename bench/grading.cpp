/*
 * Times ComputeGrades over a pipe class against a plain walk of it, once grading a number field by
 * segments and once a text field by its values.
 */
#include <stdexcept>

#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "plugin/netlayer/grading/grade_computation.h"

namespace lumbra {
namespace {

constexpr int kPipes = 1'000'000;

Figures TimeGrading(Grades grades) {
  CSFeatureCls* const pipes = &PipeGrid(kPipes);
  const auto compute = [&] {
    // The grades are passed in and filled in place, so later rounds start from the entries of the
    // round before.
    const auto refusal = ComputeGrades(grades, {&pipes, 1}, DiameterPreset::kIgnored);
    // Fewer than two entries, or two equal first values, show that the field was not really read.
    if (refusal || grades.entries.size() < 2 || grades.entries[0].value == grades.entries[1].value) {
      throw std::runtime_error("The field's values were not read");
    }
  };
  return TimeInTurns(compute, [&] { WalkClass(*pipes); });
}

const Comparison kSegments({"grades: segments of 1,000,000 pipes", "a walk of the class", 1.5}, [] {
  return TimeGrading({.field = {"管径", FieldType::kLong}, .mode = BySegment});
});

const Comparison kValues({"grades: values of 1,000,000 pipes", "a walk of the class", 1.5}, [] {
  return TimeGrading({.field = {"材质", FieldType::kText}, .mode = ByGroupValue});
});

}  // namespace
}  // namespace lumbra
