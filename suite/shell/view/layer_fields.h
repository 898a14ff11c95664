#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/geodb/records/structure.h"

namespace lumbra {

class CAttributeSpace;

inline bool IsHidden(const CFIELD_HEAD& head) { return head.flags & CFIELD_HEAD::kHidden; }
inline std::string AliasOf(const CFIELD_HEAD& head) { return head.extension ? head.extension->alias : ""; }

/// Those that are not hidden from users.
std::vector<CFIELD_HEAD> ShownFieldsOf(const CATT_STRU& structure);

/// The class of records that a feature, simple-feature or annotation layer shows; null for any other layer, and for
/// one that has not opened its class.
CAttributeSpace* RecordsOfLayer(IMapLayer& layer);

/// The fields of the records that a feature, simple-feature or annotation layer shows; nothing for any other layer,
/// and for one that has not opened its class.
std::optional<CATT_STRU> FieldsOfLayer(IMapLayer& layer);

}  // namespace lumbra
