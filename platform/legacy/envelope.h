#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/storage/archive.h"

// What every file of this library has around its content: a signature, a version and a checksum. A failure leaves its
// reason in `LastGeodbError`.

namespace lumbra::legacy {

/// Replaces the file whole, or not at all.
bool WriteEnvelope(const std::filesystem::path& file, std::string_view signature, std::string_view content);

/// `read_content` must take all of the content, and answers whether that makes sense.
bool ReadEnvelope(const std::filesystem::path& file, std::string_view signature,
                  const std::function<bool(Reader& content)>& read_content);

}  // namespace lumbra::legacy
