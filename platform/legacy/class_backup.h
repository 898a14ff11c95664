#pragma once

#include <filesystem>
#include <optional>

#include "platform/geodb/tools/class_image.h"

// The (7.x) backup of one class; see "docs/formats/older-files.md".

namespace lumbra {

/// Replaces the file whole, or not at all.
bool Backup(CTableCls& cls, const std::filesystem::path& file);

/// The class as it was backed up, for `CreateFromImage`.
std::optional<ClassImage> Restore(const std::filesystem::path& file);

}  // namespace lumbra
