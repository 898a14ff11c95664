// Runs one target under libFuzzer:  LUMBRA_FUZZ_TARGET=condition lumbra-fuzz CORPUS_FOLDER [libFuzzer's options]
// Without that variable it lists the targets.

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/os/files.h"
#include "tests/support/temporary_site.h"

namespace {

// GCC reports each basic block through a call that libFuzzer no longer takes, so the blocks are counted here, in a
// section that libFuzzer reads.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t block_counters[1 << 17];

lumbra::FuzzTarget* target = nullptr;

}  // namespace

extern "C" {

void __wrap___sanitizer_cov_trace_pc() {
  const auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  ++block_counters[(address * 0x9E3779B97F4A7C15 >> 32) % sizeof block_counters];
}

void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const char* const name = std::getenv("LUMBRA_FUZZ_TARGET");
  for (const auto& entry : lumbra::FuzzTarget::All()) {
    if (!name) fmt::print("{}\n", entry.name);
    if (!name || entry.name != name || *argc < 2) continue;

    static const lumbra::TemporarySite site;
    static const auto chosen = entry.create();
    target = chosen.get();

    const std::filesystem::path corpus = (*argv)[1];
    int number = 0;
    if (!lumbra::IsFolder(corpus)) return 0;
    for (const std::string& seed : target->Seeds())
      lumbra::ReplaceFile(corpus / fmt::format("seed-{}", ++number), seed);
    return 0;
  }
  std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Run({reinterpret_cast<const char*>(data), size});
  return 0;
}
}
