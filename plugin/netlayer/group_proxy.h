/*
 * Answers for a layer by forwarding its calls to one inner group object, which is reached through
 * a separate reference for each group of interfaces. CreateInnerGroup fills these references and
 * ReleaseInnerGroup clears them, and the forwarding methods use them unchecked, so calls belong
 * between the two. Paths that bring in children do more: Add, DragIn, InsertItem and MoveItems
 * first ask CanHold, which keeps the tree free of cycles. The document item paths then call Adopt,
 * so that walking up from a child leads to the outer layer and not to the hidden group.
 */
#pragma once

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/framework/document_item.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// The base of a layer that lets an inner group layer answer for it. Its properties, parent and configuration node are
/// the group's, and notices of their changes name the group.
class GroupProxy : public Implements<IGroupLayer, IDocumentGroupItem, IThemeRender, IDcNodeItem, IPersistStorage> {
 public:
  // IMapLayer
  HRESULT get_MinScale(double* scale) override { return group_->get_MinScale(scale); }
  // The proxy keeps no copy of this or any other property. What a setter passes on is held by the
  // group alone, so a derived class that overrides a getter should look at the matching setter as
  // well.
  HRESULT put_MinScale(double scale) override { return group_->put_MinScale(scale); }
  HRESULT get_MaxScale(double* scale) override { return group_->get_MaxScale(scale); }
  HRESULT put_MaxScale(double scale) override { return group_->put_MaxScale(scale); }
  HRESULT get_LayerName(std::string* name) override { return group_->get_LayerName(name); }
  HRESULT put_LayerName(std::string_view name) override { return group_->put_LayerName(name); }
  HRESULT get_LayerIndex(int16_t* index) override { return group_->get_LayerIndex(index); }
  HRESULT put_LayerIndex(int16_t index) override { return group_->put_LayerIndex(index); }
  HRESULT get_AreaOfInterest(D_RECT* area) override { return group_->get_AreaOfInterest(area); }
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override { return group_->GetLayerBound(bound, valid); }
  HRESULT put_LayerBound(const D_RECT& bound) override { return group_->put_LayerBound(bound); }
  HRESULT put_SpatialReference(int32_t reference_id) override { return group_->put_SpatialReference(reference_id); }
  HRESULT get_LayerState(uint32_t* state) override { return group_->get_LayerState(state); }
  HRESULT put_LayerState(uint32_t state) override { return group_->put_LayerState(state); }
  HRESULT get_Visible(int32_t* visible) override { return group_->get_Visible(visible); }
  HRESULT put_Visible(int32_t visible) override { return group_->put_Visible(visible); }
  HRESULT get_Selectable(int32_t* selectable) override { return group_->get_Selectable(selectable); }
  HRESULT put_Selectable(int32_t selectable) override { return group_->put_Selectable(selectable); }
  HRESULT get_Editable(int32_t* editable) override { return group_->get_Editable(editable); }
  HRESULT put_Editable(int32_t editable) override { return group_->put_Editable(editable); }
  HRESULT get_Active(int32_t* active) override { return group_->get_Active(active); }
  HRESULT put_Active(int32_t active) override { return group_->put_Active(active); }
  HRESULT get_Cached(int32_t* cached) override { return group_->get_Cached(cached); }
  HRESULT put_Cached(int32_t cached) override { return group_->put_Cached(cached); }
  // The group draws without knowing of the outer layer. A derived class that has something of its
  // own to draw must override this and still call the group, or the sub-layers are left out.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override {
    return group_->Draw(type, display, cancel);
  }
  HRESULT get_SymbolScale(double* scale) override { return group_->get_SymbolScale(scale); }
  HRESULT put_SymbolScale(double scale) override { return group_->put_SymbolScale(scale); }
  HRESULT get_DispSymbolFlag(int32_t* flag) override { return group_->get_DispSymbolFlag(flag); }
  HRESULT put_DispSymbolFlag(int32_t flag) override { return group_->put_DispSymbolFlag(flag); }
  HRESULT ConnectData(int16_t* connected) override { return group_->ConnectData(connected); }
  HRESULT get_Valid(int32_t* valid) override { return group_->get_Valid(valid); }
  HRESULT get_LayerIcon(std::string* icon) override { return group_->get_LayerIcon(icon); }

  // IGroupLayer
  HRESULT get_ProjTransFlag(int32_t* flag) override { return group_->get_ProjTransFlag(flag); }
  HRESULT put_ProjTransFlag(int32_t flag) override { return group_->put_ProjTransFlag(flag); }
  HRESULT SetMapDynamicProj(const MAP_SRSstruct* target) override { return group_->SetMapDynamicProj(target); }
  // A layer that is turned down, null included, never reaches the group. The answer is then
  // S_FALSE, which SUCCEEDED() takes for success, so a caller has to compare with S_OK to notice
  // it. Adding the outer layer to itself ends this way.
  HRESULT Add(IMapLayer* layer) override { return CanHold(layer) ? group_->Add(layer) : S_FALSE; }
  // Only `layer` is tested, and `previous` is handed on as it is. Neither this method nor Add
  // calls Adopt, so the child's parent stays as the group leaves it.
  HRESULT DragIn(IMapLayer* layer, IMapLayer* previous) override {
    return CanHold(layer) ? group_->DragIn(layer, previous) : S_FALSE;
  }
  HRESULT MoveLayer(IMapLayer* layer, IMapLayer* previous) override { return group_->MoveLayer(layer, previous); }
  HRESULT Remove(IMapLayer* layer) override { return group_->Remove(layer); }
  HRESULT Delete(IMapLayer* layer) override { return group_->Delete(layer); }
  HRESULT DragOut(IMapLayer* layer) override { return group_->DragOut(layer); }
  HRESULT Clear() override { return group_->Clear(); }
  HRESULT get_LayerCount(int32_t* count) override { return group_->get_LayerCount(count); }
  // The index counts the group's own children, as get_LayerCount does. The outer layer is not
  // among them.
  HRESULT get_Layer(int32_t index, Ref<IMapLayer>* layer) override { return group_->get_Layer(index, layer); }
  // The proxy holds no position. Whatever place in the walk the group keeps is shared by everyone
  // who steps through this layer.
  HRESULT EnumLayer(Enum_Layer_Travel step, Ref<IMapLayer>* layer) override { return group_->EnumLayer(step, layer); }
  HRESULT put_Expand(int16_t expanded) override { return group_->put_Expand(expanded); }
  HRESULT DynamicDraw(IDisplay* display) override { return group_->DynamicDraw(display); }
  HRESULT GetLabelLayer(std::vector<LayerLabelInfo>* layers) override { return group_->GetLabelLayer(layers); }

  // IDocumentItem
  HRESULT get_Name(std::string* name) override { return item_->get_Name(name); }
  // This goes to the document item interface, while put_LayerName goes to the layer interface of
  // the same object. Whether both set one text is up to the group.
  HRESULT put_Name(std::string_view name) override { return item_->put_Name(name); }
  HRESULT RemoveProperty(std::string_view name) override { return item_->RemoveProperty(name); }
  HRESULT GetProperty(std::string_view name, Variant* value) override { return item_->GetProperty(name, value); }
  HRESULT SetProperty(std::string_view name, const Variant& value) override { return item_->SetProperty(name, value); }
  HRESULT get_Object(Variant* object) override { return item_->get_Object(object); }
  HRESULT put_Object(const Variant& object) override { return item_->put_Object(object); }
  // The outer layer has no parent of its own and gives the group's. From an adopted child the way
  // up is therefore: child, outer layer, then the parent that put_Parent stored in the group.
  HRESULT get_Parent(Ref<IDocumentGroupItem>* parent) override { return item_->get_Parent(parent); }
  HRESULT put_Parent(IDocumentGroupItem* parent) override { return item_->put_Parent(parent); }
  HRESULT get_Document(Ref<IUnknown>* document) override { return item_->get_Document(document); }
  HRESULT LookupPath(std::string_view path, Variant* value) override { return item_->LookupPath(path, value); }
  HRESULT get_Properties(Ref<IPropertyEnumerator>* properties) override { return item_->get_Properties(properties); }
  HRESULT get_Items(Ref<IDocItemEnumerator>* items) override { return item_->get_Items(items); }
  // Ids come from the group, and Invoke takes them back to the same group. The two must stay
  // together: a derived class that adds names has to override both, or its ids would reach a group
  // that does not know them.
  HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return item_->GetIDOfName(name, id); }
  HRESULT Invoke(DISPID id, std::span<const Variant> arguments, Variant* result) override {
    return item_->Invoke(id, arguments, result);
  }

  // IDocumentGroupItem. Children that arrive this way get the outer layer as their parent.
  HRESULT InsertItem(IDocumentItem* item, IDocumentItem* ref) override;
  // Null entries pass the CanHold test and are handed on. A single refused item gives S_FALSE for
  // the whole call.
  HRESULT MoveItems(std::span<IDocumentItem* const> items, IDocumentItem* ref) override;
  // The new group becomes a child of the outer layer only when the caller takes it through
  // `group`. With a null `group` there is nothing at hand to adopt.
  HRESULT CreateGroup(std::string_view name, IDocumentItem* ref, Ref<IDocumentGroupItem>* group) override;
  HRESULT RemoveItem(IDocumentItem* item) override { return item_->RemoveItem(item); }
  HRESULT RemoveAllItems() override { return item_->RemoveAllItems(); }

  // IThemeRender
  HRESULT DrawThemes(IDisplay* display, ICancel* cancel) override { return themes_->DrawThemes(display, cancel); }
  // The proxy remembers nothing between the two passes, so calling them in the right order is left
  // to the caller.
  HRESULT DrawThemesPass2(IDisplay* display, ICancel* cancel) override {
    return themes_->DrawThemesPass2(display, cancel);
  }
  HRESULT get_Themes(Ref<IUnknown>* themes) override { return themes_->get_Themes(themes); }
  HRESULT Reserved6(int32_t value) override { return themes_->Reserved6(value); }

  // IDcNodeItem
  HRESULT Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) override {
    return node_->Attach(center, node_url, check_url);
  }
  // Must reach the same node as Attach, so a derived class that overrides one of the two needs to
  // consider the other.
  HRESULT Detach(CDataCenter* center) override { return node_->Detach(center); }
  HRESULT get_DataCenter(CDataCenter** center) override { return node_->get_DataCenter(center); }
  HRESULT get_NodeURL(std::string* node_url) override { return node_->get_NodeURL(node_url); }

  // IPersistStorage
  HRESULT IsDirty() override { return storage_->IsDirty(); }
  // Loads into the inner group without calling Adopt. A derived class that needs the loaded
  // children to name the outer layer as their parent has to adopt each of them afterwards.
  HRESULT Load(IStorage* storage) override { return storage_->Load(storage); }
  // Writes the group and nothing else. State that a derived class adds needs an override here and
  // a matching one of Load.
  HRESULT Save(IStorage* storage, bool same_as_load) override { return storage_->Save(storage, same_as_load); }
  HRESULT SaveCompleted(IStorage* storage) override { return storage_->SaveCompleted(storage); }

 protected:
  /// Call it first.
  HRESULT CreateInnerGroup();
  /// Lets go of the inner group, and with it of the sub-layers that nobody else holds.
  void ReleaseInnerGroup();

  /// Null when it could not be created.
  IGroupLayer* inner_group() const { return group_.get(); }
  /// Makes the outer layer the parent of `child`, which may be null.
  void Adopt(IUnknown* child);
  /// False for the outer layer itself and for anything that holds it, which would make the tree its own ancestor.
  bool CanHold(IUnknown* item);

 private:
  // These references are taken from one object in CreateInnerGroup, each for another interface.
  // Any one of them keeps the group alive, so they have to be cleared together.
  Ref<IGroupLayer> group_;
  // Also serves as the mark of a fresh arrival: Adopt acts only on a child whose parent is still
  // this object.
  Ref<IDocumentGroupItem> item_;
  Ref<IThemeRender> themes_;
  Ref<IDcNodeItem> node_;
  Ref<IPersistStorage> storage_;
};

}  // namespace lumbra
