/*
 * Turns clicks and drags on the map into selections or an identify query. A single tool class does
 * the picking for all of them; which callbacks in `PickActions` are set decides whether it gathers
 * points, rectangles or polygon corners. The callbacks for selecting go through `SelectOnMap`,
 * which refuses when no layer is selectable and otherwise changes the selection by way of the
 * view. A polygon's corners live in the tool between clicks and are drawn on the overlay.
 */
#include "suite/shell/view/selection_tools.h"

#include <QMenu>
#include <QPointer>

#include "platform/display/raster/painter.h"
#include "platform/object/object.h"
#include "platform/os/messages.h"
#include "suite/shell/view/identify_pane.h"
#include "suite/shell/view/map_selector.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {
namespace {

constexpr Pen kOutlinePen{{0, 120, 215}, 2};

class PickTool final : public Object<PickTool, INetTool_UserBase> {
 public:
  PickTool(MapView& view, PickActions actions) : view_(&view), actions_(std::move(actions)) {}

  HRESULT OnActivate(std::string_view, IToolContext* context) override {
    picker_ = context ? context->GetMapPicker() : nullptr;
    return picker_ && view_ ? S_OK : S_FALSE;
  }

  // Corners are kept in map coordinates and converted at each drawing, so the outline stays in
  // place on the map when the view changes. It is left open: no line runs from the last corner
  // back to the first.
  HRESULT OnDraw(IDisplay* display) override {
    if (!display || ring_.empty()) return S_OK;
    std::vector<D_DOT> in_window;
    for (const D_DOT corner : ring_) in_window.push_back(display->GetTransformation()->LpToWp(corner));
    display->GetPainter().DrawPolyline(in_window, kOutlinePen);
    return S_OK;
  }

  HRESULT OnMouseDown(const MapMouseEvent& event) override {
    const SelectType type = SelectTypeFor(event.shift, event.control);
    D_DOT point;
    bool picked = false;
    // A `ring` takes precedence: with one set, `rect` and `point` are not called.
    if (actions_.rect && !actions_.ring) {
      // Esc, the key of 漫游, may end the tool while a rectangle is being spanned; then nothing is picked.
      const Ref<IMapPicker> picker = picker_;
      D_RECT rect;
      const bool spanned = picker->PickRect(event, &rect, &picked) == S_OK && picked;
      // `PickRect` runs an event loop, in which `OnDeactivate` may have cleared `picker_`; a null
      // one means that the tool has ended. The local reference above keeps the picker alive
      // through the call.
      if (!picker_ || !view_) return S_OK;
      if (spanned) {
        actions_.rect(rect, type);
        return S_OK;
      }
    }
    // A click without a drag spans nothing and comes down here, to be picked as a point.
    if (picker_->PickPoint(event, "", &point, &picked) != S_OK || !picked || !view_) return S_OK;

    if (!actions_.ring) {
      // Turns a pixel tolerance into map units, so that it covers the same width on screen at any
      // scale: at a `scale_x` of 2 it is half of `kPickPixels`, at 0.5 it is twice that.
      if (actions_.point) actions_.point(point, kPickPixels / view_->parameters().scale_x, type);
    } else if (ClosesRing(event.window_point)) {
      // The corners are taken out first, so the overlay loses the outline before the action runs
      // and the next click starts a new ring. The closing click is not added: three corners and a
      // fourth click on the first give a ring of three.
      const std::vector<D_DOT> ring = std::exchange(ring_, {});
      view_->UpdateOverlay();
      actions_.ring(ring, type);
    } else {
      ring_.push_back(point);
      view_->UpdateOverlay();
    }
    return S_OK;
  }

  HRESULT OnRefresh(IDisplay*) override { return S_OK; }
  HRESULT OnDeactivate() override {
    ring_.clear();
    picker_ = nullptr;
    return S_OK;
  }

 private:
  // Measured in window pixels, so closing is equally easy at any scale. With fewer than three
  // corners stored a click never closes, even right on the first one; the earliest that can is the
  // fourth.
  bool ClosesRing(D_DOT window_point) const {
    if (ring_.size() < 3) return false;
    const D_DOT first = view_->Display()->GetTransformation()->LpToWp(ring_.front());
    return std::hypot(first.x - window_point.x, first.y - window_point.y) <= 2 * kPickPixels;
  }

  QPointer<MapView> view_;
  PickActions actions_;
  Ref<IMapPicker> picker_;
  std::vector<D_DOT> ring_;
};

void SayNoLayerIsSelectable(MapView& view) {
  emit view.StatusChanged(QObject::tr("没有可选择的图层: 点击图层的锁, 直到它显示为箭头"));
}

void SelectWhere(MapView& view) {
  const std::optional<std::string> condition =
      AskForText({.caption = "条件选择", .prompt = "属性条件, 如 管径 >= 300:"});
  if (!condition) return;
  std::optional<std::string> objection;
  // When no layer is selectable the callback does not run, `objection` stays empty, and the status
  // bar's message is the only one.
  SelectOnMap(view, [&](MapSelector& selector) { objection = selector.Where(*condition, COPYSECTION); });
  if (objection) MessageBox({*objection, MessageKind::kWarning, Buttons::kOk, "条件选择"});
}

}  // namespace

void SelectOnMap(MapView& view, const std::function<void(MapSelector&)>& change) {
  // With every layer locked, a pick would only drop what is selected.
  if (!view.Selector().HasSelectableLayer()) return SayNoLayerIsSelectable(view);
  view.ChangeSelection(change);
}

Ref<INetTool_UserBase> CreatePickTool(MapView& view, PickActions actions) {
  return PickTool::Create(view, std::move(actions));
}

Ref<INetTool_UserBase> CreateSelectionTool(SelectionShape shape, MapView& view) {
  // The actions hold the view by plain reference. `PickTool` tests its guarded pointer before it
  // calls one, so they do not run once the view is gone.
  const auto at_point = [&view](D_DOT point, double distance, SelectType type) {
    SelectOnMap(view, [&](MapSelector& selector) { selector.AtPoint(point, distance, type); });
  };
  PickActions actions{.point = at_point};
  if (shape == SelectionShape::kRectangle) {
    actions.rect = [&view](const D_RECT& rect, SelectType type) {
      SelectOnMap(view, [&](MapSelector& selector) { selector.InRect(rect, type); });
    };
  }
  if (shape == SelectionShape::kPolygon) {
    actions.ring = [&view](std::span<const D_DOT> ring, SelectType type) {
      SelectOnMap(view, [&](MapSelector& selector) { selector.InPolygon(ring, type); });
    };
  }
  return CreatePickTool(view, std::move(actions));
}

Ref<INetTool_UserBase> CreateIdentifyTool(MapView& view) {
  return CreatePickTool(view, {.point = [&view](D_DOT point, double distance, SelectType) {
                          // Tested here because `SelectOnMap`, which would do it, also goes
                          // through `ChangeSelection`, and identifying must leave the selection
                          // alone.
                          if (!view.Selector().HasSelectableLayer()) return SayNoLayerIsSelectable(view);
                          IdentifyAt(view, point, distance);
                        }});
}

void FillSelectionCommands(QMenu& menu, MapView& view) {
  const auto tool = [&view](SelectionShape shape) {
    // Each use of the command makes a new tool, so a half-drawn polygon is not carried over.
    return [&view, shape] { view.SetTool(CreateSelectionTool(shape, view), {}); };
  };
  menu.addAction(QObject::tr("漫游"), QKeySequence("Esc"), &view, [&view] { view.SetTool(nullptr, {}); });
  menu.addAction(QObject::tr("识别"), &view, [&view] { view.SetTool(CreateIdentifyTool(view), {}); });
  menu.addAction(QObject::tr("点选"), &view, tool(SelectionShape::kPoint));
  menu.addAction(QObject::tr("框选"), &view, tool(SelectionShape::kRectangle));
  menu.addAction(QObject::tr("多边形选择"), &view, tool(SelectionShape::kPolygon));
  menu.addAction(QObject::tr("条件选择..."), &view, [&view] { SelectWhere(view); });
  // Goes past `SelectOnMap` on purpose of its check: clearing works even while every layer is
  // locked.
  menu.addAction(QObject::tr("清除选择"), &view,
                 [&view] { view.ChangeSelection([](MapSelector& selector) { selector.Clear(); }); });
}

}  // namespace lumbra
