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
class CQelMapLayerSymbolCache {
 public:
  /// The kinds of its tables, as its buffers name them.
  enum Kind : int16_t { kAnnotations = 0, kPoints = 1, kLines = 2, kRegions = 3 };

  // Each the index of the record in its table, as `SymbolTable::Add` gives it.
  int32_t AddPntInf(const PNTSYMBOL_INFOstruct& point) { return points_.Add(point); }
  int32_t AddLinInf(const LINSTYLE_INFOstruct& line) { return lines_.Add(line); }
  int32_t AddRegInf(const PATTERN_INFOstruct& region) { return regions_.Add(region); }
  int32_t AddAnnInf(const ANN_STR_INFO& annotation) { return annotations_.Add(annotation); }

  // Each throws `std::invalid_argument` for an index that its table has not given.
  const PNTSYMBOL_INFOstruct& GetPntInf(int32_t index) const { return points_.Get(index); }
  const LINSTYLE_INFOstruct& GetLinInf(int32_t index) const { return lines_.Get(index); }
  const PATTERN_INFOstruct& GetRegInf(int32_t index) const { return regions_.Get(index); }
  const ANN_STR_INFO& GetAnnInf(int32_t index) const { return annotations_.Get(index); }
  void GetPntInf(int32_t index, PNTSYMBOL_INFOstruct& copy) const { points_.Get(index, copy); }
  void GetLinInf(int32_t index, LINSTYLE_INFOstruct& copy) const { lines_.Get(index, copy); }
  void GetRegInf(int32_t index, PATTERN_INFOstruct& copy) const { regions_.Get(index, copy); }
  void GetAnnInf(int32_t index, ANN_STR_INFO& copy) const { annotations_.Get(index, copy); }

  const std::vector<PNTSYMBOL_INFOstruct>& AllPntInf() const { return points_.all(); }
  const std::vector<LINSTYLE_INFOstruct>& AllLinInf() const { return lines_.all(); }

  /// The bytes that the table of that kind takes as a buffer; 0 for a kind that is none.
  uint32_t CalcBufferSize(int16_t kind) const;
  /// That table's records in their stored form; nothing for a kind that is none.
  std::string WriteBuffer(int16_t kind) const;
  /// Replaces that table by the whole records in `bytes`, and answers how many bytes those take; 0, and no change,
  /// for a kind that is none.
  size_t ReadBuffer(int16_t kind, std::string_view bytes);
  void Clear();

 private:
  /// Calls `use` with the table of that kind; false for a kind that is none.
  template <class Self, class Use>
  static bool WithTable(Self& self, int16_t kind, Use use);

  SymbolTable<ANN_STR_INFO> annotations_;
  SymbolTable<PNTSYMBOL_INFOstruct> points_;
  SymbolTable<LINSTYLE_INFOstruct> lines_;
  SymbolTable<PATTERN_INFOstruct> regions_;
};

}  // namespace lumbra
