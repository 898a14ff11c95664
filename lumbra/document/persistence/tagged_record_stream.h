#pragma once

#include <string>
#include <string_view>

#include "platform/storage/archive.h"

namespace lumbra {

enum class RecordKind {
  kFixed,      ///< One item.
  kOpenEnded,  ///< Items up to the end of the stream, so it can only be the last record.
};

/// One record of a stream that holds several, each found by its tag and its size: a 32-bit length of the whole record
/// (all ones when open-ended), the tag, then the items. An object serves for reading or for writing, never both.
class TaggedRecordBytes {
 public:
  /// Without a stream, nothing is read or written.
  TaggedRecordBytes(IStream* stream, std::string_view tag, RecordKind kind, uint32_t item_size);

  /// The next item; anything shorter than an item is the end of the record. After the end, reading starts over.
  std::string Read(bool* end = nullptr);

  /// Overwrites the record from its first item on, or appends the record when the stream has none; empty the stream
  /// first to shorten a list. Answers the bytes written, a new record's length and tag included, and 0 for a failure.
  uint32_t Write(std::string_view item);

 private:
  /// Moves to the record's first item and answers how many bytes follow; 0 when there is no such record.
  uint32_t FindRecord();

  Ref<IStream> stream_;
  std::string tag_;
  RecordKind kind_;
  uint32_t item_size_;
  uint32_t record_length_;

  uint32_t left_to_read_ = 0;
  bool placed_for_writing_ = false;
};

/// A tagged record whose items are `T`, which has a `Transfer` of a fixed size.
template <class T>
class CTaggedRecordStream {
 public:
  CTaggedRecordStream(IStream* stream, std::string_view tag, RecordKind kind = RecordKind::kFixed)
      : record_(stream, tag, kind, ItemSize()) {}

  static uint32_t ItemSize() { return static_cast<uint32_t>(ToBytes(T{}).size()); }

  /// Answers the bytes read. With fewer than `ItemSize` the record has ended and `item` is untouched.
  uint32_t Read(T* item, bool* end = nullptr) {
    const std::string bytes = record_.Read(end);
    if (T whole{}; Reader(std::string_view(bytes))(whole)) *item = std::move(whole);
    return static_cast<uint32_t>(bytes.size());
  }

  uint32_t Write(const T& item) { return record_.Write(ToBytes(item)); }
  /// Writes an open-ended record that holds no item yet; answers the bytes written.
  uint32_t WriteWithoutItems() { return record_.Write({}); }

 private:
  TaggedRecordBytes record_;
};

}  // namespace lumbra
