#include "lumbra/document/tree/group_item.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/tree/notices.h"
#include "platform/object/class_registry.h"
#include "platform/object/dispatch_table.h"

namespace lumbra {
namespace {

constexpr char kPathSeparator = '\\';

/// The layer that an item is, or else stands for. The item comes first: a network layer stands for its inner group.
Ref<IMapLayer> LayerOf(IDocumentItem* item) {
  if (auto layer = As<IMapLayer>(item)) return layer;

  Variant object;
  if (item) item->get_Object(&object);
  return object.object().As<IMapLayer>();
}

/// The group layer that an item is, or that holds a map's layers.
Ref<IGroupLayer> GroupLayerOf(IUnknown* item) {
  Ref<IMapLayer> root;
  if (const auto map = As<IMap>(item)) map->get_BasicLayer(&root);
  return As<IGroupLayer>(root ? root.get() : item);
}

void EmptyRemovedItem(IDocumentItem* item) {
  const Ref<IGroupLayer> group = GroupLayerOf(item);
  if (!group) return;

  group->Clear();
  if (const auto group_item = group.As<IDocumentItem>()) group_item->put_Parent(nullptr);
}

void ForgetAsCurrentItem(IHostDocument* document, IDocumentItem* item) {
  Ref<IDocumentItem> current;
  if (document) document->GetCurrentItem(&current);
  if (current && IsSameObject(current.get(), item)) document->SetCurrentItem(nullptr);
}

}  // namespace

HRESULT IDocumentGroupItemImpl::LookupPath(std::string_view path, Variant* value) {
  if (!value) return E_POINTER;

  const size_t separator = path.find(kPathSeparator);
  const bool is_last = separator == path.npos;
  for (const Ref<IDocumentItem>& child : children_) {
    Variant url;
    if (child->GetProperty(kUrlProperty, &url) != S_OK) break;
    if (url.type() != VT_BSTR || !EqualsNoCase(url.text(), path.substr(0, separator))) continue;
    return is_last ? Give(value, Variant::Dispatch(child.get())) : child->LookupPath(path.substr(separator + 1), value);
  }
  return is_last ? GetProperty(path, value) : S_FALSE;
}

HRESULT IDocumentGroupItemImpl::get_Items(Ref<IDocItemEnumerator>* items) {
  const auto child_at = [self = Ref<IDocumentGroupItemImpl>(this)](size_t index) {
    return index < self->children_.size() ? std::optional(self->children_[index]) : std::nullopt;
  };
  return Give(items, LiveEnumerator<IDocItemEnumerator>::Create(child_at), E_POINTER);
}

HRESULT IDocumentGroupItemImpl::InsertItem(IDocumentItem* item, IDocumentItem* ref) {
  if (!item) return E_POINTER;

  const auto group = As<IGroupLayer>(this);
  const Ref<IMapLayer> layer = LayerOf(item);
  if (!group || !layer) return CanHold(item) ? InsertItemInternal(item, ref) : S_FALSE;

  const Ref<IMapLayer> previous = As<IMapLayer>(ref);
  if (group->Add(layer.get()) != S_OK) return S_FALSE;
  if (IsChild(previous.get())) {
    group->DragOut(layer.get());
    group->DragIn(layer.get(), previous.get());
  }
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::RemoveItem(IDocumentItem* item) {
  if (!item) return E_POINTER;

  const auto group = As<IGroupLayer>(this);
  const Ref<IMapLayer> layer = LayerOf(item);
  if (!group || !layer) return RemoveItemInternal(item);

  group->Remove(layer.get());
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::RemoveAllItems() {
  while (!children_.empty()) {
    const size_t count = children_.size();
    const Ref<IDocumentItem> first = children_.front();
    RemoveItem(first.get());
    if (children_.size() >= count) RemoveItemInternal(first.get());
  }
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) {
  const size_t most = IsChild(ref) ? children_.size() : 1;
  const std::vector<Ref<IDocumentItem>> moved(items.begin(), items.begin() + std::min(items.size(), most));
  if (moved.empty() || !std::ranges::all_of(moved, [this](const auto& item) { return CanHold(item.get()); })) {
    return S_FALSE;
  }

  for (const Ref<IDocumentItem>& item : moved) {
    if (TakeItemOut(item.get()) == S_OK) continue;
    LeaveFormerGroup(item.get());
    OnAdoptingChild(item.get());
  }
  for (auto item = moved.rbegin(); item != moved.rend(); ++item) InsertItemInternal(item->get(), ref);
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) {
  if (!group) return E_POINTER;
  const auto created = CreateInstance<IDocumentGroupItem>(CLSID_GroupLayer);
  if (!created) return S_FALSE;

  created->put_Parent(Self().get());
  created->put_Name(name);
  OnAdoptingChild(created.get());
  InsertAt(IsChild(ref) ? IndexOf(ref) : 0, created.get());
  return Give(group, created);
}

HRESULT IDocumentGroupItemImpl::InsertItemInternal(IDocumentItem* item, IDocumentItem* ref) {
  return InsertAt(IsChild(ref) ? IndexOf(ref) + 1 : 0, item);
}

HRESULT IDocumentGroupItemImpl::AppendItemInternal(IDocumentItem* item) { return InsertAt(children_.size(), item); }

HRESULT IDocumentGroupItemImpl::InsertAt(size_t index, IDocumentItem* item) {
  if (!item) return E_POINTER;

  children_.emplace(children_.begin() + static_cast<ptrdiff_t>(index), item);
  item->put_Parent(Self().get());
  NotifyDocumentItemInserted(item, Self().get());
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::RemoveItemInternal(IDocumentItem* item) { return TakeItemOut(item, EmptyRemovedItem); }

HRESULT IDocumentGroupItemImpl::RemoveAllItemsInternal() {
  while (!children_.empty()) RemoveItemInternal(children_.front().get());
  return S_OK;
}

HRESULT IDocumentGroupItemImpl::TakeItemOut(IDocumentItem* item, void (*while_listed)(IDocumentItem*)) {
  if (!IsChild(item)) return S_FALSE;

  const Ref<IDocumentItem> kept = item;
  NotifyDocumentItemRemoved(item, Self().get());
  item->put_Parent(nullptr);
  if (while_listed) while_listed(item);

  // The listener of the notice may have changed the list.
  if (IsChild(item)) children_.erase(children_.begin() + static_cast<ptrdiff_t>(IndexOf(item)));
  ForgetAsCurrentItem(FindHostDocument(this).get(), item);
  return S_OK;
}

void IDocumentGroupItemImpl::LeaveFormerGroup(IDocumentItem* item) {
  const auto layer = As<IMapLayer>(item);
  if (const auto former = layer ? GroupLayerOf(ParentOf(item).get()) : nullptr) former->DragOut(layer.get());
}

bool IDocumentGroupItemImpl::CanHold(IUnknown* item) {
  if (!item || IsSameObject(item, this)) return false;
  return std::ranges::all_of(ChildItemsOf(item), [this](const auto& below) { return CanHold(below.get()); });
}

size_t IDocumentGroupItemImpl::IndexOf(IUnknown* item) const {
  const IUnknown* identity = IdentityOf(item);
  const auto found = std::ranges::find(children_, identity, [](const auto& child) { return IdentityOf(child.get()); });
  return static_cast<size_t>(found - children_.begin());
}

std::span<const DispatchMember> IDocumentGroupItemImpl::DispatchTable() const {
  static const std::vector<DispatchMember> table = [inherited = IDocumentItemImpl::DispatchTable()] {
    std::vector<DispatchMember> members(inherited.begin(), inherited.end());
    members.push_back(Method<&IDocumentGroupItem::InsertItem>("InsertItem"));
    members.push_back(Method<&IDocumentGroupItem::RemoveItem>("RemoveItem"));
    members.push_back(Method<&IDocumentGroupItem::RemoveAllItems>("RemoveAllItems"));
    members.push_back(Method<&IDocumentGroupItem::CreateGroup>("CreateGroup"));
    return members;
  }();
  return table;
}

}  // namespace lumbra
