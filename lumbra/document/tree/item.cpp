#include "lumbra/document/tree/item.h"

#include "lumbra/document/interfaces/map_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/tree/computed_properties.h"
#include "lumbra/document/tree/notices.h"
#include "platform/object/dispatch_table.h"

namespace lumbra {
namespace {

/// The map whose root group `group` is, or null.
Ref<IDocumentGroupItem> MapOfRootGroup(IDocumentGroupItem* group) {
  const Ref<IDocumentGroupItem> above = ParentOf(group);
  Ref<IMapLayer> root;
  if (const auto map = above.As<IMap>()) map->get_BasicLayer(&root);
  return root && IsSameObject(root.get(), group) ? above : nullptr;
}

}  // namespace

HRESULT IDocumentItemImpl::get_Name(std::string* name) {
  if (!name) return E_POINTER;

  Variant value;
  GetProperty(kNameProperty, &value);
  return value.type() == VT_BSTR ? Give(name, value.text()) : S_FALSE;
}

HRESULT IDocumentItemImpl::put_Name(std::string_view name) { return SetProperty(kNameProperty, Variant::Text(name)); }

HRESULT IDocumentItemImpl::RemoveProperty(std::string_view name) {
  const auto found = properties_.find(name);
  if (found == properties_.end()) return S_FALSE;

  properties_.erase(found);
  NotifyPropertyChanged(this, name, Variant());
  return S_OK;
}

HRESULT IDocumentItemImpl::GetProperty(std::string_view name, Variant* value) {
  if (!value) return E_POINTER;
  if (const auto computed = GetComputedProperty(this, name)) return Give(value, *computed);

  const auto found = properties_.find(name);
  return found == properties_.end() ? S_FALSE : Give(value, found->second);
}

HRESULT IDocumentItemImpl::SetProperty(std::string_view name, const Variant& value) {
  SetComputedProperty(this, name, value);
  return StoreProperty(name, value);
}

HRESULT IDocumentItemImpl::StoreProperty(std::string_view name, const Variant& value) {
  properties_.insert_or_assign(std::string(name), value);
  NotifyPropertyChanged(this, name, value);
  return S_OK;
}

HRESULT IDocumentItemImpl::get_Object(Variant* object) {
  return Give(object, held_object_.IsEmpty() ? Variant::Dispatch(this) : held_object_, E_POINTER);
}

HRESULT IDocumentItemImpl::put_Object(const Variant& object) {
  held_object_ = object;
  return S_OK;
}

HRESULT IDocumentItemImpl::InvokeObject(DISPID id, std::span<const Variant> arguments, Variant* result) {
  const auto callable = held_object_.object().As<IDispatch>();
  return callable ? callable->Invoke(id, arguments, result) : S_FALSE;
}

HRESULT IDocumentItemImpl::get_Parent(Ref<IDocumentGroupItem>* parent) {
  return Give(parent, parent_.Lock(), E_POINTER);
}

HRESULT IDocumentItemImpl::put_Parent(IDocumentGroupItem* parent) {
  const Ref<IDocumentGroupItem> map = MapOfRootGroup(parent);
  parent_ = map ? map.get() : parent;
  return S_OK;
}

HRESULT IDocumentItemImpl::get_Document(Ref<IUnknown>* document) {
  return Give(document, FindHostDocument(this), E_POINTER);
}

HRESULT IDocumentItemImpl::LookupPath(std::string_view path, Variant* value) { return GetProperty(path, value); }

HRESULT IDocumentItemImpl::get_Properties(Ref<IPropertyEnumerator>* properties) {
  const auto property_at = [self = Ref<IDocumentItemImpl>(this)](size_t index) -> std::optional<PropertyItem> {
    if (index >= self->properties_.size()) return std::nullopt;
    const auto& [name, value] = *std::next(self->properties_.begin(), static_cast<ptrdiff_t>(index));
    return PropertyItem{name, value};
  };
  return Give(properties, LiveEnumerator<IPropertyEnumerator>::Create(property_at), E_POINTER);
}

std::span<const DispatchMember> IDocumentItemImpl::DispatchTable() const {
  static constexpr DispatchMember kTable[] = {
      Property<&IDocumentItem::get_Name, &IDocumentItem::put_Name>("Name"),
      Property<&IDocumentItem::get_Object, &IDocumentItem::put_Object>("Object"),
      Property<&IDocumentItem::get_Parent, &IDocumentItem::put_Parent>("Parent"),
      Method<&IDocumentItem::get_Document>("Document"),
      Method<&IDocumentItem::GetProperty>("GetProperty"),
      Method<&IDocumentItem::SetProperty>("SetProperty"),
      Method<&IDocumentItem::RemoveProperty>("RemoveProperty"),
      Method<&IDocumentItem::LookupPath>("LookupPath"),
      Method<&IDocumentItem::get_Properties>("Properties"),
      Method<&IDocumentItem::get_Items>("Items"),
  };
  return kTable;
}

}  // namespace lumbra
