/*
 * Loads and saves the item list of a map project in an envelope with its own signature; Transfer
 * sets the order of the stored fields.
 */
#include "platform/legacy/map_project.h"

#include "platform/legacy/envelope.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "LB6P";

}  // namespace

template <class Archive>
void Transfer(Archive& ar, MapProjectItem& item) {
  ar(CountedText(item.file_name), item.type, item.state, item.min_rate, item.max_rate);
}

bool CMAPPROJECT6x::LoadAPrjv6x(const std::filesystem::path& file) {
  std::vector<MapProjectItem> read;
  const auto read_items = [&](Reader& content) { return content(CountedList(read)); };
  if (!legacy::ReadEnvelope(file, kSignature, read_items)) return false;

  // An absolute name replaces the folder when joined: beside "/maps/a", "b" becomes "/maps/b", but
  // "/data/b" stays.
  for (MapProjectItem& item : read) item.file_name = (file.parent_path() / NativePath(item.file_name)).string();
  items = std::move(read);
  return true;
}

bool CMAPPROJECT6x::SaveAPrjv6x(const std::filesystem::path& file) const {
  return legacy::WriteEnvelope(file, kSignature, ToBytes(CountedList(items)));
}

}  // namespace lumbra
