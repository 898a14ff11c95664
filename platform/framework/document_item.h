#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/dispatch.h"
#include "platform/object/enumerator.h"

namespace lumbra {

struct IDocumentGroupItem;
struct IDocumentItem;

/// One named value of an item.
struct PropertyItem {
  std::string name;
  Variant value;
};

struct IPropertyEnumerator
    : Enumerator<"7C1B6E52-3A94-4D07-8F25-61D0B7E4A913"_guid, IPropertyEnumerator, PropertyItem> {};

struct IDocItemEnumerator
    : Enumerator<"D4830F6A-95C2-4B1E-A7D3-2E58C90B7F46"_guid, IDocItemEnumerator, Ref<IDocumentItem>> {};

/// An item of the document tree: a map, a layer or the document itself. It has properties, whose names are matched
/// without regard to case, and every change of one is announced to the document.
struct IDocumentItem : Interface<"A26D5406-9ACC-4F6B-B487-292B8651A361"_guid, IDispatch> {
  /// The property "NAME".
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT put_Name(std::string_view name) = 0;

  /// Both answer S_FALSE when there is no such property.
  virtual HRESULT RemoveProperty(std::string_view name) = 0;
  virtual HRESULT GetProperty(std::string_view name, Variant* value) = 0;
  virtual HRESULT SetProperty(std::string_view name, const Variant& value) = 0;

  /// The object that the item stands for: the item itself, unless another was put.
  virtual HRESULT get_Object(Variant* object) = 0;
  virtual HRESULT put_Object(const Variant& object) = 0;

  /// An item does not keep its parent alive. The parent is null at the top, and once it is gone.
  virtual HRESULT get_Parent(Ref<IDocumentGroupItem>* parent) = 0;
  virtual HRESULT put_Parent(IDocumentGroupItem* parent) = 0;
  /// The `IHostDocument` at the top of the tree, or null.
  virtual HRESULT get_Document(Ref<IUnknown>* document) = 0;

  /// Follows children by their "URL" properties, separated by backslashes. The last component may name a property.
  virtual HRESULT LookupPath(std::string_view path, Variant* value) = 0;
  virtual HRESULT Reserved18(int32_t) { return S_FALSE; }
  virtual HRESULT GetClassID(Guid* class_id) = 0;

  /// The stored properties and the children, as they are at each step. A leaf has no children to walk: S_FALSE.
  virtual HRESULT get_Properties(Ref<IPropertyEnumerator>* properties) = 0;
  virtual HRESULT get_Items(Ref<IDocItemEnumerator>* items) = 0;
};

/// An item with ordered children.
struct IDocumentGroupItem : Interface<"6E9E69FB-B100-4885-AF4D-2938FA742192"_guid, IDocumentItem> {
  /// Places `item` after `ref`. Without a `ref`, a layer goes to the end and any other item to the front.
  virtual HRESULT InsertItem(IDocumentItem* item, IDocumentItem* ref) = 0;
  /// A group that is removed is emptied.
  virtual HRESULT RemoveItem(IDocumentItem* item) = 0;
  virtual HRESULT RemoveAllItems() = 0;
  /// Places `items` after `ref` in the order given. When `ref` is no child, only the first moves, to the front.
  virtual HRESULT MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) = 0;
  /// Makes a group layer before `ref`, or at the front when that is no child.
  virtual HRESULT CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) = 0;
  virtual HRESULT Reserved27(int32_t, int32_t) { return S_FALSE; }
};

// Shorthands that take any object, also null. What is no item has no properties, no parent and no children.

/// Empty when there is no such property.
Variant PropertyOf(IUnknown* item, std::string_view name);
void SetPropertyOf(IUnknown* item, std::string_view name, const Variant& value);
Ref<IDocumentGroupItem> ParentOf(IUnknown* item);
std::vector<Ref<IDocumentItem>> ChildItemsOf(IUnknown* item);

/// The nearest item above `item` that answers `I`, or null.
template <class I>
Ref<I> FindAncestor(IUnknown* item) {
  for (Ref<IDocumentGroupItem> above = ParentOf(item); above; above = ParentOf(above.get())) {
    if (Ref<I> found = above.As<I>()) return found;
  }
  return nullptr;
}

}  // namespace lumbra
