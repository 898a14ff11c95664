#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/variant.h"

namespace lumbra {

/// Declares the interface `Self` as a position in a sequence of `Value`.
template <Guid Id, class Self, class Value>
struct Enumerator : Interface<Id> {
  using Element = Value;

  /// The next value; at the end an empty one and S_FALSE.
  virtual HRESULT Next(Value* value) = 0;
  /// S_FALSE when fewer than `count` values were left.
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  /// Another enumerator at the same position.
  virtual HRESULT Clone(Ref<Self>* copy) = 0;
};

struct IEnumVARIANT : Enumerator<"00020404-0000-0000-C000-000000000046"_guid, IEnumVARIANT, Variant> {};

/// The enumerator `I` over a sequence that may change meanwhile.
template <class I>
class LiveEnumerator final : public Object<LiveEnumerator<I>, I> {
 public:
  using Element = typename I::Element;
  /// Answers nothing past the end, and keeps its source alive.
  using ElementAt = std::function<std::optional<Element>(size_t index)>;

  explicit LiveEnumerator(ElementAt element_at, size_t position = 0)
      : element_at_(std::move(element_at)), position_(position) {}

  HRESULT Next(Element* element) override {
    if (!element) return E_POINTER;
    const std::optional<Element> next = element_at_(position_);
    *element = next.value_or(Element());
    if (!next) return S_FALSE;
    ++position_;
    return S_OK;
  }

  HRESULT Skip(uint32_t count) override {
    for (Element skipped; count > 0; --count) {
      if (Next(&skipped) != S_OK) return S_FALSE;
    }
    return S_OK;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT Clone(Ref<I>* copy) override { return Give(copy, LiveEnumerator::Create(element_at_, position_), E_POINTER); }

 private:
  ElementAt element_at_;
  size_t position_;
};

/// Walks the values as they are now.
Ref<IEnumVARIANT> MakeSnapshotEnumerator(std::vector<Variant> values);

}  // namespace lumbra
