/*
 * Moves values and field heads to and from an archive. A value has one overload for each
 * direction, while a single template serves both for heads, so its order of parts is the stored
 * order and changing it makes existing data unreadable.
 */
#pragma once

#include "platform/geodb/records/structure.h"
#include "platform/storage/archive.h"

// The stored forms of values and of field heads.

namespace lumbra {

/// A tag byte, then nothing, a 64-bit integer, a double or a counted text.
struct StoredValue {
  FieldValue& value;
};

inline void Transfer(Writer& writer, StoredValue stored) {
  writer(static_cast<uint8_t>(stored.value.index()));
  if (const auto* integer = std::get_if<int64_t>(&stored.value)) writer(*integer);
  if (const auto* real = std::get_if<double>(&stored.value)) writer(*real);
  if (const auto* text = std::get_if<std::string>(&stored.value)) writer(CountedText(*text));
}

inline void Transfer(Reader& reader, StoredValue stored) {
  // These tags are the variant's indexes that the writer stores, so they must follow the order of
  // types in FieldValue.
  enum : uint8_t { kInteger = 1, kReal, kText };
  const auto tag = reader.Read<uint8_t>();
  if (tag == kInteger) stored.value = reader.Read<int64_t>();
  if (tag == kReal) stored.value = reader.Read<double>();
  if (tag == kText) reader(CountedText(stored.value.emplace<std::string>()));
}

template <class Archive>
void Transfer(Archive& ar, CFIELD_HEAD& head) {
  bool extended = head.extension.has_value();
  ar(CountedText(head.name), head.type, head.length, head.width, head.decimals, head.flags, head.id,
     StoredAs<uint8_t>(extended));
  if (!extended) return;

  // On reading, a fresh head has no extension yet, so one is created before its parts are filled.
  CExtFIELD_HEAD& more = head.extension ? *head.extension : head.extension.emplace();
  ar(CountedText(more.alias), more.type, StoredAs<uint8_t>(more.nullable), StoredAs<uint8_t>(more.has_value_list),
     more.domain_id, StoredValue{more.minimum}, StoredValue{more.maximum}, StoredValue{more.default_value});
}

}  // namespace lumbra
