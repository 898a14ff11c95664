/*
 * Delivers an object's events to listeners as numbered IDispatch calls. A Subscription wraps its
 * handler in a counted sink, finds the source's connection point and advises it. The source then
 * owns the sink under a cookie, which the Subscription hands back when it is destroyed.
 */
#include "platform/object/events.h"

namespace lumbra {
namespace {

class HandlerSink final : public Object<HandlerSink, IDispatch> {
 public:
  explicit HandlerSink(Subscription::Handler handler) : handler_(std::move(handler)) {}

  HRESULT GetIDOfName(std::string_view, DISPID*) override { return DISP_E_UNKNOWNNAME; }

  HRESULT Invoke(DISPID event, std::span<const Variant> arguments, Variant*) override {
    handler_(event, arguments);
    return S_OK;
  }

 private:
  Subscription::Handler handler_;
};

}  // namespace

HRESULT EventSource::FindConnectionPoint(const Guid& events, Ref<IConnectionPoint>* point) {
  if (!point) return E_POINTER;
  *point = events == events_ ? this : nullptr;
  return *point ? S_OK : CONNECT_E_NOCONNECTION;
}

HRESULT EventSource::Advise(IUnknown* sink, uint32_t* cookie) {
  if (!sink || !cookie) return E_POINTER;
  Ref<IDispatch> dispatch = As<IDispatch>(sink);
  if (!dispatch) return CONNECT_E_CANNOTCONNECT;

  *cookie = ++last_cookie_;
  // Cookies count up from 1, so the map's key order is the order of connection.
  sinks_.emplace(*cookie, std::move(dispatch));
  return S_OK;
}

HRESULT EventSource::Unadvise(uint32_t cookie) { return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION; }

void EventSource::Fire(DISPID event, std::initializer_list<Variant> arguments) {
  // A sink may drop the last outside reference to this source; this one keeps `sinks_` alive until
  // the loop ends.
  const Ref<IUnknown> alive = this;
  // A sink that disconnects itself would erase the entry the loop stands on, so the loop runs over
  // a copy, which also keeps the sink alive during its call.
  for (const auto& [cookie, sink] : std::map(sinks_)) {
    if (sinks_.contains(cookie)) sink->Invoke(event, arguments, nullptr);
  }
}

Subscription::Subscription(IUnknown* source, const Guid& events, Handler handler) {
  const auto container = As<IConnectionPointContainer>(source);
  if (!container || container->FindConnectionPoint(events, &point_) != S_OK) return;
  point_->Advise(HandlerSink::Create(std::move(handler)).get(), &cookie_);
}

// `other` leaves with the previous connection, and its destructor ends it.
Subscription& Subscription::operator=(Subscription other) noexcept {
  std::swap(point_, other.point_);
  std::swap(cookie_, other.cookie_);
  return *this;
}

Subscription::~Subscription() {
  if (point_) point_->Unadvise(cookie_);
}

}  // namespace lumbra
