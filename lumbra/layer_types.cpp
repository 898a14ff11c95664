/*
 * Registers the module's layer types in the settings and removes them again. Both entry points
 * walk through the table of `LayerTypes` and derive each key from it, so a type added there is
 * covered by both.
 */
#include <fmt/core.h>

#include <vector>

#include "lumbra/document/class_ids.h"
#include "lumbra/module.h"
#include "platform/os/settings_registry.h"

namespace lumbra {
namespace {

struct LayerType {
  std::string_view list;
  std::string_view prog_id;
  Guid class_id;
  std::vector<std::pair<std::string_view, std::string_view>> values;

  std::string Key() const { return fmt::format("{}\\{}", list, prog_id); }
};

// In `fileExt` a label and its pattern alternate, each closed by a bar, so a further file type
// needs both parts.
std::vector<LayerType> LayerTypes() {
  return {
      {kLayerTypesKey, "Lumbra.GroupLayer.1", CLSID_GroupLayer, {{"descript", "组图层"}, {"otherkey", "customkey"}}},
      {kLayerTypesKey, "Lumbra.SFeatureLayer.1", CLSID_SFeatureLayer, {{"descript", "简单要素图层"}}},
      {kLayerTypesKey,
       "Lumbra.AnnotationLayer.1",
       CLSID_AnnotationLayer,
       {{"descript", "注记图层"}, {"otherkey", "customkey"}}},
      {kLayerTypesKey, "Lumbra.DressLayer.1", CLSID_DressLayer, {{"descript", "CAD类图层"}}},
      {kFileLayerTypesKey,
       "Lumbra.ImageLayer.1",
       CLSID_ImageLayer,
       {{"fileExt", "HDF文件 (*.hdf)|*.hdf|XML配置文件(*.xml)|*.xml|"}}},
  };
}

// The first failed write stops the rest, and what was written before it stays.
bool Register(const LayerType& type) {
  const std::string key = type.Key();
  bool written = WriteSetting(key, "", type.class_id.ToString()) && WriteSetting(key + "\\restrict", "", "");
  for (const auto& [name, value] : type.values) written = written && WriteSetting(key, name, value);
  return written;
}

}  // namespace

// The types before a failing one remain registered.
HRESULT DllRegisterServer() {
  for (const LayerType& type : LayerTypes()) {
    if (!Register(type)) return E_FAIL;
  }
  return S_OK;
}

// Keys are removed in table order up to the first failure, so the types after it keep theirs.
HRESULT DllUnregisterServer() {
  for (const LayerType& type : LayerTypes()) {
    if (!RemoveSettingKey(type.Key())) return E_FAIL;
  }
  return S_OK;
}

}  // namespace lumbra
