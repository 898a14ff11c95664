/*
 * Saves the image of one class in a signed, checksummed file and reads it back; without an image
 * nothing is written, and a file that fails any check restores nothing.
 */
#include "platform/legacy/class_backup.h"

#include "platform/legacy/envelope.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "LB7X";

}  // namespace

bool Backup(CTableCls& cls, const std::filesystem::path& file) {
  const std::optional<ClassImage> image = TakeImage(cls);
  return image && legacy::WriteEnvelope(file, kSignature, ToBytes(*image));
}

std::optional<ClassImage> Restore(const std::filesystem::path& file) {
  ClassImage image;
  if (!legacy::ReadEnvelope(file, kSignature, [&](Reader& content) { return content(image); })) return std::nullopt;
  return image;
}

}  // namespace lumbra
