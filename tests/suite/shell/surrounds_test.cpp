#include <QImage>

#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/os/site.h"
#include "suite/elements/pin_mark.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_surrounds.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

class SurroundsTest : public DialogTest {
 protected:
  SurroundsTest() { CLGoToRect({0, 0, 100, 100}); }

  static Ref<IMap> Map() {
    Ref<IMap> map;
    CXGetMap(CLGetGlobalQelData(), &map);
    return map;
  }

  /// How many pixels of that colour the window shows in a rectangle of the map.
  int PixelsIn(const D_RECT& area, QColor colour) {
    Desktop::Settle();
    const QImage picture = desktop_.view().grab().toImage();
    const auto transformation = desktop_.view().Display()->GetTransformation();
    const D_DOT from = transformation->LpToWp({area.xmin, area.ymax});
    const D_DOT to = transformation->LpToWp({area.xmax, area.ymin});
    int count = 0;
    for (int y = static_cast<int>(from.y); y < to.y; ++y) {
      for (int x = static_cast<int>(from.x); x < to.x; ++x) count += picture.pixelColor(x, y) == colour;
    }
    return count;
  }
};

// Without any data that opens, the project has no range of its own, and opens where it was left.
TEST_F(SurroundsTest, AreShownWhereTheyWereLeftWhenNoLayerHasData) {
  ASSERT_TRUE(PlaceSurround(*Map(), SurroundKind::kNorthArrow, {42, 42, 58, 58}));
  Ref<IMarkSurround> marks;
  Map().As<IMapMark>()->get_MarkSurround(&marks);
  const Ref<CPinMark> mark = CPinMark::Create();
  mark->put_DispEnvelope({5, 75, 25, 95});
  ASSERT_EQ(marks->AddElement(mark.get()), S_OK);
  const std::string file = ProjectFolder() / "water.qelproj";
  desktop_.Command("SaveProjectAs", file);
  desktop_.Command("CloseProject");
  ASSERT_TRUE(data_.server.DetachDB("City"));

  desktop_.Command("OpenProject", file);
  EXPECT_GT(PixelsIn({42, 42, 58, 58}, Qt::black), 0) << "the north arrow";
  EXPECT_GT(PixelsIn({10, 80, 20, 90}, QColor(214, 48, 49)), 0) << "the mark";
}

}  // namespace
}  // namespace lumbra
