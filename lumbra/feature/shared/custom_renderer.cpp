#include "lumbra/feature/shared/custom_renderer.h"

#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"

namespace lumbra {

StoredRenderer StoredRenderer::Of(ICustomRender* renderer) {
  StoredRenderer stored;
  if (!renderer) return stored;

  renderer->get_ProgID(&stored.prog_id);
  renderer->get_RenderInfo(&stored.settings);
  stored.prog_id = CutToGbkSize(stored.prog_id, kProgIdWidth - 1);
  return stored;
}

Ref<ICustomRender> StoredRenderer::Create() const {
  const auto renderer = prog_id.empty() ? nullptr : CreateInstance<ICustomRender>(prog_id);
  if (renderer) renderer->put_RenderInfo(settings);
  return renderer;
}

void CustomRenderer::Install(const Variant& property, IUnknown* layer) {
  renderer_ = property.type() == VT_UNKNOWN ? property.object().As<ICustomRender>() : nullptr;
  Introduce(layer);
}

void CustomRenderer::Introduce(IUnknown* layer) const {
  if (renderer_) renderer_->put_Layer(IdentityOf(layer));
}

void CustomRenderer::AroundDraw(IDisplay& display, const std::function<void()>& draw) const {
  const Ref<ICustomRender> renderer = renderer_;  // A hook may install another.
  int16_t wanted = 1;
  if (renderer) renderer->BeforeDraw(&display, &wanted);
  if (wanted > 0) draw();
  if (renderer) renderer->AfterDraw(&display);
}

bool CustomRenderer::AroundLabels(IDisplay& display, const std::function<void()>& draw) const {
  const Ref<ICustomRender> renderer = renderer_;
  int16_t wanted = 1;
  if (renderer) renderer->BeforeDirectDraw(&display, &wanted);
  if (wanted <= 0) return false;

  draw();
  if (renderer) renderer->AfterDirectDraw(&display);
  return true;
}

}  // namespace lumbra
