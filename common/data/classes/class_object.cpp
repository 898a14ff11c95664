/*
 * Opens, creates or borrows one class and keeps its pointer beside its kind, dropping the earlier
 * class through Close before it takes a new one.
 */
#include "common/data/classes/class_object.h"

#include "common/data/classes/class_helpers.h"

namespace lumbra {

bool CQelXClsObject::OpenByUrl(std::string_view url) {
  Close();
  CSOpenXClsByUrl(url, owned_, kind_);
  object_ = owned_.get();
  return object_ != nullptr;
}

bool CQelXClsObject::CreateByUrl(std::string_view url, int32_t geometry, bool replace) {
  Close();
  CSCreateXClsByUrl(url, geometry, owned_, kind_, replace);
  object_ = owned_.get();
  return object_ != nullptr;
}

void CQelXClsObject::Attach(CObjectSpace* object) {
  object = Unwrapped(object);
  // Without this, attaching the class already held would let Close destroy it when it is owned.
  if (object == object_) return;

  Close();
  object_ = object;
  kind_ = CSGetSpaceKind(object);
}

XClsPtr CQelXClsObject::Detach() {
  object_ = nullptr;
  kind_ = 0;
  return std::move(owned_);
}

}  // namespace lumbra
