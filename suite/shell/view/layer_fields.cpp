#include "suite/shell/view/layer_fields.h"

#include "lumbra/document/interfaces/class_layers.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

CAttributeSpace* RecordsOfLayer(IMapLayer& layer) {
  if (const auto features = As<ISFeatureLayer>(&layer)) {
    CSFeatureCls* cls = nullptr;
    return features->get_SFeatureClass(&cls) == S_OK ? cls : nullptr;
  }
  if (const auto features = As<IFeatureLayer>(&layer)) {
    CFeatureCls* cls = nullptr;
    return features->get_FeatureClass(&cls) == S_OK ? cls : nullptr;
  }
  if (const auto notes = As<IAnnotationLayer>(&layer)) {
    CAnnotationCls* cls = nullptr;
    return notes->get_AnnotationClass(&cls) == S_OK ? cls : nullptr;
  }
  return nullptr;
}

std::optional<CATT_STRU> FieldsOfLayer(IMapLayer& layer) {
  CAttributeSpace* const records = RecordsOfLayer(layer);
  CATT_STRU structure;
  if (!records || !records->att_GetStru(&structure)) return std::nullopt;
  return structure;
}

std::vector<CFIELD_HEAD> ShownFieldsOf(const CATT_STRU& structure) {
  std::vector<CFIELD_HEAD> shown = structure.fields;
  std::erase_if(shown, IsHidden);
  return shown;
}

}  // namespace lumbra
