#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/symbols.h"

namespace lumbra {

/// The distinct symbols of one kind. An index never changes once it is given.
template <class Record>
class SymbolTable {
 public:
  /// The index of the record once it is simplified: sizes in coarse steps, angles in fives, and nothing that a map
  /// image would not show. Annotation styles are kept as they are. The first stored record that agrees with it wins;
  /// sizes agree within a float's precision.
  int32_t Add(const Record& record);

  /// Throws `std::invalid_argument` for an index that the table has not given.
  const Record& Get(int32_t index) const;
  void Get(int32_t index, Record& copy) const { copy = Get(index); }
  const std::vector<Record>& all() const { return records_; }

  /// The records in their stored form, one after another.
  std::string WriteBuffer() const;
  /// Replaces the table by the whole records in `bytes`, and answers how many bytes those take.
  size_t ReadBuffer(std::string_view bytes);
  void Clear() { *this = {}; }

 private:
  std::vector<Record> records_;

  // Neighbouring features mostly look alike.
  std::optional<Record> last_added_;
  int32_t last_index_ = 0;
};

/// A layer's symbols, so that each of its features keeps only an index.
struct CQelMapLayerSymbolCache {
  /// The kinds of its tables, as its buffers name them.
  enum Kind : int16_t { kAnnotations = 0, kPoints = 1, kLines = 2, kRegions = 3 };

  /// The bytes that the table of that kind takes as a buffer; 0 for a kind that is none.
  uint32_t CalcBufferSize(int16_t kind) const;
  /// That table's records in their stored form; nothing for a kind that is none.
  std::string WriteBuffer(int16_t kind) const;
  /// Replaces that table by the whole records in `bytes`, and answers how many bytes those take; 0, and no change,
  /// for a kind that is none.
  size_t ReadBuffer(int16_t kind, std::string_view bytes);
  void Clear();

  SymbolTable<ANN_STR_INFO> annotations;
  SymbolTable<PNTSYMBOL_INFOstruct> points;
  SymbolTable<LINSTYLE_INFOstruct> lines;
  SymbolTable<PATTERN_INFOstruct> regions;

 private:
  /// Calls `use` with the table of that kind; false for a kind that is none.
  template <class Self, class Use>
  static bool WithTable(Self& self, int16_t kind, Use use);
};

}  // namespace lumbra
