#include "mapcache/symbol_cache.h"

#include "common/utility/value_types.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

constexpr double kPenStep = 0.05;
constexpr double kSizeStep = 0.1;
constexpr double kAngleStep = 5;
constexpr int kOverprintStep = 5;

enum FillMode : int16_t { kPatternFill = 0, kLinearGradient = 1, kRadialGradient = 2, kPlainFill = 3 };

void RoundTo(double step, auto&... values) { ((values = static_cast<float>(CTRound(values / step) * step)), ...); }

void Clear(auto&... values) { ((values = 0), ...); }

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
  if (line.xscale < kSizeStep) line.xscale = 1;
  if (line.yscale < kSizeStep) line.yscale = 1;
}

void Simplify(PATTERN_INFOstruct& fill) {
  if (fill.fillmode == kPatternFill && fill.patID != 0) {
    RoundTo(kSizeStep, fill.pathei, fill.patwid, fill.outpenw);
    RoundTo(kAngleStep, fill.ang);
  } else if (fill.fillmode >= kPatternFill && fill.fillmode <= kPlainFill) {
    const bool gradient = fill.fillmode == kLinearGradient || fill.fillmode == kRadialGradient;
    Clear(fill.libID, fill.patID, fill.patclr, fill.pathei, fill.patwid, fill.outpenw);
    gradient ? RoundTo(kAngleStep, fill.ang) : Clear(fill.ang);
    if (fill.fillmode == kPatternFill) Clear(fill.endclr);
  }
  fill.ovprnt = static_cast<int8_t>(fill.ovprnt / kOverprintStep * kOverprintStep);
  Clear(fill.fullpatflg);
}

}  // namespace

template <class Record>
int32_t SymbolTable<Record>::Add(const Record& record) {
  if (last_added_ == record) return last_index_;

  Record simple = record;
  Simplify(simple);
  const auto [entry, is_new] = index_by_bytes_.try_emplace(ToBytes(simple), static_cast<int32_t>(records_.size()));
  if (is_new) records_.push_back(simple);

  last_added_ = record;
  return last_index_ = entry->second;
}

template <class Record>
std::string SymbolTable<Record>::WriteBuffer() const {
  Writer writer;
  for (const Record& record : records_) writer(record);
  return writer.bytes();
}

template <class Record>
size_t SymbolTable<Record>::ReadBuffer(std::string_view bytes) {
  *this = {};
  Reader reader(bytes);
  for (Record record; reader(record); records_.push_back(record)) {
    index_by_bytes_.try_emplace(ToBytes(record), static_cast<int32_t>(records_.size()));
  }
  return records_.size() * ToBytes(Record()).size();
}

template class SymbolTable<ANN_STR_INFO>;
template class SymbolTable<PNTSYMBOL_INFOstruct>;
template class SymbolTable<LINSTYLE_INFOstruct>;
template class SymbolTable<PATTERN_INFOstruct>;

}  // namespace lumbra
