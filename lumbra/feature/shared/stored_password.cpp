#include "lumbra/feature/shared/stored_password.h"

#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"

namespace lumbra {

std::string UnscramblePassword(const PasswordField& field) {
  if (field == PasswordField{}) return {};
  const auto constant = ParseInteger(ReadSetting(kLegacyPasswordKey, kLegacyPasswordConstant).value_or(""));
  if (!constant) return {};

  std::string bytes;
  for (const char scrambled : field) {
    const auto byte = static_cast<char>(scrambled - static_cast<uint8_t>(*constant) - bytes.size());
    if (byte == '\0') break;
    bytes += byte;
  }
  return FromGbk(bytes);
}

bool ReadCatalogSaveFlag(std::string_view word) {
  for (const std::string& line : Split(ReadFile(SettingsFolder() / "kvVaultIni").value_or(""), '\n')) {
    if (!Contains(line, word)) continue;
    const char last = TrimRight(line, "\r").back();
    return last >= '1' && last <= '9';
  }
  return false;
}

}  // namespace lumbra
