#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "platform/object/unknown.h"

namespace lumbra {

/// The base of an implementation that several classes share. `Parts` are interfaces and other such implementations.
///
/// Parts are inherited virtually: an operation implemented here serves every interface of the final class that extends
/// the one listed, and a part that takes constructor arguments gets them from the final class's initialiser list.
template <class... Parts>
class Implements : public virtual Parts... {
 public:
  using Listed = Implements;

  /// The interface `iid` among the parts and all that they extend, not counted; else null.
  void* FindListedInterface(const Guid& iid) {
    void* found = nullptr;
    (void)((found = Find<Parts>(this, iid)) || ...);
    return found;
  }

 private:
  template <class Part>
  static void* Find(Part* part, const Guid& iid) {
    if constexpr (requires { typename Part::Listed; }) {
      return static_cast<typename Part::Listed*>(part)->FindListedInterface(iid);
    } else if constexpr (requires { typename Part::Extended; }) {
      return iid == Part::kIid ? part : Find<typename Part::Extended>(part, iid);
    } else {
      return nullptr;
    }
  }
};

/// Counting, identity and aggregation: all of an object that does not depend on its class. Derive from `Object`.
class ObjectCore : public virtual IUnknown {
 public:
  ObjectCore(const ObjectCore&) = delete;
  ObjectCore& operator=(const ObjectCore&) = delete;

  HRESULT QueryInterface(const Guid& iid, void** out) final { return Controller().QueryInterface(iid, out); }
  uint32_t AddRef() final { return Controller().AddRef(); }
  uint32_t Release() final { return Controller().Release(); }

  /// Finishes an object that was just allocated, as a part of `outer` when there is one. `own` receives the reference
  /// that keeps it alive. When `FinalConstruct` fails, the object is destroyed and that failure answered.
  static HRESULT Start(ObjectCore* object, IUnknown* outer, Ref<IUnknown>* own);

  /// Expires when the last reference goes, before `FinalRelease`. See `WeakRef`.
  std::weak_ptr<const void> Lifetime();

 protected:
  ObjectCore();
  virtual ~ObjectCore();

  /// Construction that may fail or hand out `this`.
  virtual HRESULT FinalConstruct() { return S_OK; }

  /// Runs before the destructor, also after a failed `FinalConstruct`, and may still hand out `this` briefly.
  virtual void FinalRelease() {}

  /// Asked for an interface that the class does not list. An outer object passes the question to its inner one.
  virtual HRESULT QueryUnlisted(const Guid& /*iid*/, void** /*out*/) { return E_NOINTERFACE; }

 private:
  /// The object's own count and interfaces. The interfaces of an aggregated object lead to its outer object instead.
  class Own final : public IUnknown {
   public:
    explicit Own(ObjectCore& object) : object_(object) {}
    HRESULT QueryInterface(const Guid& iid, void** out) override;
    uint32_t AddRef() override { return ++count_; }
    uint32_t Release() override;

   private:
    ObjectCore& object_;
    std::atomic<uint32_t> count_ = 1;
  };

  virtual void* FindInterface(const Guid& iid) = 0;
  IUnknown& Controller() { return outer_ ? *outer_ : own_; }

  Own own_{*this};
  IUnknown* outer_ = nullptr;
  std::shared_ptr<const void> lifetime_;
  bool dying_ = false;
};

/// The base of a counted class, which lists its interfaces and shared implementations once:
///
///     class CCancel final : public Object<CCancel, ICancel> { ... };
///     Ref<ICancel> cancel = CCancel::Create();
template <class Self, class... Parts>
class Object : public ObjectCore, public Implements<Parts...> {
 public:
  using Listed = Implements<Parts...>;

  /// A new object, or null when its `FinalConstruct` failed.
  template <class... Arguments>
  static Ref<Self> Create(Arguments&&... arguments) {
    Self* object = new Self(std::forward<Arguments>(arguments)...);
    Ref<IUnknown> own;
    return Succeeded(Start(object, nullptr, &own)) ? object : nullptr;
  }

  /// The class factory; see `CreateInstance`.
  static HRESULT CreateInside(IUnknown* outer, Ref<IUnknown>* own) { return Start(new Self, outer, own); }

 private:
  void* FindInterface(const Guid& iid) final { return Listed::FindListedInterface(iid); }
};

/// How many counted objects exist in the process.
size_t LiveObjectCount();

}  // namespace lumbra
