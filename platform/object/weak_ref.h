#pragma once

#include <memory>

#include "platform/object/object.h"

namespace lumbra {

/// A reference that does not keep its object alive and turns null when the object goes: the way back from a child to
/// its owner. It is for the thread that uses the object.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : object_(object) {
    if (auto* core = dynamic_cast<ObjectCore*>(static_cast<IUnknown*>(object))) lifetime_ = core->Lifetime();
  }

  Ref<T> Lock() const { return lifetime_.expired() ? nullptr : object_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> lifetime_;
};

}  // namespace lumbra
