#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/display/custom_render.h"
#include "platform/display/display.h"
#include "platform/geodb/sets/sets.h"
#include "platform/object/object.h"

namespace lumbra {

/// Looks at the display while a layer draws.
class RendererSpy final : public Object<RendererSpy, ICustomRender> {
 public:
  // `look` must hold a function, since calling an empty std::function throws.
  explicit RendererSpy(std::function<void()> look) : look_(std::move(look)) {}
  HRESULT get_ProgID(std::string*) override { return S_OK; }
  HRESULT put_RenderInfo(const RenderInfo&) override { return S_OK; }
  HRESULT get_RenderInfo(RenderInfo*) override { return S_OK; }
  // The `draw` flag is left as the caller set it, so the spy has no say in whether the layer
  // draws.
  HRESULT BeforeDraw(IDisplay*, int16_t*) override {
    look_();
    return S_OK;
  }
  HRESULT BeforeDirectDraw(IDisplay*, int16_t*) override {
    look_();
    return S_OK;
  }

 private:
  std::function<void()> look_;
};

/// Hands everything to another display, and notes the cursor type of each set that it draws and what it is told
/// about the next drawing. Without a driver it stands for a display that has none.
class DisplayWatcher final : public Object<DisplayWatcher, IDisplay, IDisplayLayerFilter> {
 public:
  explicit DisplayWatcher(IDisplay* inner, bool with_driver = true) : inner_(inner), with_driver_(with_driver) {}

  Ref<ITransformation> GetTransformation() override { return inner_->GetTransformation(); }
  Painter& GetPainter() override { return inner_->GetPainter(); }
  int32_t GetBackgroundColor() override { return inner_->GetBackgroundColor(); }
  void Erase() override { inner_->Erase(); }
  void SetBreakPoll(std::function<bool()> poll) override { inner_->SetBreakPoll(std::move(poll)); }
  // Leaves no entry in `cursors`, as there is no set to ask for its type.
  DrawResult DrawClass(CObjectSpace* cls) override { return inner_->DrawClass(cls); }
  DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set) override {
    // Noted before the set is handed on, so the entry shows the type as the layer passed it.
    cursors.push_back(set->GetCursorType());
    return inner_->DrawSet(cls, set);
  }
  DrawResult DrawClassified(CObjectSpace* cls, CObjectSet* set, const Classification& classification) override {
    // A null set is still handed on but adds no entry, so `cursors` can be shorter than the number
    // of draws.
    if (set) cursors.push_back(set->GetCursorType());
    return inner_->DrawClassified(cls, set, classification);
  }
  void SetDrawMode(DrawMode mode) override {
    // Notes end in a space so that they can be joined: mode 1 and then labels gives "mode 1 labels
    // ".
    calls += fmt::format("mode {} ", static_cast<int>(mode));
    inner_->SetDrawMode(mode);
  }
  void SetLabelInfo(ILabelInfo* labels) override {
    // A null `labels` is noted in the same way, so the text does not tell setting from clearing.
    calls += "labels ";
    inner_->SetLabelInfo(labels);
  }
  void SetLayerFilter(std::string_view condition) override {
    calls += fmt::format("filter '{}' ", condition);
    // The inner display need not support filters; if it does not, the condition is noted and goes
    // no further.
    if (const auto filter = As<IDisplayLayerFilter>(inner_)) filter->SetLayerFilter(condition);
  }
  void SetRuleInfo(IRuleInfo* rules) override { inner_->SetRuleInfo(rules); }
  void SetTransparency(int16_t percent) override { inner_->SetTransparency(percent); }
  void BeginDynamicDraw() override { inner_->BeginDynamicDraw(); }
  void EndDynamicDraw() override { inner_->EndDynamicDraw(); }
  void BeginHighlight(const HighlightStyle& style) override { inner_->BeginHighlight(style); }
  void EndHighlight() override { inner_->EndHighlight(); }
  void DrawText(D_DOT position, double height, double width, std::string_view text) override {
    inner_->DrawText(position, height, width, text);
  }
  void DrawImage(const Image& image, const D_RECT& extent) override { inner_->DrawImage(image, extent); }

  std::vector<int16_t> cursors;
  std::string calls;

 private:
  HRESULT QueryUnlisted(const Guid& iid, void** out) override {
    // This test has to come before the query below, which would let the inner display answer with
    // its own driver. Calls through an interface obtained from that query go straight to the inner
    // display and are not noted.
    if (!with_driver_ && iid == IDisplayDriverAccess::kIid) return E_NOINTERFACE;
    return inner_->QueryInterface(iid, out);
  }

  // Not owned: the inner display must outlive the watcher.
  IDisplay* inner_;
  bool with_driver_;
};

}  // namespace lumbra
