/*
 * Runs the life of a counted object: Start finishes its construction, and the last Release
 * destroys it. The interfaces of an aggregated object count on its outer object, while `own_`
 * keeps the inner count.
 */
#include "platform/object/object.h"

namespace lumbra {
namespace {

std::atomic<size_t> live_objects = 0;

/// The count of an object being destroyed: far from zero, so that a passing reference cannot destroy it again.
constexpr uint32_t kDying = 1u << 30;

}  // namespace

size_t LiveObjectCount() { return live_objects; }

ObjectCore::ObjectCore() { ++live_objects; }

ObjectCore::~ObjectCore() { --live_objects; }

HRESULT ObjectCore::Start(ObjectCore* object, IUnknown* outer, Ref<IUnknown>* own) {
  // The count starts at 1, so this reference is adopted, not added. The early return below drops
  // it, which destroys the object.
  auto first_reference = Ref<IUnknown>::Adopt(&object->own_);
  object->outer_ = outer;
  if (const HRESULT result = object->FinalConstruct(); Failed(result)) return result;

  *own = outer ? first_reference : Ref<IUnknown>(object);
  return S_OK;
}

std::weak_ptr<const void> ObjectCore::Lifetime() {
  if (!lifetime_ && !dying_) lifetime_ = std::make_shared<char>();
  return lifetime_;
}

HRESULT ObjectCore::Own::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IUnknown::kIid) {
    // In an aggregate, `object_` would answer as the outer object, so `own_` stands for the inner
    // one.
    IUnknown* identity = object_.outer_ ? this : static_cast<IUnknown*>(&object_);
    identity->AddRef();
    *out = identity;
    return S_OK;
  }

  *out = object_.FindInterface(iid);
  if (!*out) return object_.QueryUnlisted(iid, out);
  object_.AddRef();
  return S_OK;
}

uint32_t ObjectCore::Own::Release() {
  if (const uint32_t left = --count_; left != 0) return left;

  count_ = kDying;
  // Set before the token goes, so that a call of Lifetime from FinalRelease cannot make a new one.
  object_.dying_ = true;
  object_.lifetime_.reset();
  object_.FinalRelease();
  delete &object_;
  return 0;
}

}  // namespace lumbra
