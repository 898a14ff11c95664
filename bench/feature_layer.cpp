/*
 * Times the drawing of a feature layer: one street in a large and a smaller class, a whole class
 * against a plain walk, and a themed layer against an unthemed one. PipeView holds the image,
 * display and layer for one grid. Views are built, zoomed and graded before TimeInTurns starts, so
 * only drawing and walking are timed.
 */
#include <fmt/format.h>

#include <stdexcept>

#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/raster/image.h"
#include "platform/display/themes/themes.h"
#include "platform/object/class_registry.h"

namespace lumbra {
namespace {

constexpr int kTown = 100'000;
constexpr int kCity = 1'000'000;

/// A layer over a grid of pipes, on a display the size of a window that shows all of them.
class PipeView {
 public:
  explicit PipeView(int count) {
    D_RECT range;
    PipeGrid(count).GetRange(&range);
    layer_->Attach_XClsHandle(&PipeGrid(count));
    display_->GetTransformation()->ZoomTo(range);
  }

  void ShowOneStreet() {
    // Keeps the centre and narrows the view to a fixed reach. Classes of different size then show
    // equally large windows, and the ratio tells whether cost grows with the class.
    const Ref<ITransformation> view = display_->GetTransformation();
    view->ZoomTo(D_RECT::Around(view->GetCenter(), 15 * kGridPipeLength));
  }

  void GradeByDiameter(int grades) {
    Ref<IUnknown> themes;
    layer_.As<IThemeRender>()->get_Themes(&themes);
    const Ref<IGisClassTheme> theme = themes.As<IGisTheme>()->AddClassTheme("管径");
    theme->AddField({.name = "管径", .type = ThemeValueType::kInteger, .kind = ThemeValueKind::kRanges});

    // Whole division, so `grades` must not exceed kGridDiameters, or the step is 0 and the ranges
    // are empty. With a step of 100 the items read 0~100, 100~200 and so on.
    const int step = kGridDiameters / grades;
    for (int grade = 0; grade < grades; ++grade) {
      theme->AddItem("管径", fmt::format("{}~{}", grade * step, (grade + 1) * step));
      // Eight colours in rotation: grade 7 gets colour 8, and grade 8 starts again at 1.
      theme->SetItemInfo(grade, {.symbols = {.line = {.outclr0 = 1 + grade % 8}}});
    }
    theme->SetOn(true);
  }

  void Draw(int times = 1) {
    for (; times > 0; --times) {
      // A layer that fails must throw, or its quick return would count as a good time.
      if (layer_->Draw(0, display_.get(), nullptr) != S_OK) throw std::runtime_error("The layer did not draw.");
    }
  }

 private:
  // Declared before the display, which is created on this image and must be destroyed before it.
  Image image_{1280, 960, kWhite};
  Ref<IDisplay> display_ = CreateDisplay(image_);
  Ref<ISFeatureLayer> layer_ = CreateInstance<ISFeatureLayer>(CLSID_SFeatureLayer);
};

Figures CompareStreets() {
  // One street is little work, so a timing covers twenty drawings, equally many on both sides.
  constexpr int kDrawings = 20;
  PipeView city(kCity);
  PipeView town(kTown);
  city.ShowOneStreet();
  town.ShowOneStreet();
  return TimeInTurns([&] { city.Draw(kDrawings); }, [&] { town.Draw(kDrawings); });
}

Figures CompareWithWalk() {
  PipeView city(kCity);
  return TimeInTurns([&] { city.Draw(); }, [] { WalkClass(PipeGrid(kCity)); });
}

// The grade count is a template argument, so each instance is a plain function that a Comparison
// can take as its `measure`.
template <int Grades>
Figures CompareThemed() {
  // Two views over the same grid, so the theme is the only difference between them.
  PipeView themed(kCity);
  PipeView plain(kCity);
  themed.GradeByDiameter(Grades);
  return TimeInTurns([&] { themed.Draw(); }, [&] { plain.Draw(); });
}

const Comparison kStreet({"layer: one street of 1,000,000 pipes", "the same of 100,000", 1.5}, CompareStreets);
const Comparison kWhole({"layer: draw 1,000,000 pipes", "walk the class", 1.5}, CompareWithWalk);
const Comparison kFewGrades({"layer: a theme of 5 grades", "draw without it", 2}, CompareThemed<5>);
const Comparison kManyGrades({"layer: a theme of 500 grades", "draw without it", 2}, CompareThemed<500>);

}  // namespace
}  // namespace lumbra
