#include "common/utility/guid_text.h"

#include "platform/object/class_registry.h"
#include "platform/object/text.h"

namespace lumbra {

bool CTCoCreateGuid(Guid* guid) { return Give(guid, Guid::Create()) == S_OK; }

bool CTNewGuidString(std::string* text) { return Give(text, CTCreateGuidString()) == S_OK; }

bool CTConvertGuidToString(const Guid& guid, std::string* text) { return Give(text, guid.ToString()) == S_OK; }

bool CTNormalizeGuidString(std::string_view text, std::string* normal) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string pattern = "{________-____-____-____-____________}";

  size_t place = pattern.find('_');
  for (const char character : ToUpper(text)) {
    if (kDigits.find(character) == kDigits.npos) continue;
    pattern[place] = character;
    place = pattern.find('_', place);
    if (place == pattern.npos) return Give(normal, pattern) == S_OK;
  }
  return false;
}

bool CTConvertStringToGuid(std::string_view text, Guid* guid) {
  std::optional<Guid> found;
  if (Contains(text, ".") && !text.starts_with('.')) found = ClassIdFromProgId(text);
  if (std::string normal; !found && CTNormalizeGuidString(text, &normal)) found = Guid::Parse(normal);

  *guid = found.value_or(GUID_NULL);
  return found.has_value();
}

Guid CTConvertStringToGuid(std::string_view text) {
  Guid guid;
  CTConvertStringToGuid(text, &guid);
  return guid;
}

}  // namespace lumbra
