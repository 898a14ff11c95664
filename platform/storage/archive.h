#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/stream.h"

// The one reader and the one writer of stored records. A record is described once, for both:
//
//     template <class Archive>
//     void Transfer(Archive& ar, ChildEntry& entry) {
//       ar(entry.id, entry.class_id, GbkText<260>(entry.name), entry.order);
//     }
//
// A field is a number or enumeration (stored little-endian in its own width), a `Guid`, a `std::array`, a record with a
// `Transfer` of its own, or one of the wrappers below.

namespace lumbra {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from storage as they are.");

template <class T>
concept StoredNumber = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool>;

/// Reads fields from bytes or from a stream. Past the end it gives zeros and stops being `ok`, so a caller may read a
/// whole record and ask once.
class Reader {
 public:
  static constexpr bool kReading = true;

  /// The bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  /// Reads from the stream's position, and moves it by exactly what is read.
  explicit Reader(IStream& stream) : stream_(&stream) {}

  template <class... Fields>
  bool operator()(Fields&&... fields) {
    (Field(fields), ...);
    return ok_;
  }

  /// The next field, by value.
  template <class T>
  T Read() {
    T value{};
    Field(value);
    return value;
  }

  /// Fills `size` bytes.
  void Raw(void* buffer, size_t size) {
    if (size == 0) return;
    if (size > bytes_.size()) return ReadSlowly(buffer, size);
    std::memcpy(buffer, bytes_.data(), size);
    bytes_.remove_prefix(size);
  }

  /// The next `size` bytes; when fewer are left, a failure and those. A stored size is safe to pass.
  std::string Bytes(uint64_t size);
  void Skip(uint64_t size);

  uint64_t remaining() const { return stream_ ? RemainingInStream() : bytes_.size(); }
  bool ok() const { return ok_; }
  /// For a value that was read whole but cannot be right.
  void Fail() { ok_ = false; }

 private:
  template <class T>
  void Field(T& field) {
    if constexpr (StoredNumber<T>) {
      Raw(&field, sizeof field);
    } else {
      Transfer(*this, field);
    }
  }
  void ReadSlowly(void* buffer, size_t size);
  uint64_t RemainingInStream() const;

  std::string_view bytes_;
  IStream* stream_ = nullptr;
  bool ok_ = true;
};

/// Collects fields as bytes.
class Writer {
 public:
  static constexpr bool kReading = false;

  template <class... Fields>
  bool operator()(const Fields&... fields) {
    (Field(fields), ...);
    return true;
  }

  void Raw(const void* buffer, size_t size) { bytes_.append(static_cast<const char*>(buffer), size); }
  void Bytes(std::string_view bytes) { bytes_.append(bytes); }
  /// Writes zeros.
  void Skip(uint64_t size) { bytes_.append(size, '\0'); }

  const std::string& bytes() const { return bytes_; }
  /// Writes all that was collected at the stream's position.
  bool WriteTo(IStream& stream) const { return stream.Write(bytes_) == S_OK; }

 private:
  template <class T>
  void Field(const T& field) {
    if constexpr (StoredNumber<T>) {
      Raw(&field, sizeof field);
    } else {
      Transfer(*this, const_cast<T&>(field));  // One description serves both directions; a writer changes nothing.
    }
  }

  std::string bytes_;
};

/// The stored form of the fields.
template <class... Fields>
std::string ToBytes(const Fields&... fields) {
  Writer writer;
  writer(fields...);
  return writer.bytes();
}

template <class... Fields>
bool WriteFields(IStream& stream, const Fields&... fields) {
  return stream.Write(ToBytes(fields...)) == S_OK;
}

template <class... Fields>
bool ReadFields(IStream& stream, Fields&&... fields) {
  return Reader(stream)(fields...);
}

/// Reads a record of fixed size from the bytes of a writer whose record was shorter or longer: the fields that they do
/// not reach keep their values, and a surplus is ignored.
template <class Record>
void ReadOver(std::string_view bytes, Record& record) {
  std::string image = ToBytes(record);
  bytes.copy(image.data(), image.size());
  Reader{image}(record);
}

template <class Archive, class T, size_t Size>
void Transfer(Archive& ar, std::array<T, Size>& items) {
  if constexpr (StoredNumber<T>) {
    ar.Raw(items.data(), sizeof items);
  } else {
    for (T& item : items) ar(item);
  }
}

template <class Archive>
void Transfer(Archive& ar, Guid& guid) {
  ar(guid.data1, guid.data2, guid.data3, guid.data4);
}

/// `Size` bytes that are written as zeros and not looked at. To keep what was read, use a `std::array`.
template <size_t Size>
struct Reserved {};

template <class Archive, size_t Size>
void Transfer(Archive& ar, Reserved<Size>) {
  ar.Skip(Size);
}

template <class Stored, class T>
struct StoredAsField {
  T& value;
};

/// A value in another type than its own, such as a `bool` in 32 bits: `StoredAs<int32_t>(visible)`.
template <class Stored, class T>
StoredAsField<Stored, T> StoredAs(T& value) {
  return {value};
}

template <class Archive, class Stored, class T>
void Transfer(Archive& ar, StoredAsField<Stored, T> field) {
  auto stored = static_cast<Stored>(field.value);
  ar(stored);
  if constexpr (Archive::kReading) field.value = static_cast<T>(stored);
}

struct GbkField {
  std::string& text;
  size_t width;
};

/// Text in a field of `Width` GBK bytes, padded with zeros. It is written with room for a terminator, cut between
/// characters, and read up to the first zero or the end of the field.
template <size_t Width>
GbkField GbkText(const std::string& text) {
  return {const_cast<std::string&>(text), Width};
}

void Transfer(Reader& reader, GbkField field);
void Transfer(Writer& writer, GbkField field);

/// A 32-bit byte count, then the bytes as they are: UTF-8 text or a nested block.
struct CountedText {
  explicit CountedText(const std::string& value) : text(const_cast<std::string&>(value)) {}
  std::string& text;
};

void Transfer(Reader& reader, CountedText field);
void Transfer(Writer& writer, CountedText field);

/// A 32-bit byte count, then the text in UTF-16 with its terminator. A count of 0 reads as empty text.
struct CountedWideText {
  explicit CountedWideText(const std::string& value) : text(const_cast<std::string&>(value)) {}
  std::string& text;
};

void Transfer(Reader& reader, CountedWideText field);
void Transfer(Writer& writer, CountedWideText field);

/// A 32-bit count, then the items. The list grows only as items really arrive, whatever the count claims.
template <class T>
struct CountedList {
  explicit CountedList(const std::vector<T>& value) : items(const_cast<std::vector<T>&>(value)) {}
  std::vector<T>& items;
};

template <class T>
void Transfer(Reader& reader, CountedList<T> list) {
  list.items.clear();
  for (auto count = reader.Read<uint32_t>(); count > 0 && reader.ok(); --count) {
    if (T item{}; reader(item)) list.items.push_back(std::move(item));
  }
}

template <class T>
void Transfer(Writer& writer, CountedList<T> list) {
  writer(static_cast<uint32_t>(list.items.size()));
  for (const T& item : list.items) writer(item);
}

/// Fixed bytes that open a block. A reader fails on any others.
struct Signature {
  std::string_view bytes;
};

void Transfer(Reader& reader, Signature signature);
void Transfer(Writer& writer, Signature signature);

}  // namespace lumbra
