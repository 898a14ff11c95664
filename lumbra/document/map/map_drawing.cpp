/*
 * Draws a map onto a display and works out its extent. A full drawing lifts the display's limits,
 * hands it the map's projection settings, then draws either the name alone or the layers and what
 * surrounds them. The layer and theme passes share one cancel flag, which is read and cleared
 * after each of them. The extent is the root group's, joined with the active page frame unless the
 * caller leaves that out.
 */
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/map/map.h"
#include "platform/display/display.h"
#include "platform/framework/carto/frame_manager.h"
#include "platform/framework/user_break.h"

namespace lumbra {
namespace {

constexpr int16_t kLayerPass = 1;

// The characters of a map's name in a layout view, in pixels.
constexpr double kNameHeight = 20;
constexpr double kNameWidth = 15;

// A display that has no IDisplayView keeps its limits. The old values are not stored, so they are
// not put back after the drawing.
void LiftDrawingLimits(IDisplay* display) {
  const auto view = As<IDisplayView>(display);
  if (!view) return;

  view->SetClipRect({});
  view->SetQueryRect({});
  view->SetFeatureLimit(0);
}

void DrawMapName(IDisplay& display, std::string_view name) {
  if (const Ref<ITransformation> transformation = display.GetTransformation()) {
    display.DrawText(transformation->GetCenter(), kNameHeight, kNameWidth, name);
  }
}

}  // namespace

HRESULT CLumbra::Draw(IDisplay* display) {
  if (!display) return S_FALSE;

  LiftDrawingLimits(display);
  PrepareTransformation(*display);
  if (draw_name_ && view_mode_ == ViewDispMode::kLayout) {
    DrawMapName(*display, LayerNameOf(*root_));
    return S_OK;
  }

  root_->Draw(kLayerPass, display, cancel_.get());
  // Taken before the theme pass, so that pass starts with a clear flag and the answer tells only
  // whether the layers were broken off.
  const bool cancelled = TakeCancelFlag();

  if (const auto themes = root_.As<IThemeRender>()) themes->DrawThemesPass2(display, cancel_.get());
  TakeCancelFlag();  // Left set, it would stop the next drawing at its first hidden layer.

  DrawTierObjects(display);
  mark_surround_->Draw(display);
  Frames()->Draw(display);
  return cancelled ? kMapDrawCancelled : S_OK;
}

HRESULT CLumbra::Draw(IDisplay* display, const D_RECT& /*envelope*/) {
  // The result is dropped, so a cancelled drawing answers S_OK here too.
  Draw(display);
  return S_OK;
}

HRESULT CLumbra::DynamicDraw(IDisplay* display) {
  if (!display || UserBreak()) return S_FALSE;

  PrepareTransformation(*display);
  display->BeginDynamicDraw();
  root_->DynamicDraw(display);
  display->EndDynamicDraw();
  return S_OK;
}

void CLumbra::PrepareTransformation(IDisplay& display) {
  const Ref<ITransformation> transformation = display.GetTransformation();
  if (!transformation) return;

  // An undefined reference leaves the display's own target in place, while the projection switch
  // is set either way.
  if (header_.target_reference.defined) transformation->SetTargetSRS(header_.target_reference);
  transformation->SetDynamicProjection(header_.dynamic_projection != 0);
}

bool CLumbra::TakeCancelFlag() {
  const bool cancelled = IsCancelled(cancel_.get());
  cancel_->put_bCancel(false);
  return cancelled;
}

HRESULT CLumbra::SetDispMapName(int32_t draw_name, const ViewDispMode* mode) {
  if (!mode) return S_FALSE;

  draw_name_ = draw_name;
  view_mode_ = *mode;
  SetPropertyOf(root_.get(), "ViewDispMode", Variant::I4(static_cast<int32_t>(view_mode_)));
  return S_OK;
}

HRESULT CLumbra::GetDispMapName(int32_t* draw_name, ViewDispMode* mode) {
  return Give(draw_name, draw_name_) == S_OK ? Give(mode, view_mode_) : S_FALSE;
}

HRESULT CLumbra::GetMapBound(D_RECT* bound, int32_t* valid) {
  // Without a flag the frames are asked for, as by any flag but the one that leaves them out.
  const bool with_frames = !valid || *valid != kBoundWithoutFrames;

  if (header_.target_reference.defined) root_->SetMapDynamicProj(&header_.target_reference);
  root_->put_ProjTransFlag(header_.dynamic_projection);
  const HRESULT result = root_->GetLayerBound(bound, valid);
  if (Failed(result) || !bound) return result;  // The root group has answered where there is nothing to copy.

  map_bound_ = *bound;
  if (D_RECT frame; with_frames && FrameManager().GetActiveFrameBound(&frame)) {
    map_bound_.Include(frame);
    *bound = map_bound_;
  }
  return result;
}

HRESULT CLumbra::get_Bound(D_RECT* bound) {
  D_RECT found;
  int32_t valid = 0;
  GetMapBound(&found, &valid);
  // With no layer counted, a default rectangle is given even if a frame was joined: a count of 0
  // gives D_RECT{}, a count of 3 gives what was found.
  return Give(bound, valid ? found : D_RECT{});
}

}  // namespace lumbra
