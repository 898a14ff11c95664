#pragma once

#include <map>
#include <string>

#include "platform/object/object.h"
#include "suite/shell/host/plug_in_interfaces.h"

namespace lumbra {

/// Takes commands to their plug-ins.
class CommandRouter final : public Object<CommandRouter, IDCAppModule, IFrameSite, IObjectHost> {
 public:
  void AddPlugIn(const Guid& class_id, IUnknown* plug_in) { plug_ins_[class_id] = plug_in; }
  /// Plug-ins hold the router, so it must let go of them for either to end.
  void RemovePlugIns() { plug_ins_.clear(); }

  HRESULT SetEvent(IDCEventArg* event) override;
  HRESULT Send(EventStruct members) { return SetEvent(CreateEventArg(std::move(members)).get()); }

  /// Whether the address leads to a method.
  bool CanReach(std::string_view target) const;

 private:
  struct Destination {
    IUnknown* plug_in = nullptr;
    std::string method;
  };

  Destination Resolve(std::string_view target) const;

  std::map<Guid, Ref<IUnknown>> plug_ins_;
};

}  // namespace lumbra
