/*
 * Saves a group to a storage and loads it again: the container takes the header and the children,
 * and a stream beside them tells whether the tree item is unfolded. Save first numbers the
 * children in their present order, and Load puts them back in the order of those numbers. The
 * container is made at first use and kept, so both give it the group's current header before they
 * use it.
 */
#include <algorithm>
#include <map>

#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/layers/group/group_layer_impl.h"

namespace lumbra {
namespace {

constexpr std::string_view kExpandedStream = "ExpandTreeItem";

// A group is unfolded unless it is known not to be.

bool SaveTreeExpansion(const CStorageHolder& holder, const Variant& property) {
  // Only a boolean false is saved as 0; a property that is unset or of another type gives 1.
  const uint32_t expanded = property.type() != VT_BOOL || property == Variant::Bool(true);
  const Ref<IStream> stream = holder.OpenEmptiedStream(kExpandedStream);
  return stream && WriteFields(*stream, expanded);
}

Variant LoadTreeExpansion(const CStorageHolder& holder) {
  uint32_t expanded = 0;
  const Ref<IStream> stream = holder.OpenStream(kExpandedStream, /*create=*/true);
  // A stream that is absent or too short to read means unfolded. Of the numbers read only 1 does,
  // so 0 and 2 both mean folded.
  return Variant::Bool(!stream || !ReadFields(*stream, expanded) || expanded == 1);
}

}  // namespace

CGroupItemContainer& GroupLayerImpl::Container() {
  if (!container_) container_.emplace(Traits().class_id, Header());
  return *container_;
}

HRESULT GroupLayerImpl::IsDirty() {
  // Children are asked too, so a change deep in nested groups makes each group above it dirty.
  return OkOrFalse(modified_ || std::ranges::any_of(children(), IsObjectDirty, &Ref<IDocumentItem>::get));
}

HRESULT GroupLayerImpl::Save(IStorage* storage, bool) {
  if (!storage) return STG_E_INVALIDPOINTER;

  CGroupItemContainer& container = Container();
  container.SetHeader(Header());
  uint32_t order = 0;
  for (const Ref<IDocumentItem>& child : children()) {
    // Numbers start at 1, and a child without an ID in the container uses none up: of A, B and C
    // with B unknown, A gets 1 and C gets 2.
    if (const uint32_t id = container.FindId(child.get())) container.SetChildIndex(id, ++order);
  }

  const CStorageHolder holder(storage, Traits().class_id);
  const bool expansion_saved = SaveTreeExpansion(holder, PropertyOf(this, kExpandTreeItemProperty));
  // If either part fails, modified_ keeps its value, so a changed group stays dirty.
  if (container.Save(storage) == 0 || !expansion_saved) return S_FALSE;

  modified_ = false;
  return S_OK;
}

HRESULT GroupLayerImpl::Load(IStorage* storage) {
  if (!storage) return STG_E_INVALIDPOINTER;

  CGroupItemContainer& container = Container();
  container.SetDocumentPath(PropertyOf(this, kDocumentPathProperty).text());
  container.SetHeader(Header());
  const bool found = container.Load(storage) != 0;
  SetProperty(kExpandTreeItemProperty, LoadTreeExpansion(CStorageHolder(storage, Traits().class_id)));

  tag_GroupLayerHead header;
  container.GetHeader(&header);
  info_ = header.info;
  expanded_ = header.expanded;
  header_reserve_ = header.reserved;

  const bool connected = AppendLoadedChildren(/*connect=*/storage->Stat().state_bits == 0);
  // Cleared last, so that nothing done while loading leaves the group dirty.
  modified_ = false;
  return OkOrFalse(found && connected);
}

bool GroupLayerImpl::AppendLoadedChildren(bool connect) {
  // Indices can repeat: the entry of an unregistered class keeps its own while the others are numbered anew.
  std::multimap<uint32_t, Ref<IMapLayer>> by_order;
  bool all_connected = true;
  for (const uint32_t id : Container().GetIds()) {
    const auto layer = Container().GetChild(id).As<IMapLayer>();
    uint32_t order = 0;
    if (!layer || !Container().GetChildIndex(id, &order)) continue;

    by_order.emplace(order, layer);
    if (!connect) continue;

    int16_t connected = 0;
    // The flag starts at 0, so a layer that does not set it counts as not connected. Such a layer
    // is still appended, and the others are still tried.
    layer->ConnectData(&connected);
    if (connected == 0) all_connected = false;
  }

  // A multimap keeps equal keys in the order of insertion, so children with the same index follow
  // the order of GetIds.
  for (const auto& [order, layer] : by_order) AppendItemInternal(layer.As<IDocumentItem>().get());
  return all_connected;
}

}  // namespace lumbra
