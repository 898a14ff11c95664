#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/utility/prop_reference.h"
#include "platform/object/variant.h"

// Values and sequences of the program that persist in a settings tree.

namespace lumbra {

/// A text or a whole number as one setting of a block, or as an element of a sequence. A number is stored as
/// `kNumberType`.
template <class T, VarType kNumberType = VT_INT>
class CQelProp final : public CQelPropReference {
 public:
  CQelProp() = default;
  CQelProp(CQelPropReference& block, std::string_view name) { AttachParent(&block, name); }

  bool OnSetValue(const Variant& loaded) override {
    if constexpr (std::is_integral_v<T>) {
      return Take(loaded.ToInt32());
    } else {
      return Take(loaded.ToText());
    }
  }

  bool OnGetValue(Variant* stored) override {
    if constexpr (std::is_integral_v<T>) {
      *stored = Variant::OfInteger(kNumberType, value);
    } else {
      *stored = Variant::Text(value);
    }
    return true;
  }

  T value{};

 private:
  bool Take(const std::optional<T>& converted) {
    value = converted.value_or(value);
    return converted.has_value();
  }
};

/// What a sequence makes of an index for which no element is stored.
enum class MissingElement { kDefault, kSkipped };

/// Owns references of the class `T`, which are stored as the children "L_0", "L_1" and so on. An element keeps its
/// address until it is removed or the sequence is updated from its node.
template <class T, MissingElement kMissing>
class PropSequence final : public CQelPropReference {
 public:
  PropSequence() = default;
  PropSequence(CQelPropReference& block, std::string_view name) { AttachParent(&block, name); }

  size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }
  T& At(size_t index) const { return *elements_.at(index); }

  /// A new default element at the end.
  T& Add() { return *elements_.emplace_back(std::make_unique<T>()); }

  /// Whether there was any to remove.
  template <class Predicate>
  bool RemoveIf(Predicate matches) {
    return std::erase_if(elements_, [&](const std::unique_ptr<T>& element) { return matches(*element); }) > 0;
  }
  bool Remove(const T* element) {
    return RemoveIf([element](const T& candidate) { return &candidate == element; });
  }
  void RemoveAll() { elements_.clear(); }

  bool Commit(bool notify = true) override {
    if (CQelPropNode* const node = GetNode()) {
      node->RemoveChildren();
      node->SetCompress(true);
    }

    DetachChildren();
    for (size_t index = 0; index < size(); ++index) At(index).AttachParent(this, NameAt(index));
    return CQelPropReference::Commit(notify);
  }

  bool Update() override {
    const CQelPropNode* const node = GetNode();
    if (!node) return false;

    RemoveAll();
    for (size_t index = 0; index < node->children().size(); ++index) {
      if (node->HasChild(NameAt(index))) {
        Add().AttachParent(this, NameAt(index));
      } else if (kMissing == MissingElement::kDefault) {
        Add();
      }
    }
    return CQelPropReference::Update();
  }

 private:
  static std::string NameAt(size_t index) { return "L_" + std::to_string(index); }

  std::vector<std::unique_ptr<T>> elements_;
};

template <class T>
using CQelPropArray = PropSequence<T, MissingElement::kDefault>;
template <class T>
using CQelPropList = PropSequence<T, MissingElement::kSkipped>;

}  // namespace lumbra
