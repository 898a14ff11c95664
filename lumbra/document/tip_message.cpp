#include "lumbra/document/tip_message.h"

#include "platform/os/messages.h"

namespace lumbra {

bool ShowTipMessage(std::string_view text) {
  MessageBox({.text = std::string(text), .caption = "MyTip"});
  return true;
}

}  // namespace lumbra
