#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/object/unknown.h"

namespace lumbra {

/// The type numbers of a `Variant`. They are stored in files.
enum VarType : uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,    ///< Ten-thousandths.
  VT_DATE = 7,  ///< Days since 1899-12-30.
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_BYTES = 0x2011,
};

/// A value that carries its type. Types that hold the same numbers still differ: `I4(1)` is not `Int(1)`.
class Variant {
 public:
  Variant() = default;

  static Variant Null() { return OfInteger(VT_NULL, 0); }
  static Variant Error(HRESULT code) { return OfInteger(VT_ERROR, code); }
  /// An argument that was left out, or "every other value".
  static Variant Missing() { return Error(DISP_E_PARAMNOTFOUND); }
  /// True is -1. `OfInteger(VT_BOOL, bits)` keeps other bits.
  static Variant Bool(bool value) { return OfInteger(VT_BOOL, value ? -1 : 0); }
  static Variant I1(int8_t value) { return OfInteger(VT_I1, value); }
  static Variant UI1(uint8_t value) { return OfInteger(VT_UI1, value); }
  static Variant I2(int16_t value) { return OfInteger(VT_I2, value); }
  static Variant I4(int32_t value) { return OfInteger(VT_I4, value); }
  static Variant UI4(uint32_t value) { return OfInteger(VT_UI4, value); }
  static Variant Int(int32_t value) { return OfInteger(VT_INT, value); }
  static Variant I8(int64_t value) { return OfInteger(VT_I8, value); }
  static Variant R4(float value) { return OfReal(VT_R4, value); }
  static Variant R8(double value) { return OfReal(VT_R8, value); }
  static Variant Date(double days) { return OfReal(VT_DATE, days); }
  static Variant Text(std::string_view text) { return OfBytes(VT_BSTR, text); }
  static Variant Bytes(std::string_view bytes) { return OfBytes(VT_BYTES, bytes); }
  static Variant Unknown(IUnknown* object) { return OfObject(VT_UNKNOWN, object); }
  static Variant Dispatch(IUnknown* object) { return OfObject(VT_DISPATCH, object); }

  /// An integer, boolean, currency or error value whose type is known only at run time. `value` must fit the type.
  static Variant OfInteger(VarType type, int64_t value);

  /// An address under a numeric tag. Only `address<T>` with the same `T` gives it back; as a number it reads 0.
  template <class T>
  static Variant Address(T* pointer, VarType tag = VT_I4) {
    Variant result = OfInteger(tag, 0);
    result.address_ = const_cast<std::remove_const_t<T>*>(pointer);
    result.address_type_ = &typeid(T*);
    return result;
  }

  VarType type() const { return type_; }
  bool IsEmpty() const { return type_ == VT_EMPTY; }
  bool IsNull() const { return type_ == VT_NULL; }
  bool IsMissing() const { return type_ == VT_ERROR && integer_ == DISP_E_PARAMNOTFOUND; }
  /// Of an integer type; booleans, currency and errors are not.
  bool IsInteger() const;

  // The payload as it is held, without conversion: 0, empty or null for a value of another kind.
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  const std::string& text() const { return text_; }
  const Ref<IUnknown>& object() const { return object_; }
  template <class T>
  T* address() const {
    const bool fits =
        address_type_ && (*address_type_ == typeid(T*) || *address_type_ == typeid(std::remove_const_t<T>*));
    return fits ? static_cast<T*>(address_) : nullptr;
  }

  /// The low 16 bits of the payload, whatever its type.
  int16_t Low16() const;

  // Conversions. An empty value gives 0 or empty text; null, errors, objects, addresses, text that spells no such value
  // and numbers out of range give nothing. Fractions round to the nearest integer, halves to the even one.
  std::optional<bool> ToBool() const;
  std::optional<int32_t> ToInt32() const;
  std::optional<int64_t> ToInt64() const;
  std::optional<double> ToDouble() const;
  /// Doubles as "%.15G", floats as "%.7G", booleans as -1 and 0, dates as "2024-03-09 14:30:00".
  std::optional<std::string> ToText() const;
  std::optional<Variant> ConvertTo(VarType type) const;

  /// The same type and the same value.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  static Variant OfReal(VarType type, double value);
  static Variant OfBytes(VarType type, std::string_view bytes);
  static Variant OfObject(VarType type, IUnknown* object);

  VarType type_ = VT_EMPTY;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
  Ref<IUnknown> object_;
  void* address_ = nullptr;
  const std::type_info* address_type_ = nullptr;
};

}  // namespace lumbra
