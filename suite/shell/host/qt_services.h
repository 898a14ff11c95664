#pragma once

#include <QTimer>

#include "platform/geodb/servers/logins.h"
#include "platform/os/messages.h"
#include "platform/os/timer.h"

namespace lumbra {

/// While it lives, the libraries' messages, questions, wait cursor and timers are Qt's.
class QtServices {
 public:
  QtServices();

 private:
  void RunTimers();

  QTimer next_timer_;
  decltype(_uiMessageBox)::Replacement message_box_;
  decltype(_uiOptionDialog)::Replacement option_question_;
  decltype(AskForFile)::Replacement file_question_;
  decltype(AskForFiles)::Replacement files_question_;
  decltype(AskForText)::Replacement text_question_;
  decltype(RevealFile)::Replacement file_revealer_;
  decltype(login_prompt)::Replacement login_question_;
  decltype(ShowWaitCursor)::Replacement wait_cursor_;
  decltype(OnTimerStarted)::Replacement timer_start_;
};

}  // namespace lumbra
