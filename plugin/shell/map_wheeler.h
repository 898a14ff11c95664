#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <optional>

#include "platform/os/timer.h"
#include "suite/shell/view/map_tool.h"

namespace lumbra {

/// Zooms a map view about the cursor with the wheel. While the wheel turns, it shows a stretched snapshot; half a
/// second after the last step, the view gets the new scale, as the image layers turn it, and draws once.
class CQelMapWheeler final : public QObject {
 public:
  CQelMapWheeler();
  ~CQelMapWheeler() override { Uninstall(); }

  /// Null stands for the active view. False without a view that has a window, and when already installed.
  bool Install(IMapView* view = nullptr);
  void Uninstall();

 private:
  struct Gesture {
    ViewParameters view;
    QImage snapshot;
    QPointer<QLabel> scale_tip;
  };

  bool eventFilter(QObject* receiver, QEvent* event) override;
  void Step(int wheel_delta, QPointF cursor);
  QImage Preview() const;
  void ShowScale();
  void ApplyZoom();
  /// The zoom that the image layers ask for, as any other zoom gets.
  void EndGesture();

  Ref<IMapWindow> view_;
  std::optional<Gesture> gesture_;
  Timer pause_;
};

}  // namespace lumbra
