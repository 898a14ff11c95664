/*
 * Forwards calls made on a counted object to a `MapView`, a widget whose lifetime is Qt's affair.
 * One object answers as window, data view, tool context and picker, so `GetMapPicker` returns the
 * object itself. The guarded pointer turns null when the widget is destroyed; from then on
 * commands do nothing, and queries give S_FALSE, null or default parameters.
 */
#include "suite/shell/view/map_view_facade.h"

#include <QPointer>

#include "platform/object/object.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {
namespace {

class MapViewFacade final : public Object<MapViewFacade, IMapWindow, IDataView, IToolContext, IMapPicker> {
 public:
  explicit MapViewFacade(MapView& view) : view_(&view) {}

  HRESULT Update(uint32_t parts) override {
    // The view set on the display is taken over before the new drawing is asked for, so that the
    // drawing shows it. With `kUpdateAllButMap` the view stays as it is and only the overlay is
    // renewed.
    if (view_ && parts != kUpdateAllButMap) view_->FollowDisplay();
    if (view_) parts == kUpdateAllButMap ? view_->UpdateOverlay() : view_->Invalidate();
    return OkOrFalse(view_);
  }
  HRESULT Refresh() override { return Update(kUpdateEverything); }
  HRESULT get_Display(Ref<IDisplay>* display) override { return view_ ? Give(display, view_->Display()) : S_FALSE; }
  HRESULT get_Extent(D_RECT* extent) override { return view_ ? Give(extent, view_->Extent()) : S_FALSE; }

  QWidget* GetWindow() override { return view_; }
  ViewParameters GetParameters() override { return view_ ? view_->parameters() : ViewParameters(); }
  void SetParameters(const ViewParameters& parameters) override {
    if (view_) view_->SetParameters(parameters);
  }
  void ShowPreview(const QImage& picture) override {
    if (view_) view_->ShowPreview(picture);
  }

  Ref<IMapPicker> GetMapPicker() override { return this; }
  QWidget* GetMainWindow() override { return view_ ? view_->window() : nullptr; }

  HRESULT PickPoint(const MapMouseEvent& event, std::string_view prompt, D_DOT* point, bool* picked) override {
    // Written even when the view is gone, so that the caller can test it; `point` is then left
    // alone.
    Give(picked, view_ != nullptr);
    return view_ ? Give(point, view_->PickPoint(PlaceOf(event), prompt)) : S_FALSE;
  }

  HRESULT PickRect(const MapMouseEvent& event, D_RECT* rect, bool* picked) override {
    const std::optional<D_RECT> spanned = view_ ? view_->PickRect(PlaceOf(event)) : std::nullopt;
    Give(picked, spanned.has_value());
    return spanned ? Give(rect, *spanned) : S_FALSE;
  }

 private:
  static QPointF PlaceOf(const MapMouseEvent& event) { return {event.window_point.x, event.window_point.y}; }

  QPointer<MapView> view_;
};

}  // namespace

Ref<IMapWindow> CreateMapViewFacade(MapView& view) { return MapViewFacade::Create(view); }

}  // namespace lumbra
