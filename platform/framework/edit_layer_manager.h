#pragma once

#include <cstdint>

#include "platform/framework/map_view.h"

namespace lumbra {

inline constexpr Guid CLSID_EditLayerManager = "801869F2-CD33-45AE-B6F1-E83A1EB421F5"_guid;

/// The two lists that each view has. An active layer is in both.
enum EditList : int32_t { kEditableList = 0, kActiveList = 1 };

// What a layer offers for editing; bits of a kind mask.
inline constexpr uint32_t kEditPoints = 0x1;
inline constexpr uint32_t kEditLines = 0x2;
inline constexpr uint32_t kEditRegions = 0x4;
inline constexpr uint32_t kEditAnnotations = 0x8;
inline constexpr uint32_t kEditNetworks = 0x100;

/// Knows for each view which layers may be edited, and which view is the active one. The lists belong to the process:
/// every manager object sees the same. They keep neither views nor layers alive.
///
/// The "AV" operations work on the active view and answer S_FALSE without one.
struct IEditLayerManager : Interface<"CED09200-4388-438B-80FA-AA4DDAD8BCDD"_guid> {
  /// Reserves a kind bit for the layer class, or gives the one it has. 0 and S_FALSE when none is left.
  virtual HRESULT RegisterEditLayerType(const Guid& layer_class, uint32_t* kind) = 0;

  /// The layer last put under any of `kinds`, and its owner (`owner` may be null). S_FALSE when there is none.
  virtual HRESULT GetEditLayer(IUnknown* view, EditList list, uint32_t kinds, Ref<IUnknown>* owner,
                               Ref<IUnknown>* layer) = 0;
  /// `owner` is the layer that registers an inner layer on its own behalf, else null.
  virtual HRESULT PutEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) = 0;
  /// S_FALSE when the layer was not listed under any of `kinds`.
  virtual HRESULT RemoveEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer) = 0;

  virtual HRESULT GetAVEditLayer(EditList list, uint32_t kinds, Ref<IUnknown>* owner, Ref<IUnknown>* layer) = 0;
  virtual HRESULT PutAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) = 0;
  virtual HRESULT RemoveAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer) = 0;

  /// Null and S_FALSE without one.
  virtual HRESULT GetActiveView(Ref<IMapView>* view) = 0;
  virtual HRESULT PutActiveView(IMapView* view) = 0;

  virtual HRESULT RemoveFromAllMapView(IUnknown* layer) = 0;
  /// Forgets a view: its lists, and that it is the active one.
  virtual HRESULT RemoveEditList(IUnknown* view) = 0;
  virtual HRESULT RemoveAllEditList() = 0;
  /// Empties a view's lists.
  virtual HRESULT ResetEditList(IUnknown* view) = 0;
  virtual HRESULT ResetAllEditList() = 0;
};

}  // namespace lumbra
