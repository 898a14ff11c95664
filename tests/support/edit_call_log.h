#pragma once

#include <string>
#include <vector>

#include "platform/framework/edit_layer_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/object.h"

namespace lumbra {

/// Stands in for the edit-layer manager while it lives, and notes each layer that is put into a list or taken out of
/// one, as "put 0 1" or "remove 1 4" (list, then kinds), in the order of the calls.
class EditCallLog {
 public:
  EditCallLog() { calls().clear(); }

  /// The calls for one layer.
  static std::vector<std::string> Of(IUnknown* layer) {
    std::vector<std::string> made;
    for (const auto& [listed, what] : calls()) {
      if (IsSameObject(listed.get(), layer)) made.push_back(what);
    }
    return made;
  }

  /// Forgets the calls so far.
  static void Clear() { calls().clear(); }

 private:
  using Call = std::pair<Ref<IUnknown>, std::string>;
  static std::vector<Call>& calls() {
    static std::vector<Call> made;
    return made;
  }
  static void Note(IUnknown* layer, std::string_view verb, EditList list, uint32_t kinds) {
    calls().emplace_back(IdentityOf(layer),
                         std::string(verb) + " " + std::to_string(list) + " " + std::to_string(kinds));
  }

  class Manager final : public Object<Manager, IEditLayerManager> {
   public:
    HRESULT PutEditLayer(IUnknown*, EditList list, uint32_t kinds, IUnknown* layer, IUnknown*) override {
      Note(layer, "put", list, kinds);
      return S_OK;
    }
    HRESULT RemoveEditLayer(IUnknown*, EditList list, uint32_t kinds, IUnknown* layer) override {
      Note(layer, "remove", list, kinds);
      return S_OK;
    }
    HRESULT RegisterEditLayerType(const Guid&, uint32_t*) override { return S_OK; }
    HRESULT GetEditLayer(IUnknown*, EditList, uint32_t, Ref<IUnknown>*, Ref<IUnknown>*) override { return S_FALSE; }
    HRESULT GetAVEditLayer(EditList, uint32_t, Ref<IUnknown>*, Ref<IUnknown>*) override { return S_FALSE; }
    HRESULT PutAVEditLayer(EditList, uint32_t, IUnknown*, IUnknown*) override { return S_OK; }
    HRESULT RemoveAVEditLayer(EditList, uint32_t, IUnknown*) override { return S_OK; }
    HRESULT GetActiveView(Ref<IMapView>*) override { return S_FALSE; }
    HRESULT PutActiveView(IMapView*) override { return S_OK; }
    HRESULT RemoveFromAllMapView(IUnknown*) override { return S_OK; }
    HRESULT RemoveEditList(IUnknown*) override { return S_OK; }
    HRESULT RemoveAllEditList() override { return S_OK; }
    HRESULT ResetEditList(IUnknown*) override { return S_OK; }
    HRESULT ResetAllEditList() override { return S_OK; }
  };

  Module module_{ClassOf<Manager>(CLSID_EditLayerManager)};
};

}  // namespace lumbra
