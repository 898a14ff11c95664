#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/object/unknown.h"

namespace lumbra {

struct FeatureSymbols;
struct IDisplay;

/// A custom renderer's settings: text up to the first zero byte.
using RenderInfo = std::array<char, 128>;

/// A component, created by its ProgID, that takes part in a layer's drawing.
struct ICustomRender : Interface<"1191AB86-5D5D-4A5B-85B1-E8C95DAAD2F1"_guid> {
  virtual HRESULT get_ProgID(std::string* prog_id) = 0;
  virtual HRESULT put_RenderInfo(const RenderInfo& info) = 0;
  virtual HRESULT get_RenderInfo(RenderInfo* info) = 0;
  /// The layer owns the renderer, which therefore must not count this reference.
  virtual HRESULT put_Layer(IUnknown* /*layer*/) { return S_OK; }

  // Around the layer's drawing, and around its labels. Setting `draw` to 0 stops the layer's own drawing.
  virtual HRESULT BeforeDraw(IDisplay* /*display*/, int16_t* /*draw*/) { return S_OK; }
  virtual HRESULT AfterDraw(IDisplay* /*display*/) { return S_OK; }
  virtual HRESULT BeforeDirectDraw(IDisplay* /*display*/, int16_t* /*draw*/) { return S_OK; }
  virtual HRESULT AfterDirectDraw(IDisplay* /*display*/) { return S_OK; }

  /// The display calls this before each feature. The renderer may change the symbols, or answer false to leave it out.
  virtual bool BeforeFeature(int64_t /*object_id*/, FeatureSymbols* /*symbols*/) { return true; }
};

}  // namespace lumbra
