/*
 * Creates and drops the inner group, and looks after the tree when children arrive. The group is
 * created without an outer object, so it knows nothing of the proxy, and a child that it takes in
 * can name the group as its parent. Adopt then puts the proxy in that place.
 */
#include "plugin/netlayer/group_proxy.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "platform/object/class_registry.h"

namespace lumbra {

HRESULT GroupProxy::CreateInnerGroup() {
  Ref<IUnknown> group;
  const HRESULT created = CreateInstance(CLSID_GroupLayer, nullptr, &group);
  group_ = group.As<IGroupLayer>();
  item_ = group.As<IDocumentGroupItem>();
  themes_ = group.As<IThemeRender>();
  node_ = group.As<IDcNodeItem>();
  storage_ = group.As<IPersistStorage>();
  return created;
}

void GroupProxy::ReleaseInnerGroup() {
  group_ = nullptr;
  item_ = nullptr;
  themes_ = nullptr;
  node_ = nullptr;
  storage_ = nullptr;
}

void GroupProxy::Adopt(IUnknown* child) {
  // An item that the group refused stays where it is.
  if (IsSameObject(ParentOf(child).get(), item_.get())) As<IDocumentItem>(child)->put_Parent(this);
}

// Walks the whole subtree below `item` and stops at the first trace of the proxy. A group that
// holds this layer two levels down is refused just as the layer itself is.
bool GroupProxy::CanHold(IUnknown* item) {
  if (!item || IsSameObject(item, static_cast<IGroupLayer*>(this))) return false;
  return std::ranges::all_of(ChildItemsOf(item), [this](const auto& below) { return CanHold(below.get()); });
}

HRESULT GroupProxy::InsertItem(IDocumentItem* item, IDocumentItem* ref) {
  if (item && !CanHold(item)) return S_FALSE;
  const HRESULT result = item_->InsertItem(item, ref);
  Adopt(item);
  return result;
}

HRESULT GroupProxy::MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) {
  // All items are tested before any is moved, so one that cannot be held leaves the others in
  // place too.
  if (!std::ranges::all_of(items, [this](IDocumentItem* item) { return !item || CanHold(item); })) return S_FALSE;
  const HRESULT result = item_->MoveItems(items, ref);
  for (IDocumentItem* item : items) Adopt(item);
  return result;
}

HRESULT GroupProxy::CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) {
  const HRESULT result = item_->CreateGroup(name, ref, group);
  if (group) Adopt(group->get());
  return result;
}

}  // namespace lumbra
