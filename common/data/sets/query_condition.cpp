#include "common/data/sets/query_condition.h"

#include <fmt/format.h>

#include <array>

#include "common/data/geometry/geom.h"
#include "common/data/sets/clauses.h"
#include "common/utility/id_lists.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {
namespace {

struct Combination {
  std::string_view word;
  decltype(&CTIntersectIDs) of_ids;
};

/// By `ConditionMode`.
constexpr std::array<Combination, 4> kCombinations{
    {{"AND", CTIntersectIDs}, {"OR", CTUnionIDs}, {"XOR", CTXorIDs}, {"NOT", CTSubtractIDs}}};

const Combination* CombinationOf(ConditionMode mode) {
  const auto index = static_cast<size_t>(mode);
  return index < kCombinations.size() ? &kCombinations[index] : nullptr;
}

std::string Term(std::string_view key, float value) { return fmt::format("{}={:f}", key, value); }
std::string Term(std::string_view key, std::integral auto value) { return fmt::format("{}={}", key, int32_t{value}); }

constexpr std::string_view kAdjustmentKey = "adjustflg";

std::string AdjustmentTerm(int32_t value, uint8_t compared_bits) {
  constexpr int32_t kBothBits = 3;
  const int32_t compared = compared_bits & kBothBits;
  if (compared == kBothBits) return Term(kAdjustmentKey, value);

  const int32_t free_bit = compared == 2 ? 1 : 2;
  return fmt::format("({} or {})", Term(kAdjustmentKey, value), Term(kAdjustmentKey, value | free_bit));
}

template <class Symbol>
std::string SymbolText(const Symbol& info, std::span<const uint8_t> mask) {
  std::string text;
  std::string last_term;
  size_t index = 0;
  ForEachField(info, [&](std::string_view key, auto value) {
    const uint8_t selected = index < mask.size() ? mask[index] : 0;
    ++index;
    if (!selected) return;

    if (key == kAdjustmentKey) {
      last_term = AdjustmentTerm(static_cast<int32_t>(value), selected);
    } else {
      CSAppendClause(text, Term(key, value));
    }
  });
  CSAppendClause(text, last_term);
  return text;
}

}  // namespace

bool WalkIDs(CObjectSpace& set, std::vector<ObjectId>* ids) {
  ids->clear();
  int32_t at = set.MoveFirst();
  for (; at >= 0; at = set.MoveNext()) {
    if (ObjectId id = 0; set.GetObjID(&id)) ids->push_back(id);
  }
  return at == kCursorAtEnd;
}

std::vector<ObjectId> WalkIDs(CObjectSpace& set) {
  std::vector<ObjectId> ids;
  WalkIDs(set, &ids);
  return ids;
}

bool CQelQueryCondition::IsEmpty() const {
  return !filter_.object && !filter_.ids && filter_.types.empty() && filter_.info_text.empty() && !result_.structure &&
         result_.select_text.empty() && result_.select_flag;
}

void CQelQueryCondition::Reset(int32_t parts) {
  if (parts & kFilterPart) filter_ = {};
  if (parts & kResultPart) result_ = {};
}

void CQelQueryCondition::SetConditionOBJ(const CConditionOBJ* source) {
  filter_.object = source ? std::optional(*source) : std::nullopt;
}

void CQelQueryCondition::SetAttCondition(std::string_view clause) { Object().SetAttCondition(clause); }

void CQelQueryCondition::CombineClause(std::string_view clause, ConditionMode mode) {
  if (clause.empty()) return;

  const std::string& present = Object().GetAttCondition();
  if (present.empty()) {
    SetAttCondition(clause);
  } else if (const Combination* combination = CombinationOf(mode)) {
    SetAttCondition(fmt::format("{} {} ({})", present, combination->word, clause));
  }
}

void CQelQueryCondition::SetSpaCondition(const CQelGeom& geom, bool inside_only) {
  CPolygon polygon;
  geom.GetPolygon(&polygon);
  SetSpaCondition(polygon, inside_only);
}

void CQelQueryCondition::SetSpaCondition(const CPolygon& polygon, bool inside_only) {
  Object().SetSpaCondition(polygon, inside_only ? SpatialMode::kInside : SpatialMode::kIntersects);
}

void CQelQueryCondition::SetSpaCondition(const D_RECT& rect, bool by_bounds, bool inside_only) {
  Object().SetSpaCondition(rect, by_bounds, inside_only);
}

void CQelQueryCondition::SetSelectText(std::string_view text, bool ascending) {
  result_.select_text = text;
  if (!text.empty()) result_.select_flag = ascending;
}

void CQelQueryCondition::SetResultStru(const CATT_STRU* structure) {
  result_.structure = structure ? std::optional(*structure) : std::nullopt;
}

void CQelQueryCondition::SetPntInfoCondition(int32_t type, std::span<const uint8_t> mask,
                                             const PNTSYMBOL_INFOstruct& info) {
  SetType(type);
  SetInfoText(SymbolText(info, mask));
}

void CQelQueryCondition::SetLinInfoCondition(int32_t type, std::span<const uint8_t> mask,
                                             const LINSTYLE_INFOstruct& info) {
  SetType(type);
  SetInfoText(SymbolText(info, mask));
}

void CQelQueryCondition::SetRegInfoCondition(int32_t type, std::span<const uint8_t> mask,
                                             const PATTERN_INFOstruct& info) {
  SetType(type);
  SetInfoText(SymbolText(info, mask));
}

void CQelQueryCondition::SetIDs(const std::vector<ObjectId>* ids) {
  filter_.ids = ids ? std::optional(*ids) : std::nullopt;
}

void CQelQueryCondition::SetIDs(std::span<const ObjectId> ids) {
  const std::vector<ObjectId> list(ids.begin(), ids.end());
  SetIDs(list.empty() ? nullptr : &list);
}

void CQelQueryCondition::SetIDsFromSet(CObjectSpace* set) {
  if (set) filter_.ids = WalkIDs(*set);
}

bool CQelQueryCondition::CombineIDs(const std::vector<ObjectId>* ids, ConditionMode mode) {
  if (!ids) return true;
  if (!filter_.ids) {
    filter_.ids = *ids;
    return true;
  }

  const Combination* combination = CombinationOf(mode);
  return !combination || combination->of_ids(&*filter_.ids, ids, &*filter_.ids);
}

bool CQelQueryCondition::CombineIDs(std::span<const ObjectId> ids, ConditionMode mode) {
  const std::vector<ObjectId> list(ids.begin(), ids.end());
  return CombineIDs(list.empty() ? nullptr : &list, mode);
}

bool CQelQueryCondition::CombineIDsFromSet(CObjectSpace* set, ConditionMode mode) {
  if (!set) return true;

  auto* cursor = dynamic_cast<CSetCursor*>(set);
  const CursorPosition position = cursor ? cursor->GetCursorPos() : CursorPosition{};
  std::vector<ObjectId> ids;
  const bool walked = WalkIDs(*set, &ids);
  if (cursor) cursor->SetCursorPos(position);
  return walked && CombineIDs(&ids, mode);
}

}  // namespace lumbra
