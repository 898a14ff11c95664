#pragma once

#include "platform/display/themes/renderer.h"
#include "platform/object/object.h"

namespace lumbra {

/// The class behind `CLSID_Renderer`.
class RuleRenderer final : public Object<RuleRenderer, ISymbolization, IRuleInfo> {
 public:
  const Classification& GetRules() override { return rules_; }
  void SetRules(Classification rules) override { rules_ = std::move(rules); }

  HRESULT get_Symbolized(int32_t* count) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;
  HRESULT GetSymbolizationClassID(Guid* class_id) override { return Give(class_id, CLSID_Renderer); }

 private:
  Classification rules_;
};

}  // namespace lumbra
