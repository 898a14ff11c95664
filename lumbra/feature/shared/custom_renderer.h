#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lumbra/document/tree/property_names.h"
#include "platform/display/custom_render.h"
#include "platform/display/display.h"
#include "platform/storage/archive.h"

namespace lumbra {

/// A custom renderer as it is stored; all zero for none.
struct StoredRenderer {
  static constexpr size_t kProgIdWidth = 56;

  static StoredRenderer Of(ICustomRender* renderer);
  /// Null when the ProgID names no such class.
  Ref<ICustomRender> Create() const;

  std::string prog_id;
  RenderInfo settings{};
};

template <class Archive>
void Transfer(Archive& ar, StoredRenderer& renderer) {
  ar(GbkText<StoredRenderer::kProgIdWidth>(renderer.prog_id), renderer.settings);
}

/// A layer's custom renderer, or none.
class CustomRenderer {
 public:
  /// Takes the value of `kCustomRenderProperty`. Anything but an `ICustomRender` under VT_UNKNOWN leaves none.
  void Install(const Variant& property, IUnknown* layer);
  /// Again whenever the layer's class changes, and with null before the layer goes.
  void Introduce(IUnknown* layer) const;

  explicit operator bool() const { return static_cast<bool>(renderer_); }
  /// Empty for none.
  Variant AsOption() const { return renderer_ ? Variant::Unknown(renderer_.get()) : Variant(); }
  StoredRenderer Stored() const { return StoredRenderer::Of(renderer_.get()); }

  /// Runs `draw` between the renderer's hooks, unless the first of them declines.
  void AroundDraw(IDisplay& display, const std::function<void()>& draw) const;
  /// The same for labels. When the first hook declines, the second is left out too and the answer is false.
  bool AroundLabels(IDisplay& display, const std::function<void()>& draw) const;

 private:
  Ref<ICustomRender> renderer_;
};

}  // namespace lumbra
