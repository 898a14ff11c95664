#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/geometry/symbols.h"

namespace lumbra {

/// The distinct symbols of one kind. An index never changes once it is given.
template <class Record>
class SymbolTable {
 public:
  /// The index of the record once it is simplified: sizes in coarse steps, angles in fives, and nothing that a map
  /// image would not show. Annotation styles are kept as they are.
  int32_t Add(const Record& record);

  const Record& operator[](int32_t index) const { return records_[index]; }
  const std::vector<Record>& all() const { return records_; }

  /// The records in their stored form, one after another.
  std::string WriteBuffer() const;
  /// Replaces the table by the whole records in `bytes`, and answers how many bytes those take.
  size_t ReadBuffer(std::string_view bytes);

 private:
  std::vector<Record> records_;
  std::unordered_map<std::string, int32_t> index_by_bytes_;

  // Neighbouring features mostly look alike.
  std::optional<Record> last_added_;
  int32_t last_index_ = 0;
};

/// A layer's symbols, so that each of its features keeps only an index.
struct CQelMapLayerSymbolCache {
  SymbolTable<ANN_STR_INFO> annotations;
  SymbolTable<PNTSYMBOL_INFOstruct> points;
  SymbolTable<LINSTYLE_INFOstruct> lines;
  SymbolTable<PATTERN_INFOstruct> regions;
};

}  // namespace lumbra
