/*
 * Implements the list as a vector of variants, registered under its class ID; elements are stored
 * without a check of their type.
 */
#include "platform/framework/long_array.h"

#include <vector>

#include "platform/object/class_registry.h"
#include "platform/object/object.h"

namespace lumbra {
namespace {

class LongArray final : public Object<LongArray, ILongArray> {
 public:
  HRESULT GetElement(int32_t index, Variant* element) override {
    // `std::ssize` is signed, so the comparison with `index` is too. With three elements, 0 to 2
    // are valid and 3 gives S_FALSE.
    if (index < 0 || index >= std::ssize(elements_)) return S_FALSE;
    return Give(element, elements_[index]);
  }

  HRESULT AddElement(const Variant& element) override {
    elements_.push_back(element);
    return S_OK;
  }

  HRESULT RemoveAll() override {
    elements_.clear();
    return S_OK;
  }

 private:
  std::vector<Variant> elements_;
};

const Module kModule{ClassOf<LongArray>(CLSID_LongArray)};

}  // namespace
}  // namespace lumbra
