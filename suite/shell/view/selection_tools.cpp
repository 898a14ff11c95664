#include "suite/shell/view/selection_tools.h"

#include <QPointer>

#include "platform/display/raster/painter.h"
#include "platform/object/object.h"
#include "suite/shell/view/identify_pane.h"
#include "suite/shell/view/map_selector.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {
namespace {

constexpr Pen kOutlinePen{{0, 120, 215}, 2};

using RingClosed = std::function<void(std::span<const D_DOT> ring, SelectType type)>;

class SelectionTool final : public Object<SelectionTool, INetTool_UserBase> {
 public:
  SelectionTool(SelectionShape shape, MapView& view, RingClosed closed = {}, std::function<void()> picked = {})
      : shape_(shape), view_(&view), closed_(std::move(closed)), picked_(std::move(picked)) {}

  HRESULT OnActivate(std::string_view, IToolContext* context) override {
    picker_ = context ? context->GetMapPicker() : nullptr;
    return picker_ && view_ ? S_OK : S_FALSE;
  }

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
    if (shape_ == SelectionShape::kRectangle) {
      D_RECT rect;
      if (picker_->PickRect(event, &rect, &picked) == S_OK && picked && view_) {
        view_->ChangeSelection([&](MapSelector& selector) { selector.InRect(rect, type); });
        return S_OK;
      }
    }
    if (picker_->PickPoint(event, "", &point, &picked) != S_OK || !picked || !view_) return S_OK;

    if (shape_ != SelectionShape::kPolygon) {
      const double distance = kPickPixels / view_->parameters().scale_x;
      view_->ChangeSelection([&](MapSelector& selector) { selector.AtPoint(point, distance, type); });
      if (picked_) picked_();
    } else if (ClosesRing(event.window_point)) {
      const std::vector<D_DOT> ring = std::exchange(ring_, {});
      view_->UpdateOverlay();
      closed_(ring, type);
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
  bool ClosesRing(D_DOT window_point) const {
    if (ring_.size() < 3) return false;
    const D_DOT first = view_->Display()->GetTransformation()->LpToWp(ring_.front());
    return std::hypot(first.x - window_point.x, first.y - window_point.y) <= 2 * kPickPixels;
  }

  SelectionShape shape_;
  QPointer<MapView> view_;
  RingClosed closed_;
  std::function<void()> picked_;
  Ref<IMapPicker> picker_;
  std::vector<D_DOT> ring_;
};

}  // namespace

Ref<INetTool_UserBase> CreateSelectionTool(SelectionShape shape, MapView& view) {
  return SelectionTool::Create(shape, view, [&view](std::span<const D_DOT> ring, SelectType type) {
    view.ChangeSelection([&](MapSelector& selector) { selector.InPolygon(ring, type); });
  });
}

Ref<INetTool_UserBase> CreateIdentifyTool(MapView& view) {
  return SelectionTool::Create(SelectionShape::kPoint, view, RingClosed(), [&view] { ShowIdentifyPane(view); });
}

Ref<INetTool_UserBase> CreateRegionTool(MapView& view, std::function<void(std::span<const D_DOT> ring)> closed) {
  return SelectionTool::Create(SelectionShape::kPolygon, view,
                               [closed = std::move(closed)](std::span<const D_DOT> ring, SelectType) { closed(ring); });
}

}  // namespace lumbra
