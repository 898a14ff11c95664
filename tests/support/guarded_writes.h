#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumbra {

/// A write that must leave the old state or the new one whole, whatever befalls it: it writes one of two states, 0 or
/// 1, into the open site. `write` may run in a forked child, so no database may be open around it: SQLite's
/// connections do not survive a fork.
struct GuardedWrite {
  std::string name;
  /// Gives the site what the writes need; once, before any write.
  std::function<void()> prepare;
  /// True when the write says that it succeeded.
  std::function<bool(int state)> write;
  /// The state that opens now, or nothing when none opens whole.
  std::function<std::optional<int>()> stored_state;
};

/// Saving a project, saving a template, copying a class, moving a class and writing pending operations.
std::vector<GuardedWrite> GuardedWrites();

inline void PrintTo(const GuardedWrite& write, std::ostream* out) { *out << write.name; }

/// The name of a test of one write: "SavingAProject".
std::string TestNameOf(const testing::TestParamInfo<GuardedWrite>& info);

}  // namespace lumbra
