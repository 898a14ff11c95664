#include "lumbra/document/persistence/tagged_record_stream.h"

namespace lumbra {
namespace {

constexpr uint32_t kOpenEndedLength = 0xFFFFFFFF;

uint32_t HeadSize(std::string_view tag) { return static_cast<uint32_t>(sizeof(uint32_t) + tag.size()); }

}  // namespace

TaggedRecordBytes::TaggedRecordBytes(IStream* stream, std::string_view tag, RecordKind kind, uint32_t item_size)
    : stream_(stream),
      tag_(tag),
      kind_(kind),
      item_size_(item_size),
      record_length_(kind == RecordKind::kOpenEnded ? kOpenEndedLength : HeadSize(tag) + item_size) {}

std::string TaggedRecordBytes::Read(bool* end) {
  if (left_to_read_ < item_size_) left_to_read_ = FindRecord();

  std::string item;
  if (left_to_read_ != 0) item = Reader(*stream_).Bytes(item_size_);
  left_to_read_ = item.empty() ? 0 : left_to_read_ - static_cast<uint32_t>(item.size());

  Give(end, left_to_read_ < item_size_);
  return item;
}

uint32_t TaggedRecordBytes::Write(std::string_view item) {
  if (!stream_) return 0;

  Writer writer;
  const bool goes_on = kind_ == RecordKind::kOpenEnded && placed_for_writing_;
  if (!goes_on && FindRecord() == 0) {
    stream_->Seek(stream_->Size());
    writer(record_length_);
    writer.Bytes(tag_);
  }
  placed_for_writing_ = true;

  writer.Bytes(item);
  return writer.WriteTo(*stream_) ? static_cast<uint32_t>(writer.bytes().size()) : 0;
}

uint32_t TaggedRecordBytes::FindRecord() {
  if (!stream_) return 0;

  for (uint64_t offset = 0;;) {
    stream_->Seek(offset);
    Reader reader(*stream_);
    const auto length = reader.Read<uint32_t>();
    if (!reader.ok() || length == 0) return 0;

    // An open-ended record does not say where the next one starts, so the search ends there either way.
    if (length == kOpenEndedLength) return reader(Signature{tag_}) ? length : 0;
    if (length == record_length_ && reader(Signature{tag_})) return item_size_;
    offset += length;
  }
}

}  // namespace lumbra
