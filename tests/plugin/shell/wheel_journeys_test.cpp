/*
 * Checks how the view zooms by wheel and by range, counting finished drawings and reading the
 * scale. Wheel events are sent straight to the view while a manual clock decides when the pause
 * after them has passed. A small server that insists on one scale shows when the view asks an
 * image layer for its scale: on going to a range, but not on a wheel zoom.
 */
#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/image_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/object/class_registry.h"
#include "suite/project/project_library.h"
#include "tests/plugin/shell/journey_fixture.h"
#include "tests/support/manual_clock.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using namespace testing;

TEST_F(JourneyTest, TheWheelPreviewsAtOnceAndDrawsOnceAfterAPause) {
  ManualClock clock;
  MapView& view = desktop_->view();
  Desktop::Settle();
  int drawings = 0;
  QObject::connect(&view, &MapView::MapDrawn, [&] { ++drawings; });

  const QPointF cursor(200, 150);
  const D_DOT under_cursor = view.ToMap(cursor);
  const double scale = view.parameters().scale_x;
  const QImage before = view.grab().toImage();

  // Only the middle button held swallows the wheel.
  QWheelEvent swallowed(cursor, cursor, {}, {0, 120}, Qt::MiddleButton, {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &swallowed);
  clock.Advance(500ms);
  Desktop::Settle();
  EXPECT_EQ(drawings, 0);
  EXPECT_EQ(view.parameters().scale_x, scale);
  // A horizontal wheel goes on to the view, and starts nothing.
  QWheelEvent sideways(cursor, cursor, {}, {120, 0}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &sideways);
  EXPECT_FALSE(sideways.isAccepted());
  clock.Advance(500ms);
  Desktop::Settle();
  EXPECT_EQ(drawings, 0);
  EXPECT_EQ(view.grab().toImage(), before);
  // The size of the turn does not matter: 120, 60 and 240 each zoom by one step of 1.15, and the
  // right button does not hinder it. Each wait stops one millisecond short of the pause of 500,
  // and the next turn starts the wait anew, so nearly 1.5 seconds pass without a drawing.
  for (const auto& [delta, held] : {std::pair{120, Qt::NoButton}, {60, Qt::RightButton}, {240, Qt::NoButton}}) {
    QWheelEvent wheel(cursor, cursor, {}, {0, delta}, held, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    clock.Advance(499ms);
    Desktop::Settle();
  }
  // The picture has changed though nothing was drawn: the preview works on the picture that is
  // already there.
  EXPECT_NE(view.grab().toImage(), before);
  EXPECT_EQ(drawings, 0);

  clock.Advance(1ms);
  Desktop::Settle();
  EXPECT_EQ(drawings, 1);
  // Three steps make 1.15 * 1.15 * 1.15 = 1.520875 times the old scale, with the map point under
  // the cursor held in place.
  EXPECT_DOUBLE_EQ(view.parameters().scale_x, scale * 1.15 * 1.15 * 1.15);
  EXPECT_NEAR(view.ToMap(cursor).x, under_cursor.x, 1e-9);

  QTest::mousePress(&view, Qt::LeftButton, {}, cursor.toPoint());
  // The drag carries the point that was under the cursor to 300, 100. Together with the click on
  // the layer it adds a single drawing.
  QTest::mouseRelease(&view, Qt::LeftButton, {}, {300, 100});
  desktop_->Click("Pipes");
  EXPECT_NEAR(view.ToMap({300, 100}).y, under_cursor.y, 1e-9);
  EXPECT_EQ(drawings, 2);
}

/// A server whose pictures look right at one scale only.
class OneScaleServer final : public Object<OneScaleServer, IMapServer, IAdjustZoom> {
 public:
  static constexpr double kScale = 2;

  HRESULT PutURL(std::string_view) override { return S_OK; }
  HRESULT GetURL(std::string* url) override { return Give(url, ""); }
  HRESULT Connect() override { return S_OK; }
  HRESULT Draw(IDisplay*) override { return S_OK; }
  HRESULT GetBound(double*, double*, double*, double*) override { return S_FALSE; }
  HRESULT GetInfo(std::string_view, Variant*) override { return S_FALSE; }
  HRESULT PutInfo(std::string_view, const Variant&) override { return S_FALSE; }

  HRESULT AdjustZoomScale(IUnknown* transformation, double xmin, double ymin, double xmax, double ymax,
                          bool by_mouse_wheel, bool) override {
    // Counts the calls that come from the wheel, as true adds one.
    wheel_zooms += by_mouse_wheel;
    const auto view = As<ITransformation>(transformation);
    ViewParameters parameters = view->GetParameters();
    // Puts the middle of the asked range 100 pixels from the origin. At scale 2 that is 50 map
    // units, so the range from 0 to 10 gives an origin of 5 - 50 = -45.
    parameters.origin_x = (xmin + xmax) / 2 - 100 / kScale;
    parameters.origin_y = (ymin + ymax) / 2 - 100 / kScale;
    parameters.scale_x = parameters.scale_y = kScale;
    view->SetParameters(parameters);
    return S_OK;
  }

  int wheel_zooms = 0;
};

TEST_F(JourneyTest, ZoomingOverAnImageLayerTakesTheScaleItAsksFor) {
  const auto image = CreateInstance<IImageLayer>(CLSID_ImageLayer);
  ASSERT_TRUE(image);
  image->PutServer(OneScaleServer::Create().get(), "Test.OneScale");
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  map->AddLayer(image.get());
  image->put_Visible(1);

  desktop_->view().GoTo({0, 0, 10, 10});
  EXPECT_EQ(desktop_->view().parameters().scale_x, OneScaleServer::kScale);
  // A hidden layer has no say in the scale, so the same range is now shown more than five times
  // larger.
  image->put_Visible(0);
  desktop_->view().GoTo({0, 0, 10, 10});
  EXPECT_GT(desktop_->view().parameters().scale_x, OneScaleServer::kScale * 5);
}

TEST_F(JourneyTest, TheWheelOverAnImageLayerWritesItsOwnZoomBackAndDrawsOnce) {
  ManualClock clock;
  const auto server = OneScaleServer::Create();
  const auto image = CreateInstance<IImageLayer>(CLSID_ImageLayer);
  image->PutServer(server.get(), "Test.OneScale");
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  map->AddLayer(image.get());
  image->put_Visible(1);
  MapView& view = desktop_->view();
  // Drawings still due from adding the layer must finish before the count begins.
  Desktop::Settle();
  const double before = view.parameters().scale_x;
  int drawings = 0;
  QObject::connect(&view, &MapView::MapDrawn, [&] { ++drawings; });

  for (int notch = 0; notch < 2; ++notch) {
    QWheelEvent wheel({200, 150}, {200, 150}, {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
  }
  // The server is asked neither during the preview nor after the pause. Asking it would pull the
  // scale to 2, where two steps should give 1.3225 times the old one.
  EXPECT_EQ(server->wheel_zooms, 0);
  clock.Advance(500ms);
  Desktop::Settle();
  EXPECT_EQ(server->wheel_zooms, 0);
  EXPECT_DOUBLE_EQ(view.parameters().scale_x, before * 1.15 * 1.15);
  EXPECT_EQ(drawings, 1);
}

}  // namespace
}  // namespace lumbra
