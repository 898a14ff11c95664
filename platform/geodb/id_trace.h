#pragma once

#include <cstdint>
#include <vector>

namespace lumbra {

/// A set of positions, one bit each. A started trace holds the positions from 0 to its size inclusive; any other
/// position is never traced and cannot be.
class CMyTrace {
 public:
  static constexpr int64_t kMaxSize = INT32_MAX;

  /// Starts afresh with nothing traced. False, and not started, for a size that is negative or above `kMaxSize`.
  bool StartTrace(int64_t size);
  void EndTrace() { *this = {}; }
  bool IsStarted() const { return !words_.empty(); }
  int64_t size() const { return size_; }

  bool AskHasTrace(int64_t position) const { return Holds(position) && (words_[position / kWordBits] & Bit(position)); }
  void Trace(int64_t position) {
    if (Holds(position)) words_[position / kWordBits] |= Bit(position);
  }
  void UnTrace(int64_t position) {
    if (Holds(position)) words_[position / kWordBits] &= ~Bit(position);
  }

  /// Ascending.
  std::vector<int64_t> TracedPositions() const;

  // Set algebra in place. Each answers false and changes nothing unless both traces are started with the same size.
  bool Intersect(const CMyTrace& other);
  bool Unite(const CMyTrace& other);
  bool Subtract(const CMyTrace& other);
  bool Xor(const CMyTrace& other);

 private:
  static constexpr int64_t kWordBits = 64;
  static uint64_t Bit(int64_t position) { return uint64_t{1} << position % kWordBits; }

  bool Holds(int64_t position) const { return IsStarted() && position >= 0 && position <= size_; }
  template <class Operation>
  bool Combine(const CMyTrace& other, Operation operation);

  int64_t size_ = 0;
  std::vector<uint64_t> words_;
};

}  // namespace lumbra
