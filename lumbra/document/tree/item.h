#pragma once

#include <map>
#include <string>

#include "lumbra/document/tree/property_names.h"
#include "platform/framework/document_item.h"
#include "platform/object/text.h"
#include "platform/object/weak_ref.h"

namespace lumbra {

/// A leaf of the document tree: a bag of named properties and the link to the parent. The class adds `GetClassID`.
///
/// Properties that stand for a layer's settings are read from its getters and set through its setters; see
/// "computed_properties.h". A map's root group never shows as a parent: its children have the map instead.
class IDocumentItemImpl : public Implements<IDocumentItem, MultiDispatch> {
 public:
  HRESULT get_Name(std::string* name) override;
  HRESULT put_Name(std::string_view name) override;
  HRESULT RemoveProperty(std::string_view name) override;
  HRESULT GetProperty(std::string_view name, Variant* value) override;
  HRESULT SetProperty(std::string_view name, const Variant& value) override;
  HRESULT get_Object(Variant* object) override;
  HRESULT put_Object(const Variant& object) override;
  HRESULT get_Parent(Ref<IDocumentGroupItem>* parent) override;
  HRESULT put_Parent(IDocumentGroupItem* parent) override;
  HRESULT get_Document(Ref<IUnknown>* document) override;
  HRESULT LookupPath(std::string_view path, Variant* value) override;
  HRESULT get_Properties(Ref<IPropertyEnumerator>* properties) override;
  HRESULT get_Items(Ref<IDocItemEnumerator>*) override { return S_FALSE; }

  /// Keeps and announces a value without passing it to a setter. This is how setters publish.
  HRESULT StoreProperty(std::string_view name, const Variant& value);

  /// Calls the held object by number. S_FALSE when there is none that can be called so.
  HRESULT InvokeObject(DISPID id, std::span<const Variant> arguments, Variant* result);

 protected:
  std::span<const DispatchMember> DispatchTable() const override;

 private:
  std::map<std::string, Variant, LessNoCase> properties_;
  WeakRef<IDocumentGroupItem> parent_;
  Variant held_object_;
};

}  // namespace lumbra
