/*
 * Lets callers use any object as a tree item: each helper asks for `IDocumentItem` and falls back
 * to an empty result, or does nothing, when the object does not answer it.
 */
#include "platform/framework/document_item.h"

namespace lumbra {

Variant PropertyOf(IUnknown* item, std::string_view name) {
  Variant value;
  if (const auto found = As<IDocumentItem>(item)) found->GetProperty(name, &value);
  return value;
}

void SetPropertyOf(IUnknown* item, std::string_view name, const Variant& value) {
  if (const auto found = As<IDocumentItem>(item)) found->SetProperty(name, value);
}

Ref<IDocumentGroupItem> ParentOf(IUnknown* item) {
  Ref<IDocumentGroupItem> parent;
  if (const auto found = As<IDocumentItem>(item)) found->get_Parent(&parent);
  return parent;
}

std::vector<Ref<IDocumentItem>> ChildItemsOf(IUnknown* item) {
  Ref<IDocItemEnumerator> items;
  if (const auto found = As<IDocumentItem>(item)) found->get_Items(&items);

  // The children are gathered before returning, so a caller may change the tree while walking the
  // result. A null enumerator gives an empty list.
  std::vector<Ref<IDocumentItem>> children;
  for (Ref<IDocumentItem> child; items && items->Next(&child) == S_OK;) children.push_back(child);
  return children;
}

}  // namespace lumbra
