#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "platform/object/guid.h"
#include "platform/object/result.h"

namespace lumbra {

/// The root of every interface. Interfaces inherit virtually, so any interface pointer converts to `IUnknown*`.
/// Hold objects in a `Ref` and ask with `As` instead of calling these operations.
struct IUnknown {
  static constexpr Guid kIid = "00000000-0000-0000-C000-000000000046"_guid;

  /// Gives the interface `iid` with a reference added, or null and E_NOINTERFACE.
  virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

/// Declares an interface by its identifier and the interface that it extends:
///
///     struct IGroupLayer : Interface<"0A1B2C3D-..."_guid, IMapLayer> { virtual HRESULT Clear() = 0; };
template <Guid Id, class Base = IUnknown>
struct Interface : virtual Base {
  static constexpr Guid kIid = Id;
  using Extended = Base;
};

/// A counted reference to an object, or null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() {
    if (object_) object_->Release();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over a reference that is already counted.
  static Ref Adopt(T* object) {
    Ref adopted;
    adopted.object_ = object;
    return adopted;
  }

  /// Another interface of the same object; null when there is no object or it does not answer `I`.
  template <class I>
  Ref<I> As() const;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }

 private:
  T* object_ = nullptr;
};

/// The interface `I` of `object`; null when there is no object or it does not answer `I`.
template <class I>
Ref<I> As(IUnknown* object) {
  static_assert(
      !requires { typename I::Listed; }, "Ask for an interface; reach a class with dynamic_cast.");
  void* found = nullptr;
  if (object) object->QueryInterface(I::kIid, &found);
  return Ref<I>::Adopt(static_cast<I*>(found));
}

template <class T>
template <class I>
Ref<I> Ref<T>::As() const {
  return lumbra::As<I>(object_);
}

/// The one address that stands for an object, whichever of its interfaces is given. Not counted.
inline IUnknown* IdentityOf(IUnknown* object) { return As<IUnknown>(object).get(); }

inline bool IsSameObject(IUnknown* a, IUnknown* b) { return IdentityOf(a) == IdentityOf(b); }

}  // namespace lumbra
