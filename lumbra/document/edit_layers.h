#pragma once

#include "platform/framework/edit_layer_manager.h"

// The module's exported way to the host's edit-layer manager; see `IEditLayerManager` for what each does. Each answers
// whether the manager answered S_OK.

namespace lumbra {

bool putEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner = nullptr);
/// Takes the layer before its owner, unlike the manager.
bool getEditLayer(IUnknown* view, EditList list, uint32_t kinds, Ref<IUnknown>* layer, Ref<IUnknown>* owner = nullptr);
bool removeEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer);

bool putAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner = nullptr);
bool getAVEditLayer(EditList list, uint32_t kinds, Ref<IUnknown>* layer, Ref<IUnknown>* owner = nullptr);
bool removeAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer);

bool getActiveView(Ref<IMapView>* view);
bool putActiveView(IMapView* view);

bool removeFromAllMapView(IUnknown* layer);
bool removeEditList(IUnknown* view);
bool removeAllEditList();
bool resetEditList(IUnknown* view);
bool resetAllEditList();

/// Whether the layer class has a kind of its own now.
bool RegisterEditLayerType(const Guid& layer_class);

/// Draws the active view again: all of it, or all but the map. False without an active view.
bool TryToUpdateActiveMapView(bool all);

}  // namespace lumbra
