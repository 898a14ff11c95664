#pragma once

#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/layers/group/group_layer_impl.h"

namespace lumbra {

/// Shows one older-format file as a group whose children the file decides: texts and points; lines; or regions with
/// their lines and nodes. Each child opens the file itself, and all share its edits. Children can only be removed.
///
/// Unlike a plain group it has a scale range, and hands its state down.
class CC6XFileLayer final
    : public Object<CC6XFileLayer, I6XFileLayer, GroupLayerImpl, IDataItem, IEditLayer, IQueryLayerState> {
 public:
  CC6XFileLayer() { info_.tag = {'G', 'L', '7', '4'}; }

  // The file.

  HRESULT Get6XFileType(enum_6XFileType* type) override;
  /// Adds the file's children to those that are there. A URL that names no file adds none, and is no failure.
  HRESULT put_URL(std::string_view url) override;
  HRESULT get_URL(std::string* url) override { return Give(url, source().url); }
  HRESULT put_Modified(int32_t) override { return S_OK; }
  HRESULT get_Modified(int32_t* modified) override;
  /// S_FALSE, and the edits stay, when the file cannot be written.
  HRESULT Commit() override;

  /// Also opens the file, whatever the storage's state. S_FALSE when a child does not connect.
  HRESULT Load(IStorage* storage) override;
  /// Also commits the file.
  HRESULT Save(IStorage* storage, bool same_as_load) override;
  /// Only a save that wrote the file says that the layer is saved.
  HRESULT SaveCompleted(IStorage*) override { return S_OK; }

  // States.

  /// Invisible reaches every child; visible and editable reach all but the lines and nodes of a region file.
  HRESULT put_LayerState(uint32_t state) override;
  /// Hiding reaches the children, and showing does not: they call it when one of them is switched on.
  HRESULT put_Visible(int32_t visible) override;
  HRESULT get_Selectable(int32_t* selectable) override { return Give(selectable, false, S_OK); }
  HRESULT get_Editable(int32_t* editable) override { return Give(editable, false, S_OK); }
  HRESULT put_Selectable(int32_t) override { return RefuseState(); }
  HRESULT put_Editable(int32_t) override { return RefuseState(); }
  HRESULT put_Active(int32_t) override { return RefuseState(); }
  HRESULT get_LayerState(uint32_t* state) override { return LayerBase::get_LayerState(state); }

  HRESULT get_CanVisible(int32_t* can) override { return Give(can, true); }
  HRESULT get_CanSelectable(int32_t* can) override { return Give(can, true); }
  HRESULT get_CanEditable(int32_t* can) override { return Give(can, false); }
  HRESULT get_CanActive(int32_t* can) override { return Give(can, false); }

  // Only the children are in the edit lists.
  HRESULT SyncEditLayer(IUnknown* view) override;
  HRESULT PutEditLayer(IUnknown* view) override;
  HRESULT RemoveFromAllViews() override;
  HRESULT get_AllowMultiActive(int32_t* allowed) override { return Give(allowed, true, S_OK); }

  // Drawing.

  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT DrawThemesPass2(IDisplay* display, ICancel* cancel) override;
  /// Answers S_FALSE also when it lists layers.
  HRESULT GetLabelLayer(std::vector<LayerLabelInfo>* layers) override;

  // What a plain group has and this layer has not.

  HRESULT Remove(IMapLayer* layer) override { return RemoveChild(layer); }
  HRESULT Add(IMapLayer*) override { return S_FALSE; }
  HRESULT Delete(IMapLayer*) override { return S_FALSE; }
  HRESULT MoveLayer(IMapLayer*, IMapLayer*) override { return S_FALSE; }
  HRESULT MoveItems(std::span<IDocumentItem* const>, IDocumentItem*) override { return S_FALSE; }
  HRESULT CreateGroup(std::string_view, IDocumentItem*, Ref<IDocumentGroupItem>*) override { return S_FALSE; }
  HRESULT DragIn(IMapLayer*, IMapLayer*) override { return S_FALSE; }
  HRESULT DragOut(IMapLayer*) override { return S_FALSE; }
  HRESULT get_LayerIcon(std::string*) override { return S_FALSE; }
  HRESULT get_Expand(int16_t* expanded) override { return Give(expanded, 1); }
  HRESULT DynamicDraw(IDisplay*) override { return S_OK; }
  HRESULT get_AreaOfInterest(D_RECT*) override { return S_OK; }
  HRESULT get_Cached(int32_t*) override { return S_OK; }
  HRESULT put_Cached(int32_t) override { return S_OK; }
  HRESULT get_LayerIndex(int16_t*) override { return S_OK; }
  HRESULT put_LayerIndex(int16_t) override { return S_OK; }

 private:
  /// The start of the record's own bytes.
  struct Source {
    static constexpr size_t kUrlWidth = 260;

    std::string url;
    int8_t data_type = 0;  ///< A `LegacyDataType`, or 0 before a file was opened.

    template <class Archive>
    friend void Transfer(Archive& ar, Source& source) {
      ar(GbkText<kUrlWidth>(source.url), source.data_type);
    }
  };

  LayerTraits Traits() const override;
  Source source() const;
  void SetSource(const Source& source);

  /// Answers whether the last child opened the file.
  bool AddChildren(std::string_view url, int8_t data_type);
  HRESULT RefuseState();
  void PassStateToChildren(uint32_t state);
  void DeactivateChildren();

  /// The children that answer the interface.
  template <class I>
  std::vector<Ref<I>> ChildrenAs() const;
};

}  // namespace lumbra
