#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/guid.h"

// Each kind of class is a data type with a GUID, under which the site's settings list the components that describe it.

namespace lumbra {

class CObjectSpace;

struct tagQelDataType {
  Guid type;
  int32_t class_id = 0;
};

/// Below it, a key for each data type's GUID, and below that one for each ProgID.
inline constexpr std::string_view kDataTypesKey = "SOFTWARE\\Korvel\\FrameWork70\\DataTypes";

/// The data type of classes of this kind.
Guid DataTypeOfKind(int32_t kind);
/// False unless the object is an open class.
bool DTGetDataType(CObjectSpace* object, tagQelDataType& type);

/// How many ProgIDs are registered for the type; -1 when there is none.
int32_t AptGetTypeProgID(std::string_view type_guid, std::vector<std::string>& prog_ids);
bool AptProgID2Guid(std::string_view prog_id, Guid& class_id);

}  // namespace lumbra
