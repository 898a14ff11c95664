#pragma once

#include <string>

namespace lumbra {

class CQelPropReference;

// The solution is what the desktop keeps from one run to the next: blocks of settings, each under its own GUID.

/// False, with the block unchanged, when none was saved.
bool CHLoadPropFromSolution(CQelPropReference& block);
bool CHSavePropToSolution(CQelPropReference& block);

/// Something that the user did to the data.
struct UserLogEntry {
  std::string title;
  std::string message;
  std::string category;
  int granularity = 0;
  int level = 0;
};

/// Adds a line to the site's "user.log".
bool LGAppendUserLogMsg(const UserLogEntry& entry);

}  // namespace lumbra
