/*
 * Reads and writes one `Variant` as a type followed by its payload. The type goes first because
 * the reader needs it to know how the rest is laid out. Both directions take an integer's width
 * from `VisitIntegerType`, so they agree there; the branches for reals, objects and text are
 * written out once for reading and once for writing, and must be changed in pairs.
 */
#include "platform/storage/variant_item.h"

namespace lumbra {
namespace {

/// Calls `visit` with a number of the C++ type in which `type` is stored. False for a type that is not an integer.
template <class Visitor>
bool VisitIntegerType(VarType type, Visitor visit) {
  switch (type) {
    case VT_I1:
      return visit(int8_t{});
    case VT_UI1:
      return visit(uint8_t{});
    case VT_I2:
    case VT_BOOL:
      return visit(int16_t{});
    case VT_UI2:
      return visit(uint16_t{});
    case VT_I4:
    case VT_INT:
    case VT_ERROR:
      return visit(int32_t{});
    case VT_UI4:
    case VT_UINT:
      return visit(uint32_t{});
    case VT_I8:
    case VT_UI8:
    case VT_CY:
      return visit(int64_t{});
    default:
      return false;
  }
}

std::optional<Variant> ReadPayload(Reader& reader, VarType type) {
  std::optional<Variant> value;
  // The argument serves to deduce `Integer`; its value is not used.
  const auto read_integer = [&]<class Integer>(Integer) {
    value = Variant::OfInteger(type, reader.Read<Integer>());
    return true;
  };
  if (VisitIntegerType(type, read_integer)) return value;

  switch (type) {
    case VT_R4:
      return Variant::R4(reader.Read<float>());
    case VT_R8:
      return Variant::R8(reader.Read<double>());
    case VT_DATE:
      return Variant::Date(reader.Read<double>());
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // An object comes back just as a null pointer of the stored type. Any other identifier gives
      // nothing, which makes `Transfer` fail the reader.
      return reader.Read<Guid>().IsNull() ? Variant::Unknown(nullptr).ConvertTo(type) : std::nullopt;
    default:
      std::string text;
      reader(CountedWideText(text));
      return Variant::Text(text).ConvertTo(type);
  }
}

}  // namespace

void Transfer(Reader& reader, Variant& value) {
  const std::optional<Variant> read = ReadPayload(reader, reader.Read<VarType>());
  if (!read) reader.Fail();
  // `ReadPayload` does not look at the reader's state, so the value it returns may come from a
  // failed read.
  value = reader.ok() ? *read : Variant();
}

void Transfer(Writer& writer, const Variant& value) {
  const VarType type = value.type();
  writer(type);
  if (VisitIntegerType(type, [&]<class Integer>(Integer) { return writer(static_cast<Integer>(value.integer())); }))
    return;

  if (type == VT_R4) {
    writer(static_cast<float>(value.real()));
  } else if (type == VT_R8 || type == VT_DATE) {
    writer(value.real());
  } else if (type == VT_UNKNOWN || type == VT_DISPATCH) {
    writer(GUID_NULL);
  } else if (const std::optional<std::string> text = value.ToText()) {
    writer(CountedWideText(*text));
  } else {
    writer(uint32_t{0});
  }
}

}  // namespace lumbra
