#include "plugin/shell/templates/wizards/data_wizard.h"

#include "common/utility/guid_text.h"
#include "platform/object/class_registry.h"

namespace lumbra {

Ref<IQelDataWizard> CreateDataWizard(std::string_view wizard) {
  return CreateInstance<IQelDataWizard>(CTConvertStringToGuid(wizard));
}

}  // namespace lumbra
