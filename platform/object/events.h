#pragma once

#include <functional>
#include <initializer_list>
#include <map>

#include "platform/object/dispatch.h"

namespace lumbra {

/// Where listeners connect to one set of events. An event is a call of the listener's `IDispatch` by number.
struct IConnectionPoint : Interface<"B196B286-BAB4-101A-B69C-00AA00341D07"_guid> {
  /// Keeps a reference to `sink` and gives a cookie other than 0. CONNECT_E_CANNOTCONNECT without an `IDispatch`.
  virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
  /// CONNECT_E_NOCONNECTION for an unknown cookie.
  virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

/// An object that fires events.
struct IConnectionPointContainer : Interface<"B196B284-BAB4-101A-B69C-00AA00341D07"_guid> {
  /// CONNECT_E_NOCONNECTION for a set of events that the object does not fire.
  virtual HRESULT FindConnectionPoint(const Guid& events, Ref<IConnectionPoint>* point) = 0;
};

/// The shared implementation for an object that fires one set of events.
class EventSource : public Implements<IConnectionPointContainer, IConnectionPoint> {
 public:
  HRESULT FindConnectionPoint(const Guid& events, Ref<IConnectionPoint>* point) override;
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
  HRESULT Unadvise(uint32_t cookie) override;

 protected:
  explicit EventSource(const Guid& events) : events_(events) {}

  /// Calls the sinks in the order in which they connected. One that disconnects meanwhile is not called any more.
  void Fire(DISPID event, std::initializer_list<Variant> arguments);

 private:
  Guid events_;
  std::map<uint32_t, Ref<IDispatch>> sinks_;
  uint32_t last_cookie_ = 0;
};

/// Listens to an object's events for as long as it lives. The source holds no reference to the listener.
class Subscription {
 public:
  using Handler = std::function<void(DISPID event, std::span<const Variant> arguments)>;

  Subscription() = default;
  /// Listens to nothing when `source` does not fire `events`.
  Subscription(IUnknown* source, const Guid& events, Handler handler);
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription other) noexcept;
  ~Subscription();

 private:
  Ref<IConnectionPoint> point_;
  uint32_t cookie_ = 0;
};

}  // namespace lumbra
