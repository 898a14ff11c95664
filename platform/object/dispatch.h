#pragma once

#include <span>
#include <string_view>

#include "platform/object/object.h"
#include "platform/object/variant.h"

namespace lumbra {

/// The number of an operation that can be called by name.
using DISPID = int32_t;

/// Calls by name or number, for callers that know an object only from a text: menus, command addresses, events.
struct IDispatch : Interface<"00020400-0000-0000-C000-000000000046"_guid> {
  /// Ignores case. DISP_E_UNKNOWNNAME for a name that the object does not know.
  virtual HRESULT GetIDOfName(std::string_view name, DISPID* id) = 0;

  /// Arguments come in the order of the declaration; `result` may be null. DISP_E_MEMBERNOTFOUND for an unknown `id`.
  virtual HRESULT Invoke(DISPID id, std::span<const Variant> arguments, Variant* result) = 0;
};

/// One line of a dispatch table. "platform/object/dispatch_table.h" makes them from member functions.
struct DispatchMember {
  std::string_view name;
  DISPID id;  ///< 0 lets the table choose one.
  HRESULT (*call)(IUnknown* object, std::span<const Variant> arguments, Variant* result);
};

/// The one `IDispatch` of a class, over a table that may hold operations of all its interfaces.
class MultiDispatch : public Implements<IDispatch> {
 public:
  HRESULT GetIDOfName(std::string_view name, DISPID* id) override;
  HRESULT Invoke(DISPID id, std::span<const Variant> arguments, Variant* result) override;

 protected:
  virtual std::span<const DispatchMember> DispatchTable() const = 0;
};

/// Calls `name` of `object`; E_NOINTERFACE when the object cannot be called by name.
HRESULT CallByName(IUnknown* object, std::string_view name, std::span<const Variant> arguments = {},
                   Variant* result = nullptr);

}  // namespace lumbra
