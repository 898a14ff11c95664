/*
 * Finds a view by climbing from an item to its document, and separately remembers the process's
 * current document.
 */
#include "platform/framework/host_document.h"

#include "platform/object/weak_ref.h"

namespace lumbra {
namespace {

// Weak, so `g_GetDocument` gives null once the document has gone.
WeakRef<IHostDocumentRoot> current_document;

}  // namespace

Ref<IMapView> ActiveViewOf(IUnknown* item) {
  Ref<IMapView> view;
  if (const auto document = FindAncestor<IHostDocumentRoot>(item)) document->get_ActiveView(&view);
  return view;
}

Ref<IHostDocumentRoot> g_GetDocument() { return current_document.Lock(); }

void SetCurrentDocument(IHostDocumentRoot* document) { current_document = document; }

}  // namespace lumbra
