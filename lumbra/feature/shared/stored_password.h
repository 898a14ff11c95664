#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lumbra/document/layer/layer_record.h"

// What becomes of a layer's password when the layer is saved and loaded. No document that we write holds one.

namespace lumbra {

/// The password field of a stored record. We write zeros; earlier writers scrambled the password into it.
using PasswordField = std::array<char, tag_LayerDispInfo::kPasswordWidth>;

/// The setting that holds the constant of the earlier writers' scrambling.
inline constexpr std::string_view kLegacyPasswordKey = "SOFTWARE\\Korvel\\FrameWork70";
inline constexpr std::string_view kLegacyPasswordConstant = "LegacyPasswordConstant";

/// Each byte was raised by the constant plus its position. Empty for a field of zeros, and without the setting.
std::string UnscramblePassword(const PasswordField& field);

/// Whether the user wants logins remembered: the digit that ends the first line with `word` in the catalogue's settings
/// file, "kvVaultIni" in the settings folder.
bool ReadCatalogSaveFlag(std::string_view word);

}  // namespace lumbra
