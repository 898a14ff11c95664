#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/unknown.h"

namespace lumbra {

/// A class that can be created by its class ID or either of its ProgIDs. The texts are literals.
struct ClassEntry {
  Guid class_id;
  HRESULT (*create)(IUnknown* outer, Ref<IUnknown>* own);
  std::string_view prog_id;
  std::string_view unversioned_prog_id;
};

template <class Class>
constexpr ClassEntry ClassOf(const Guid& class_id, std::string_view prog_id = {},
                             std::string_view unversioned_prog_id = {}) {
  return {class_id, &Class::CreateInside, prog_id, unversioned_prog_id};
}

/// Keeps classes registered for as long as it lives. A library holds one at namespace scope, so loading the library is
/// all that registration takes:
///
///     const Module kModule{ClassOf<CCancel>(CLSID_Cancel, "Lumbra.Cancel.1", "Lumbra.Cancel"), ...};
///
/// Of two modules that register one class, the later holds.
class Module {
 public:
  Module(std::initializer_list<ClassEntry> classes);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module();

  std::span<const ClassEntry> classes() const { return classes_; }

 private:
  std::vector<ClassEntry> classes_;
};

/// ProgIDs are matched without regard to case.
std::optional<Guid> ClassIdFromProgId(std::string_view prog_id);

/// Creates an object; REGDB_E_CLASSNOTREG for an unknown class.
///
/// With an `outer` object the new one becomes a part of it: `object` is then the only reference that keeps the part
/// alive, and every interface asked of it counts on the outer object, which therefore must not keep one.
HRESULT CreateInstance(const Guid& class_id, IUnknown* outer, Ref<IUnknown>* object);

/// A new object as its interface `I`, or null and the reason.
template <class I>
HRESULT CreateInstance(const Guid& class_id, Ref<I>* object) {
  Ref<IUnknown> created;
  const HRESULT result = CreateInstance(class_id, nullptr, &created);
  *object = created.As<I>();
  return *object || Failed(result) ? result : E_NOINTERFACE;
}

/// A new object as its interface `I`, or null.
template <class I = IUnknown>
Ref<I> CreateInstance(const Guid& class_id) {
  Ref<IUnknown> object;
  CreateInstance(class_id, nullptr, &object);
  return object.As<I>();
}

template <class I = IUnknown>
Ref<I> CreateInstance(std::string_view prog_id) {
  const std::optional<Guid> class_id = ClassIdFromProgId(prog_id);
  return class_id ? CreateInstance<I>(*class_id) : nullptr;
}

}  // namespace lumbra
