#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumbra {

/// Something that reads bytes from outside. Whatever they are, it must not crash, hang or leak. It is made once, in a
/// temporary site, and then given input after input.
class FuzzTarget {
 public:
  virtual ~FuzzTarget() = default;

  /// Sound inputs, for the fuzzer to start from.
  virtual std::vector<std::string> Seeds() = 0;
  virtual void Run(std::string_view input) = 0;

  struct Entry {
    std::string name;
    std::function<std::unique_ptr<FuzzTarget>()> create;
  };
  static std::vector<Entry>& All();
};

/// Define one at namespace scope for each target.
template <class Target>
struct RegisterFuzzTarget {
  explicit RegisterFuzzTarget(std::string name) {
    FuzzTarget::All().push_back({std::move(name), [] { return std::make_unique<Target>(); }});
  }
};

inline std::vector<FuzzTarget::Entry>& FuzzTarget::All() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace lumbra
