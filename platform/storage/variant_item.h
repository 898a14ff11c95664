#pragma once

#include "platform/object/variant.h"
#include "platform/storage/archive.h"

namespace lumbra {

/// A `Variant` as a stored field: its 16-bit type, then a number in the type's width, or else its text in UTF-16 behind
/// a 32-bit byte count that includes the terminator. Null has no text. Objects are stored as "no object".
///
/// An item that cannot be read gives an empty value and fails the reader.
void Transfer(Reader& reader, Variant& value);
void Transfer(Writer& writer, const Variant& value);

}  // namespace lumbra
