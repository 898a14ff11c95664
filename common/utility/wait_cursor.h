#pragma once

#include "platform/os/messages.h"

namespace lumbra {

/// Shows the wait cursor for as long as it lives.
class CQelWaitCursor {
 public:
  CQelWaitCursor() { ShowWaitCursor(true); }
  CQelWaitCursor(const CQelWaitCursor&) = delete;
  CQelWaitCursor& operator=(const CQelWaitCursor&) = delete;
  ~CQelWaitCursor() { ShowWaitCursor(false); }

  /// Shows it again, after a message box has put up its own.
  void Restore() {
    ShowWaitCursor(false);
    ShowWaitCursor(true);
  }
};

}  // namespace lumbra
