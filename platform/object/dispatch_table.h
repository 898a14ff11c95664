/*
 * Makes dispatch lines whose functions turn variants into the parameters of a member function and
 * its result back into a variant. Method and Property lead to Call, which checks the argument
 * count and holds a Slot for each parameter. The slots first take their arguments, then pass their
 * values to the function, and last report results. Which Slot is chosen depends on the parameter's
 * type, and so does whether it uses up an argument.
 */
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/object/dispatch.h"

// Makes the lines of a dispatch table from member functions that answer HRESULT:
//
//     static constexpr DispatchMember kTable[] = {
//         Property<&IMapLayer::get_LayerName, &IMapLayer::put_LayerName>("LayerName"),
//         Method<&IGroupLayer::Clear>("Clear"),
//     };
//
// Parameters may be numbers, enumerations, texts, variants and interface pointers. A last parameter that points to
// such a value or to a `Ref` is the result.

namespace lumbra {
namespace dispatch_detail {

// An interface pointer is an input, while int32_t* or a pointer to a Ref is a result.
template <class Parameter>
concept OutPointer = std::is_pointer_v<Parameter> && !std::derived_from<std::remove_pointer_t<Parameter>, IUnknown>;

template <class T>
Variant ToVariant(const T& value) {
  if constexpr (std::same_as<T, Variant>) {
    return value;
  } else if constexpr (std::same_as<T, std::string>) {
    return Variant::Text(value);
  } else if constexpr (std::same_as<T, std::optional<std::string>>) {
    return value ? Variant::Text(*value) : Variant();
  } else if constexpr (std::same_as<T, bool>) {
    // Must come before the integers, since bool is an integral type too.
    return Variant::Bool(value);
  } else if constexpr (std::floating_point<T>) {
    return Variant::R8(value);
  } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
    return Variant::OfInteger(sizeof(T) == 2 ? VT_I2 : sizeof(T) == 8 ? VT_I8 : VT_I4, static_cast<int64_t>(value));
  } else {
    return Variant::Unknown(value.get());
  }
}

/// Holds one argument while the call lasts.
template <class Parameter>
struct Slot {
  // Also true for a string_view parameter: the slot then owns the string that the view refers to
  // during the call.
  static constexpr bool kIsText = std::convertible_to<std::string, Parameter>;
  std::conditional_t<kIsText, std::string, Parameter> value{};

  bool Take(const Variant& argument) {
    if constexpr (std::same_as<Parameter, Variant>) {
      return Keep(std::optional(argument));
    } else if constexpr (kIsText) {
      return Keep(argument.ToText());
    } else if constexpr (std::same_as<Parameter, bool>) {
      return Keep(argument.ToBool());
    } else if constexpr (std::floating_point<Parameter>) {
      return Keep(argument.ToDouble());
    } else {
      return Keep(argument.ToInt64());
    }
  }
  bool Keep(const auto& converted) {
    if (converted) value = static_cast<decltype(value)>(*converted);
    return converted.has_value();
  }
  Parameter Pass() { return value; }
  void Report(Variant*) {}
};

template <std::derived_from<IUnknown> I>
struct Slot<I*> {
  Ref<I> value;

  bool Take(const Variant& argument) {
    value = argument.object().As<I>();
    // A null object passes as a null pointer; an object that lacks the interface is a type
    // mismatch.
    return value || !argument.object();
  }
  I* Pass() { return value.get(); }
  void Report(Variant*) {}
};

template <class T>
requires OutPointer<T*>
struct Slot<T*> {
  T value{};

  bool Take(const Variant&) { return true; }
  T* Pass() { return &value; }
  void Report(Variant* result) { Give(result, ToVariant(value)); }
};

template <class Class, class... Parameters>
HRESULT Call(HRESULT (Class::*function)(Parameters...), IUnknown* object, std::span<const Variant> arguments,
             Variant* result) {
  // Counts the parameters that are not results: for (int32_t, const std::string&, double*) it asks
  // for exactly two arguments.
  if (arguments.size() != (size_t{!OutPointer<Parameters>} + ... + 0)) return DISP_E_BADPARAMCOUNT;

  const auto call = [&](auto&&... held) {
    [[maybe_unused]] size_t next = 0;
    // The fold runs from left to right, so each input takes the next argument, and a result leaves
    // the position alone. The first failed conversion ends it before the function is called.
    if (!(held.Take(OutPointer<Parameters> ? Variant() : arguments[next++]) && ...)) return DISP_E_TYPEMISMATCH;
    // The cast goes from IUnknown across to the interface that declares the function, and throws
    // when the object does not have it.
    const HRESULT answer = (dynamic_cast<Class&>(*object).*function)(held.Pass()...);
    (held.Report(result), ...);
    return answer;
  };
  (void)result;
  return call(Slot<std::remove_cvref_t<Parameters>>()...);
}

}  // namespace dispatch_detail

template <auto Function>
constexpr DispatchMember Method(std::string_view name, DISPID id = 0) {
  // The function is a template argument, so the lambda captures nothing and converts to a plain
  // function pointer.
  return {name, id, [](IUnknown* object, std::span<const Variant> arguments, Variant* result) {
            return dispatch_detail::Call(Function, object, arguments, result);
          }};
}

/// Read when called without an argument, written when called with one.
template <auto Getter, auto Setter>
constexpr DispatchMember Property(std::string_view name, DISPID id = 0) {
  return {name, id, [](IUnknown* object, std::span<const Variant> arguments, Variant* result) {
            // Two or more arguments also go to the setter, where Call refuses the count.
            return arguments.empty() ? dispatch_detail::Call(Getter, object, arguments, result)
                                     : dispatch_detail::Call(Setter, object, arguments, result);
          }};
}

}  // namespace lumbra
