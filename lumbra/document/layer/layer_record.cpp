#include "lumbra/document/layer/layer_record.h"

#include <algorithm>

#include "platform/os/encoding.h"

namespace lumbra {
namespace {

std::string TextOf(std::span<const char> bytes) {
  return FromGbk(std::string_view(bytes.data(), std::ranges::find(bytes, '\0') - bytes.begin()));
}

}  // namespace

void Transfer(Reader& reader, KeptGbkField field) {
  const std::string bytes = reader.Bytes(field.stored.size());
  std::ranges::fill(std::ranges::copy(bytes, field.stored.begin()).out, field.stored.end(), '\0');
  field.text = TextOf(field.stored);
}

void Transfer(Writer& writer, KeptGbkField field) {
  if (TextOf(field.stored) == field.text) return writer.Raw(field.stored.data(), field.stored.size());

  const std::string bytes = ToGbk(field.text, field.stored.size() - 1);
  writer.Bytes(bytes);
  writer.Skip(field.stored.size() - bytes.size());
}

}  // namespace lumbra
