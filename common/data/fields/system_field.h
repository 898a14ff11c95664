#pragma once

#include "platform/geodb/records/structure.h"

namespace lumbra {

/// Appends a field with the sizes that its type implies, unless the structure has one of that name, and answers its
/// index; -1 for an empty name or an unknown type. The name is cut to 19 stored bytes. A length or a count of decimals
/// below 1 takes the type's own. Unless `no_default`, the field may not be null and defaults to zero or empty text.
int16_t CSAddSystemField(CATT_STRU* structure, std::string_view name, FieldType type, std::string_view alias = {},
                         int16_t length = 0, int8_t decimals = 0, uint16_t flags = 0, bool no_default = false);

}  // namespace lumbra
