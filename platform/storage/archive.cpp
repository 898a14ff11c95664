#include "platform/storage/archive.h"

#include <algorithm>

#include "platform/os/encoding.h"

namespace lumbra {

uint64_t Reader::RemainingInStream() const { return stream_->Size() - std::min(stream_->Position(), stream_->Size()); }

void Reader::ReadSlowly(void* buffer, size_t size) {
  char* const target = static_cast<char*>(buffer);
  const size_t read = stream_ ? stream_->Read(target, size) : std::exchange(bytes_, {}).copy(target, size);
  if (read == size) return;

  std::fill(target + read, target + size, '\0');
  Fail();
}

std::string Reader::Bytes(uint64_t size) {
  if (size > remaining()) Fail();
  std::string bytes(std::min(size, remaining()), '\0');
  Raw(bytes.data(), bytes.size());
  return bytes;
}

void Reader::Skip(uint64_t size) {
  if (size > remaining()) Fail();
  size = std::min(size, remaining());
  if (stream_) {
    stream_->Seek(stream_->Position() + size);
  } else {
    bytes_.remove_prefix(size);
  }
}

void Transfer(Reader& reader, GbkField field) {
  const std::string bytes = reader.Bytes(field.width);
  field.text = FromGbk(bytes.c_str());
}

void Transfer(Writer& writer, GbkField field) {
  const std::string bytes = ToGbk(field.text, field.width - 1);
  writer.Bytes(bytes);
  writer.Skip(field.width - bytes.size());
}

void Transfer(Reader& reader, CountedText field) { field.text = reader.Bytes(reader.Read<uint32_t>()); }

void Transfer(Writer& writer, CountedText field) {
  writer(static_cast<uint32_t>(field.text.size()));
  writer.Bytes(field.text);
}

void Transfer(Reader& reader, CountedWideText field) {
  const std::string bytes = reader.Bytes(reader.Read<uint32_t>());
  std::u16string wide(bytes.size() / sizeof(char16_t), u'\0');
  Reader(bytes).Raw(wide.data(), wide.size() * sizeof(char16_t));
  field.text = reader.ok() ? FromUtf16(wide.c_str()) : "";
}

void Transfer(Writer& writer, CountedWideText field) {
  const std::u16string wide = ToUtf16(field.text) + u'\0';
  const auto size = static_cast<uint32_t>(wide.size() * sizeof(char16_t));
  writer(size);
  writer.Raw(wide.data(), size);
}

void Transfer(Reader& reader, Signature signature) {
  if (reader.Bytes(signature.bytes.size()) != signature.bytes) reader.Fail();
}

void Transfer(Writer& writer, Signature signature) { writer.Bytes(signature.bytes); }

}  // namespace lumbra
