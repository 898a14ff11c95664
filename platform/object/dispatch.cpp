/*
 * Finds members by name or number in the table that a class supplies. GetIDOfName and Invoke work
 * out the numbers separately, so the table must keep its order between the two calls.
 */
#include "platform/object/dispatch.h"

#include "platform/object/text.h"

namespace lumbra {
namespace {

/// Above every number that a table fixes itself.
constexpr DISPID kFirstChosenId = 0x60020000;

DISPID IdOf(const DispatchMember& member, std::span<const DispatchMember> table) {
  // The position comes from the member's address, so it must be a reference into the table, not a
  // copy. Index 2 gives 0x60020002; inserting a line shifts the chosen numbers after it.
  return member.id != 0 ? member.id : kFirstChosenId + static_cast<DISPID>(&member - table.data());
}

}  // namespace

HRESULT MultiDispatch::GetIDOfName(std::string_view name, DISPID* id) {
  const auto table = DispatchTable();
  for (const DispatchMember& member : table) {
    if (EqualsNoCase(member.name, name)) return Give(id, IdOf(member, table), E_POINTER);
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT MultiDispatch::Invoke(DISPID id, std::span<const Variant> arguments, Variant* result) {
  const auto table = DispatchTable();
  for (const DispatchMember& member : table) {
    if (IdOf(member, table) == id) return member.call(this, arguments, result);
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT CallByName(IUnknown* object, std::string_view name, std::span<const Variant> arguments, Variant* result) {
  const auto dispatch = As<IDispatch>(object);
  if (!dispatch) return E_NOINTERFACE;

  DISPID id = 0;
  if (const HRESULT found = dispatch->GetIDOfName(name, &id); Failed(found)) return found;
  return dispatch->Invoke(id, arguments, result);
}

}  // namespace lumbra
