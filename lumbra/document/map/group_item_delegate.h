#pragma once

#include "lumbra/document/tree/group_item.h"

namespace lumbra {

/// A group item with properties and a parent of its own, whose children are those of another.
class IDocumentGroupItemDelegate : public Implements<IDocumentGroupItemImpl> {
 public:
  HRESULT LookupPath(std::string_view path, Variant* value) override { return target_->LookupPath(path, value); }
  HRESULT get_Items(Ref<IDocItemEnumerator>* items) override { return target_->get_Items(items); }
  HRESULT InsertItem(IDocumentItem* item, IDocumentItem* ref) override { return target_->InsertItem(item, ref); }
  HRESULT RemoveItem(IDocumentItem* item) override { return target_->RemoveItem(item); }
  HRESULT RemoveAllItems() override { return target_->RemoveAllItems(); }

  HRESULT MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) override {
    return target_->MoveItems(items, ref);
  }

  HRESULT CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) override {
    return target_->CreateGroup(name, ref, group);
  }

 protected:
  /// Makes this item the parent of `target`. The object must not be handed out before.
  void DelegateTo(Ref<IDocumentGroupItem> target) {
    target_ = std::move(target);
    target_->put_Parent(this);
  }

 private:
  Ref<IDocumentGroupItem> target_;
};

}  // namespace lumbra
