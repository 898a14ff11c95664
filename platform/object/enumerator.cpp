#include "platform/object/enumerator.h"

#include "platform/object/object.h"

namespace lumbra {
namespace {

using ValueAt = std::function<std::optional<Variant>(size_t)>;

class Enumerator final : public Object<Enumerator, IEnumVARIANT> {
 public:
  Enumerator(ValueAt value_at, size_t position) : value_at_(std::move(value_at)), position_(position) {}

  HRESULT Next(Variant* value) override {
    if (!value) return E_POINTER;
    const std::optional<Variant> next = value_at_(position_);
    *value = next.value_or(Variant());
    if (!next) return S_FALSE;
    ++position_;
    return S_OK;
  }

  HRESULT Skip(uint32_t count) override {
    for (Variant skipped; count > 0; --count) {
      if (Next(&skipped) != S_OK) return S_FALSE;
    }
    return S_OK;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT Clone(Ref<IEnumVARIANT>* copy) override { return Give(copy, Create(value_at_, position_), E_POINTER); }

 private:
  ValueAt value_at_;
  size_t position_;
};

}  // namespace

Ref<IEnumVARIANT> MakeSnapshotEnumerator(std::vector<Variant> values) {
  return MakeLiveEnumerator([values = std::move(values)](size_t index) {
    return index < values.size() ? std::optional(values[index]) : std::nullopt;
  });
}

Ref<IEnumVARIANT> MakeLiveEnumerator(ValueAt value_at) { return Enumerator::Create(std::move(value_at), 0); }

}  // namespace lumbra
