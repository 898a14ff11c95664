/*
 * Keeps one table of distinct symbols for each kind, so that features store a small index in place
 * of a whole record. `Add` simplifies a record by rounding sizes and clearing fields, then looks
 * for a stored one that agrees with it, and appends it if there is none. `Simplify` and `Agree`
 * must fit each other, since a difference that the first leaves and the second compares makes a
 * new entry. The buffer functions choose a table by its kind through `WithTable`.
 */
#include "mapcache/symbol_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "common/utility/value_types.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

constexpr double kPenStep = 0.05;
constexpr double kSizeStep = 0.1;
constexpr double kAngleStep = 5;
constexpr int kOverprintStep = 5;

enum FillMode : int16_t { kPatternFill = 0, kLinearGradient = 1, kRadialGradient = 2, kPlainFill = 3 };

// Rounds each value to a multiple of `step`: with a step of 0.1, 0.37 is 3.7 steps, becomes 4 and
// is stored as 0.4. A value well under half a step becomes 0.
void RoundTo(double step, auto&... values) { ((values = static_cast<float>(CTRound(values / step) * step)), ...); }

void Clear(auto&... values) { ((values = 0), ...); }

// Annotations are stored as they come. The empty overload is there because `Add` calls `Simplify`
// for every type of record.
void Simplify(ANN_STR_INFO&) {}

void Simplify(PNTSYMBOL_INFOstruct& point) {
  RoundTo(kPenStep, point.outpenw0, point.outpenw1, point.outpenw2);
  RoundTo(kSizeStep, point.height, point.width);
  RoundTo(kAngleStep, point.angle);
  Clear(point.ovprnt, point.fillflg, point.backexp, point.backclr);
}

void Simplify(LINSTYLE_INFOstruct& line) {
  RoundTo(kPenStep, line.outpenw0, line.outpenw1, line.outpenw2);
  RoundTo(kSizeStep, line.xscale, line.yscale);
  Clear(line.ovprnt, line.headtype, line.jointype, line.adjustflg, line.makemethod);
  // Rounding can bring a small scale to 0, which is replaced by 1 here: 0.04 becomes 0 and then 1,
  // while 0.06 becomes 0.1 and stays. The float nearest to 0.1 lies slightly above the double, so
  // a scale of one step passes this test. Negative scales become 1 as well.
  if (line.xscale < kSizeStep) line.xscale = 1;
  if (line.yscale < kSizeStep) line.yscale = 1;
}

void Simplify(PATTERN_INFOstruct& fill) {
  // A pattern fill counts as one only with a pattern ID. With ID 0 it goes to the branch below and
  // loses its pattern fields, so that leftovers in them do not make separate entries.
  if (fill.fillmode == kPatternFill && fill.patID != 0) {
    RoundTo(kSizeStep, fill.pathei, fill.patwid, fill.outpenw);
    RoundTo(kAngleStep, fill.ang);
  } else if (fill.fillmode >= kPatternFill && fill.fillmode <= kPlainFill) {
    const bool gradient = fill.fillmode == kLinearGradient || fill.fillmode == kRadialGradient;
    Clear(fill.libID, fill.patID, fill.patclr, fill.pathei, fill.patwid, fill.outpenw);
    // The angle matters to the gradients alone, so for the other modes in this branch it is
    // cleared.
    gradient ? RoundTo(kAngleStep, fill.ang) : Clear(fill.ang);
    if (fill.fillmode == kPatternFill) Clear(fill.endclr);
  }
  // Integer division drops the remainder, so this rounds towards zero and not to the nearest step:
  // 19 gives 3 steps and becomes 15.
  fill.ovprnt = static_cast<int8_t>(fill.ovprnt / kOverprintStep * kOverprintStep);
  Clear(fill.fullpatflg);
}

/// Sizes that a float cannot tell apart from each other. Two that are no number agree too: otherwise every feature of
/// such records would add one, and each a scan of all before it.
bool Near(float a, float b) {
  // The tolerance is absolute, about 1.2e-7. Neighbouring floats above 2 lie further apart than
  // that, so for them this comes to equality.
  return std::abs(a - b) <= std::numeric_limits<float>::epsilon() || (std::isnan(a) && std::isnan(b));
}

template <class... Pairs>
bool AllNear(const Pairs&... pairs) {
  return (Near(pairs.first, pairs.second) && ...);
}

// Only what shows in a map image is compared: what simplifying clears is not.

bool Agree(const PNTSYMBOL_INFOstruct& a, const PNTSYMBOL_INFOstruct& b) {
  // Height and width can be compared exactly because `Simplify` has put them on the same steps.
  return std::tie(a.libID, a.symID, a.height, a.width, a.outclr0, a.outclr1, a.outclr2, a.backclr) ==
             std::tie(b.libID, b.symID, b.height, b.width, b.outclr0, b.outclr1, b.outclr2, b.backclr) &&
         AllNear(std::pair(a.angle, b.angle), std::pair(a.outpenw0, b.outpenw0), std::pair(a.outpenw1, b.outpenw1),
                 std::pair(a.outpenw2, b.outpenw2));
}

bool Agree(const LINSTYLE_INFOstruct& a, const LINSTYLE_INFOstruct& b) {
  return std::tie(a.libID, a.linstyID, a.outclr0, a.outclr1, a.outclr2, a.headtype, a.jointype) ==
             std::tie(b.libID, b.linstyID, b.outclr0, b.outclr1, b.outclr2, b.headtype, b.jointype) &&
         AllNear(std::pair(a.outpenw0, b.outpenw0), std::pair(a.outpenw1, b.outpenw1),
                 std::pair(a.outpenw2, b.outpenw2), std::pair(a.xscale, b.xscale), std::pair(a.yscale, b.yscale));
}

bool Agree(const PATTERN_INFOstruct& a, const PATTERN_INFOstruct& b) {
  // `ovprnt` has been rounded to steps of 5 by now, so 16 and 19 agree.
  return std::tie(a.libID, a.patID, a.ovprnt, a.fillmode, a.fillclr, a.endclr, a.patclr) ==
             std::tie(b.libID, b.patID, b.ovprnt, b.fillmode, b.fillclr, b.endclr, b.patclr) &&
         AllNear(std::pair(a.pathei, b.pathei), std::pair(a.patwid, b.patwid), std::pair(a.ang, b.ang),
                 std::pair(a.outpenw, b.outpenw));
}

bool Agree(const ANN_STR_INFO& a, const ANN_STR_INFO& b) {
  // Nothing has been rounded here, so annotations share an entry just when their sizes are
  // practically equal.
  return std::tie(a.font, a.libID, a.chinese_font, a.vertical, a.color, a.font_style, a.ovprnt, a.backclr) ==
             std::tie(b.font, b.libID, b.chinese_font, b.vertical, b.color, b.font_style, b.ovprnt, b.backclr) &&
         AllNear(std::pair(a.height, b.height), std::pair(a.width, b.width), std::pair(a.space, b.space),
                 std::pair(a.font_angle, b.font_angle), std::pair(a.angle, b.angle), std::pair(a.backexp, b.backexp),
                 std::pair(a.offset_x, b.offset_x), std::pair(a.offset_y, b.offset_y));
}

}  // namespace

template <class Record>
int32_t SymbolTable<Record>::Add(const Record& record) {
  // Compares with the last record as it was given, before simplifying, so a run of features with
  // one symbol costs a comparison each and no scan.
  if (last_added_ == record) return last_index_;

  Record simple = record;
  Simplify(simple);
  const auto found = std::ranges::find_if(records_, [&](const Record& stored) { return Agree(stored, simple); });
  // Taken before `push_back`, which may move the records and make `found` invalid. When nothing
  // agrees, the distance is the current size, which is the place the new record gets: with 3
  // stored, the index is 3.
  last_index_ = static_cast<int32_t>(found - records_.begin());
  if (found == records_.end()) records_.push_back(simple);

  last_added_ = record;
  return last_index_;
}

// Returns a reference into the table, not a copy. Drawing compares the addresses of line records
// to see whether lines can share a batch. An `Add` that grows the table may invalidate the
// reference.
template <class Record>
const Record& SymbolTable<Record>::Get(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= records_.size())
    throw std::invalid_argument("No symbol has that index.");
  return records_[index];
}

template <class Record>
std::string SymbolTable<Record>::WriteBuffer() const {
  Writer writer;
  // Records follow each other with no count before them, so `ReadBuffer` reads until the reader
  // gives no more.
  for (const Record& record : records_) writer(record);
  return writer.bytes();
}

template <class Record>
size_t SymbolTable<Record>::ReadBuffer(std::string_view bytes) {
  *this = {};
  Reader reader(bytes);
  for (Record record; reader(record);) records_.push_back(record);
  // Gives the bytes taken by the records that were read, on the condition that every record of a
  // type is written in the same number of bytes.
  return records_.size() * ToBytes(Record()).size();
}

// `Self` is deduced as const or not, so that reading and changing functions share one switch. For
// an unknown kind `use` is not called, and the callers below return the 0 or empty string they
// began with.
template <class Self, class Use>
bool CQelMapLayerSymbolCache::WithTable(Self& self, int16_t kind, Use use) {
  switch (kind) {
    case kAnnotations:
      return use(self.annotations_), true;
    case kPoints:
      return use(self.points_), true;
    case kLines:
      return use(self.lines_), true;
    case kRegions:
      return use(self.regions_), true;
    default:
      return false;
  }
}

uint32_t CQelMapLayerSymbolCache::CalcBufferSize(int16_t kind) const {
  uint32_t size = 0;
  WithTable(*this, kind, [&](const auto& table) {
    using Record = std::decay_t<decltype(table.all().front())>;
    // The record type comes from `decltype`, which does not evaluate `front()`, so an empty table
    // is no problem and gives 0.
    size = static_cast<uint32_t>(table.all().size() * ToBytes(Record()).size());
  });
  return size;
}

std::string CQelMapLayerSymbolCache::WriteBuffer(int16_t kind) const {
  std::string bytes;
  WithTable(*this, kind, [&](const auto& table) { bytes = table.WriteBuffer(); });
  return bytes;
}

size_t CQelMapLayerSymbolCache::ReadBuffer(int16_t kind, std::string_view bytes) {
  size_t read = 0;
  WithTable(*this, kind, [&](auto& table) { read = table.ReadBuffer(bytes); });
  return read;
}

void CQelMapLayerSymbolCache::Clear() {
  for (const int16_t kind : {kAnnotations, kPoints, kLines, kRegions})
    WithTable(*this, kind, [](auto& table) { table.Clear(); });
}

// The member functions are defined in this file, so other files can link to them just for the
// types named here. A new type of record needs a line here, and its own `Simplify` and `Agree`.
template class SymbolTable<ANN_STR_INFO>;
template class SymbolTable<PNTSYMBOL_INFOstruct>;
template class SymbolTable<LINSTYLE_INFOstruct>;
template class SymbolTable<PATTERN_INFOstruct>;

}  // namespace lumbra
