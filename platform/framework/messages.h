#pragma once

#include <cstdint>
#include <functional>

#include "platform/object/variant.h"

namespace lumbra {

// Messages of the map module. The argument is the object named, as `Variant::Unknown`.
inline constexpr int32_t kLayerSettingChangedMessage = 40110;  ///< A feature layer; `result` holds its new mode.
inline constexpr int32_t kActiveLayerChangedMessage = 41008;   ///< The new active layer, or null.
inline constexpr int32_t kLayerChangedMessage = 41009;         ///< The CAD-class layer whose state or name changed.
inline constexpr int32_t kLayerRemovedMessage = 41027;         ///< The group that lost a layer.

/// Tells every listener of the process, on the caller's thread and in the order in which they began to listen. A
/// listener may answer through `result`, when there is one.
void MGR_API_SendMessage(int32_t message, const Variant& argument = {}, int32_t* result = nullptr);

/// Hears every message for as long as it lives. Listeners may come and go while a message is under way.
class MessageListener {
 public:
  using Handler = std::function<void(int32_t message, const Variant& argument, int32_t* result)>;

  explicit MessageListener(Handler handler);
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;
  ~MessageListener();

 private:
  uint64_t id_;
};

/// Where a plug-in receives the host's messages.
struct IMessagePort : Interface<"32C92358-CAD4-4E4C-97DA-EE08CFE544FF"_guid> {
  virtual HRESULT OnMessage(int32_t message, const Variant& argument, int32_t* result) = 0;
};

}  // namespace lumbra
