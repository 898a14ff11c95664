#include "common/data/host/data_types.h"

#include <fmt/format.h>

#include "common/data/classes/class_helpers.h"
#include "platform/object/class_registry.h"
#include "platform/os/settings_registry.h"

namespace lumbra {

Guid DataTypeOfKind(int32_t kind) {
  Guid type = "6C1D0000-52B7-4E0A-9B43-7F2A8D5E31C4"_guid;
  type.data1 |= static_cast<uint16_t>(kind);
  return type;
}

bool DTGetDataType(CObjectSpace* object, tagQelDataType& type) {
  const int32_t class_id = CSGetXClsIDByPtr(object);
  if (class_id < 1) return false;

  type = {DataTypeOfKind(object->GetSpaceType()), class_id};
  return true;
}

int32_t AptGetTypeProgID(std::string_view type_guid, std::vector<std::string>& prog_ids) {
  prog_ids = SettingSubkeys(fmt::format("{}\\{}", kDataTypesKey, type_guid));
  return prog_ids.empty() ? -1 : static_cast<int32_t>(prog_ids.size());
}

bool AptProgID2Guid(std::string_view prog_id, Guid& class_id) {
  const std::optional<Guid> found = ClassIdFromProgId(prog_id);
  class_id = found.value_or(GUID_NULL);
  return found.has_value();
}

}  // namespace lumbra
