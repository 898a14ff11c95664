#pragma once

#include <optional>
#include <string_view>

#include "platform/object/variant.h"

// Properties that stand for an object's own settings: "STATE", "MinScale", "MaxScale", "Name", "SymbolScale" and
// "DispSymbolFlag" of a layer, and "Name" of a map or a document.

namespace lumbra {

/// Nothing when the name is not computed for this item, and for a state that has no word.
std::optional<Variant> GetComputedProperty(IUnknown* item, std::string_view name);

/// Passes the value to a layer's setter, when it is text or of the setting's own type.
void SetComputedProperty(IUnknown* item, std::string_view name, const Variant& value);

}  // namespace lumbra
