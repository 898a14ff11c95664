#pragma once

#include <string>
#include <string_view>

#include "platform/object/guid.h"

// GUIDs as text. The normal form has 38 characters: "{12345678-1234-1234-1234-123456789ABC}".

namespace lumbra {

inline std::string CTConvertGuidToString(const Guid& guid) { return guid.ToString(); }
inline std::string CTCreateGuidString() { return Guid::Create().ToString(); }

// The same for callers that want an out-value. They fail only for a null pointer.
bool CTCoCreateGuid(Guid* guid);
bool CTNewGuidString(std::string* text);
bool CTConvertGuidToString(const Guid& guid, std::string* text);

/// The normal form of the first 32 hexadecimal digits of `text`, whatever stands between them. False, with `normal`
/// untouched, when there are fewer.
bool CTNormalizeGuidString(std::string_view text, std::string* normal);

/// The class ID of a registered ProgID, else the GUID that the text normalises to, else the null GUID and false.
bool CTConvertStringToGuid(std::string_view text, Guid* guid);
Guid CTConvertStringToGuid(std::string_view text);

}  // namespace lumbra
