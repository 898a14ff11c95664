#pragma once

#include <vector>

#include "lumbra/document/tree/item.h"

namespace lumbra {

/// An item with an ordered list of children.
///
/// For a group layer the document tree and the layer tree are one list: `InsertItem` and `RemoveItem` hand a layer to
/// the object's `IGroupLayer`, which changes the list through the "Internal" operations. Other items go there directly.
class IDocumentGroupItemImpl : public Implements<IDocumentGroupItem, IDocumentItemImpl> {
 public:
  HRESULT LookupPath(std::string_view path, Variant* value) override;
  HRESULT get_Items(Ref<IDocItemEnumerator>* items) override;

  HRESULT InsertItem(IDocumentItem* item, IDocumentItem* ref) override;
  HRESULT RemoveItem(IDocumentItem* item) override;
  HRESULT RemoveAllItems() override;
  /// An item that is no child yet leaves the group that it is in.
  HRESULT MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) override;
  HRESULT CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) override;

 protected:
  /// After `ref`, or at the front when that is no child.
  HRESULT InsertItemInternal(IDocumentItem* item, IDocumentItem* ref);
  HRESULT AppendItemInternal(IDocumentItem* item);
  /// Takes a child out and empties it when it is a group or a map. S_FALSE for an item that is no child.
  HRESULT RemoveItemInternal(IDocumentItem* item);
  /// Takes every child out as `RemoveItemInternal` does, first to last, past the layer tree.
  HRESULT RemoveAllItemsInternal();
  /// The same, but the item keeps its children. `while_listed` runs on the item once it has no parent, before it leaves
  /// the list.
  HRESULT TakeItemOut(IDocumentItem* item, void (*while_listed)(IDocumentItem*) = nullptr);

  /// False for this item and those above it, which would make the tree a ring.
  bool CanHold(IUnknown* item);
  /// Takes a layer out of the group that holds it, this one too, so that taking it in leaves it one place and parent.
  static void LeaveFormerGroup(IDocumentItem* item);

  /// `CreateGroup` or `MoveItems` is about to bring in a child that did not pass through `IGroupLayer`.
  virtual void OnAdoptingChild(IDocumentItem* /*child*/) {}

  const std::vector<Ref<IDocumentItem>>& children() const { return children_; }
  std::span<const DispatchMember> DispatchTable() const override;

 private:
  /// The child's index, or the number of children.
  size_t IndexOf(IUnknown* item) const;
  bool IsChild(IUnknown* item) const { return IndexOf(item) < children_.size(); }
  HRESULT InsertAt(size_t index, IDocumentItem* item);
  /// This item as others know it, which differs from `this` inside an outer object.
  Ref<IDocumentGroupItem> Self() { return As<IDocumentGroupItem>(this); }

  std::vector<Ref<IDocumentItem>> children_;
};

}  // namespace lumbra
