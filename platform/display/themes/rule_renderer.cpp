#include "platform/display/themes/rule_renderer.h"

#include "platform/display/stored_block.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "RUL1";

}  // namespace

HRESULT RuleRenderer::get_Symbolized(int32_t* count) {
  const size_t others = rules_.item(rules_.item_count()) ? 1 : 0;
  return Give(count, static_cast<int32_t>(rules_.item_count() + others));
}

HRESULT RuleRenderer::Load(IStream* stream) {
  Classification rules;
  const HRESULT result = LoadBlock(stream, kSignature, rules);
  if (result == S_OK) rules_ = std::move(rules);
  return result;
}

HRESULT RuleRenderer::Save(IStream* stream, bool /*clear_dirty*/) { return SaveBlock(stream, kSignature, rules_); }

}  // namespace lumbra
