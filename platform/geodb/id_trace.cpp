/*
 * Holds a set of positions from 0 to a fixed size as bits in 64-bit words. StartTrace lays out the
 * words, and the four set operations share Combine, which checks the sizes and then works in
 * place.
 */
#include "platform/geodb/id_trace.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace lumbra {

bool CMyTrace::StartTrace(int64_t size) {
  EndTrace();
  if (size < 0 || size > kMaxSize) return false;

  size_ = size;
  // The size itself is a position, so 64 needs 64 / 64 + 1 = 2 words. Even size 0 gets one, which
  // IsStarted relies on.
  words_.resize(size / kWordBits + 1);
  return true;
}

std::vector<int64_t> CMyTrace::TracedPositions() const {
  std::vector<int64_t> positions;
  int64_t first = 0;
  for (uint64_t word : words_) {
    // Clears the lowest set bit each round: 0b1010 gives 1, then 3.
    for (; word != 0; word &= word - 1) positions.push_back(first + std::countr_zero(word));
    first += kWordBits;
  }
  return positions;
}

template <class Operation>
bool CMyTrace::Combine(const CMyTrace& other, Operation operation) {
  if (!IsStarted() || !other.IsStarted() || size_ != other.size_) return false;
  std::transform(words_.begin(), words_.end(), other.words_.begin(), words_.begin(), operation);
  return true;
}

bool CMyTrace::Intersect(const CMyTrace& other) { return Combine(other, std::bit_and()); }

bool CMyTrace::Unite(const CMyTrace& other) { return Combine(other, std::bit_or()); }

bool CMyTrace::Subtract(const CMyTrace& other) {
  return Combine(other, [](uint64_t mine, uint64_t theirs) { return mine & ~theirs; });
}

bool CMyTrace::Xor(const CMyTrace& other) { return Combine(other, std::bit_xor()); }

}  // namespace lumbra
