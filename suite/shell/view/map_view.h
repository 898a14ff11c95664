#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/display/display.h"
#include "platform/display/raster/image.h"
#include "platform/geometry/shapes.h"
#include "suite/shell/view/map_selector.h"
#include "suite/shell/view/map_tool.h"

namespace lumbra {

struct IMap;

/// Shows the current project's map. It keeps the finished picture, and draws the map again only when it is told that
/// the view or the data changed. Dragging pans, unless the current tool takes the press.
class MapView final : public QWidget {
  Q_OBJECT

 public:
  explicit MapView(QWidget* parent = nullptr);
  ~MapView() override;

  /// The view as layers, plug-ins and tools know it. It also answers `IToolContext`.
  const Ref<IMapWindow>& facade() const { return facade_; }

  const ViewParameters& parameters() const { return parameters_; }
  void SetParameters(const ViewParameters& parameters);
  D_RECT Extent() const;
  D_DOT ToMap(QPointF window_point) const;

  /// A rectangle without extent is centred at the present scale.
  void GoTo(const D_RECT& rect);
  void ShowAll();
  /// About the centre.
  void Zoom(double factor);

  /// The map is drawn anew when the event loop is next idle.
  void Invalidate();
  /// Takes on the view that a caller gave the display of `Display()`, as a mark does when it is shown.
  void FollowDisplay();
  void UpdateOverlay();
  void SetRedraw(bool on);
  void ShowPreview(const QImage& picture);

  /// Null ends it.
  void Flash(const CGeomBase* shape);

  /// Changes the map's selection and shows the change on the picture: the old highlight is erased, the new one drawn.
  void ChangeSelection(const std::function<void(MapSelector&)>& change);
  /// Flashes what is selected, as a located record is shown.
  void FlashSelection();
  /// Of the current project's map; it does nothing without one.
  MapSelector Selector() const;

  /// Ends the current tool and starts this one, which may be null. False when it does not start.
  bool SetTool(const Ref<INetTool_UserBase>& tool, std::string_view argument);
  /// For the tool that is handling a press.
  D_DOT PickPoint(QPointF window_point, std::string_view prompt);
  std::optional<D_RECT> PickRect(QPointF window_point);

  /// Set to the present view.
  Ref<IDisplay> Display();
  bool IsDrawing() const { return drawing_; }

 signals:
  void ViewChanged();
  void CursorMoved(double x, double y);
  void StatusChanged(const QString& text);
  void MapDrawn();
  void SelectionChanged();
  void GestureEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// An image with the display that draws on it.
  struct Sheet {
    void Fit(QSize size, const ViewParameters& parameters);

    Image image;
    Ref<IDisplay> display;
  };

  struct Drag {
    QPointF from;
    QPointF to;
    bool pans;  ///< Else it spans a rectangle.
  };

  void DrawMap();
  void DrawLayersAndLabels(IMap& map);
  /// Where a picture of that size, drawn for those parameters, lies in the present view.
  QRectF PictureRect(const ViewParameters& drawn_for, QSize size) const;
  void PaintFlash(QPainter& painter) const;
  /// Whether the picture shows the present map, so that the selection can be drawn on it.
  bool PictureIsCurrent() const { return !stale_ && !drawing_ && map_.display; }
  void ShowTip();

  Ref<IMapWindow> facade_;
  ViewParameters parameters_;
  ViewParameters drawn_for_;
  Sheet map_;
  Sheet overlay_;
  QImage preview_;
  /// The last whole picture, shown stretched to the present view until a drawing has made a new one whole.
  QImage last_whole_;
  ViewParameters last_whole_for_;

  QTimer draw_timer_;
  bool stale_ = true;
  bool redraw_on_ = true;
  bool drawing_ = false;

  std::optional<Drag> drag_;
  Ref<INetTool_UserBase> tool_;
  bool press_picked_ = false;

  QTimer tip_timer_;
  QPointF resting_at_;

  Paths flash_;
  QTimer flash_timer_;
  int flash_phases_left_ = 0;
};

}  // namespace lumbra
