/*
 * Times the geodatabase at walking, appending and selecting a grid of pipes. Walks and appends are
 * held against bare SQLite, while selection is held against the same windows in a class a tenth
 * the size.
 */
#include <stdexcept>

#include "bench/bare_sqlite.h"
#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "platform/geodb/sets/sets.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

constexpr int kCity = 1'000'000;
constexpr int kTown = 100'000;

// Builds a whole new grid and then deletes its database, so creation and deletion are both within
// the measured time.
void AppendGrid() {
  CSFeatureCls pipes;
  CreatePipeGrid(pipes, kCity);
  CGDataBase& database = *pipes.GetGDataBase();
  database.GetGDBServer()->DeleteDB(database.GetName());
}

/// Selects and reads windows along a diagonal that both grids cover.
void SelectStreets(CSFeatureCls& pipes) {
  constexpr int kWindows = 200;
  constexpr double kReach = 15 * kGridPipeLength;

  CSFeatureSet set;
  for (int step = 0; step < kWindows; ++step) {
    // Centres move along the diagonal by one pipe length while the reach is fifteen, so
    // neighbouring windows overlap.
    const double centre = kReach + step * kGridPipeLength + 5;
    const D_RECT window = D_RECT::Around({centre, centre}, kReach);
    // An empty window would be quick to select and would flatter the result, so it stops the
    // benchmark.
    if (!pipes.RectSelect(&window, &set) || set.GetObjCount() == 0) throw std::runtime_error("The window is empty.");
    for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) set.ReadFeature();
  }
}

const Comparison kWalk({"geodb: walk 1,000,000 pipes with geometry and symbols", "bare SQLite scan", 3}, [] {
  CSFeatureCls& pipes = PipeGrid(kCity);
  return TimeInTurns([&] { WalkClass(pipes); }, [&] { ScanGeometryColumn(pipes.GetGDataBase()->GetFile()); }, 5);
});

const Comparison kAppend({"geodb: append 1,000,000 pipes", "bare inserts with R*Tree", 2}, [] {
  return TimeInTurns(
      AppendGrid, [] { InsertGridBarely(TemporaryFolder() / "bare.sqlite", kCity); }, 1);
});

const Comparison kSelect({"geodb: select 200 streets of 1,000,000 pipes", "of 100,000 pipes", 1.5}, [] {
  CSFeatureCls& city = PipeGrid(kCity);
  CSFeatureCls& town = PipeGrid(kTown);
  return TimeInTurns([&] { SelectStreets(city); }, [&] { SelectStreets(town); }, 5);
});

}  // namespace
}  // namespace lumbra
