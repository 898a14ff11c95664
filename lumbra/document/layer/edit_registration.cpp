#include "lumbra/document/layer/edit_registration.h"

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/layer_state.h"

namespace lumbra {
namespace {

void SetListed(IUnknown* view, EditList list, const EditEntry& entry, bool listed) {
  if (listed) {
    putEditLayer(view, list, entry.kinds, entry.layer.get(), entry.owner.get());
  } else {
    removeEditLayer(view, list, entry.kinds, entry.layer.get());
  }
}

}  // namespace

void SyncEditLists(IUnknown* view, uint32_t state, const EditEntry& entry) {
  SetListed(view, kEditableList, entry, state == kLayerActive || state == kLayerEditable);
  SetListed(view, kActiveList, entry, state == kLayerActive);
}

}  // namespace lumbra
