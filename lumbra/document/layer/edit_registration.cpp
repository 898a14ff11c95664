#include "lumbra/document/layer/edit_registration.h"

#include <bit>

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_state.h"

namespace lumbra {
namespace {

constexpr uint32_t kEachKind[] = {kEditPoints, kEditLines, kEditRegions, kEditAnnotations, kEditNetworks};

void Put(IUnknown* view, EditList list, uint32_t kind, const EditEntry& entry) {
  putEditLayer(view, list, kind, entry.layer.get(), entry.owner.get());
}

void Remove(IUnknown* view, EditList list, uint32_t kind, const EditEntry& entry) {
  removeEditLayer(view, list, kind, entry.layer.get());
}

/// The calls for one kind. An editable layer of one kind leaves the active list before it enters the editable one,
/// and one of several kinds enters first.
void SyncKind(IUnknown* view, uint32_t state, uint32_t kind, bool several_kinds, const EditEntry& entry) {
  if (state == kLayerActive) {
    Put(view, kEditableList, kind, entry);
    Put(view, kActiveList, kind, entry);
  } else if (state == kLayerEditable && several_kinds) {
    Put(view, kEditableList, kind, entry);
    Remove(view, kActiveList, kind, entry);
  } else if (state == kLayerEditable) {
    Remove(view, kActiveList, kind, entry);
    Put(view, kEditableList, kind, entry);
  } else {
    Remove(view, kEditableList, kind, entry);
    Remove(view, kActiveList, kind, entry);
  }
}

}  // namespace

void SyncEditLists(IUnknown* view, uint32_t state, const EditEntry& entry) {
  const bool several_kinds = std::popcount(entry.kinds) > 1;
  for (const uint32_t kind : kEachKind) {
    if (entry.kinds & kind) SyncKind(view, state, kind, several_kinds, entry);
  }
}

}  // namespace lumbra
