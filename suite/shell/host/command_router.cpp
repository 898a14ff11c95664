#include "suite/shell/host/command_router.h"

#include "platform/object/class_registry.h"
#include "platform/object/dispatch.h"
#include "platform/object/text.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/context_menu.h"

namespace lumbra {
namespace {

class EventArg final : public Object<EventArg, IDCEventArg> {
 public:
  explicit EventArg(EventStruct members) : members_(std::move(members)) {}
  const EventStruct& Members() override { return members_; }

 private:
  EventStruct members_;
};

}  // namespace

Ref<IDCEventArg> CreateEventArg(EventStruct members) { return EventArg::Create(std::move(members)); }

CommandRouter::Destination CommandRouter::Resolve(std::string_view target) const {
  // The scheme, the empty step between its slashes, and then what it addresses.
  const std::vector<std::string> steps = Split(target, '/');
  std::string_view prog_id;
  std::string_view method;
  if (steps.size() == 4 && steps[0] == "dcip:") {
    prog_id = steps[2];
    method = steps[3];
  } else if (const CommandLibrary* library =
                 steps.size() == 5 && steps[0] == "nip:" ? CommandLibrary::Find(steps[2]) : nullptr) {
    prog_id = library->prog_id();
    method = library->FunctionOf(steps[3], steps[4]);
  }

  const auto found = plug_ins_.find(ClassIdFromProgId(prog_id).value_or(GUID_NULL));
  return {found == plug_ins_.end() ? nullptr : found->second.get(), std::string(method)};
}

bool CommandRouter::CanReach(std::string_view target) const {
  const auto [plug_in, method] = Resolve(target);
  const auto dispatch = As<IDispatch>(plug_in);
  DISPID id = 0;
  return dispatch && dispatch->GetIDOfName(method, &id) == S_OK;
}

HRESULT CommandRouter::SetEvent(IDCEventArg* event) {
  if (!event) return E_POINTER;
  if (event->Members().Target == kContextMenuTarget) return OkOrFalse(PopUpContextMenu(*this, event->Members()));

  const auto [plug_in, method] = Resolve(event->Members().Target);
  const Variant arguments[] = {Variant::Unknown(event)};
  return plug_in ? CallByName(plug_in, method, arguments) : DISP_E_UNKNOWNNAME;
}

}  // namespace lumbra
