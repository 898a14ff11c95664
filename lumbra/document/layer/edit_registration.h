#pragma once

#include "platform/framework/edit_layer_manager.h"

namespace lumbra {

/// The kinds of a class that mixes all geometries.
inline constexpr uint32_t kEditAllShapes = kEditPoints | kEditLines | kEditRegions;

/// A layer as the edit lists know it.
struct EditEntry {
  Ref<IUnknown> layer;
  uint32_t kinds = 0;
  /// The layer that registers an inner layer on its own behalf.
  Ref<IUnknown> owner;
};

/// Puts the entry into the view's lists for exactly this state, and takes it out of the others: an active layer is in
/// both, an editable one in the editable list, any other in none. Each kind of the entry is listed by calls of its own.
void SyncEditLists(IUnknown* view, uint32_t state, const EditEntry& entry);

}  // namespace lumbra
