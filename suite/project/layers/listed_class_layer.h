#pragma once

#include <memory>
#include <string>

#include "lumbra/document/layer/class_layer_base.h"
#include "platform/geodb/classes/stored_class.h"

namespace lumbra {

inline constexpr Guid CLSID_ListedClassLayer = "C2719E4B-60D5-4F8A-93B7-1E5A0D84F6C3"_guid;

/// A layer that keeps a class's URL and opens the class when it is first needed. It draws nothing by itself.
class ListedClassLayerBase : public Implements<ClassLayerBase, IDataItem> {
 public:
  HRESULT put_URL(std::string_view url) override;
  HRESULT get_URL(std::string* url) override { return Give(url, url_); }
  HRESULT put_Modified(int32_t) override { return S_OK; }
  HRESULT get_Modified(int32_t* modified) override { return Give(modified, 0); }
  HRESULT Commit() override { return S_OK; }

  HRESULT Draw(int16_t, IDisplay*, ICancel*) override { return S_FALSE; }
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

 protected:
  std::vector<EditEntry> EditEntries() override { return {}; }

  /// Null when it does not open. That is not tried again until the layer gets a URL.
  CStoredCls* OpenedClass();

 private:
  std::string url_;
  std::unique_ptr<CStoredCls> class_;
};

/// Gives a class without shapes, such as a table, its place in a project.
class CListedClassLayer final : public Object<CListedClassLayer, ListedClassLayerBase> {
  LayerTraits Traits() const override { return {.class_id = CLSID_ListedClassLayer}; }
};

}  // namespace lumbra
