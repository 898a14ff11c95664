#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/geodb/space.h"

namespace lumbra {

class CQelGeom;

/// How a further clause or list joins the one that a condition has.
enum class ConditionMode : int32_t { kAnd = 0, kOr = 1, kXor = 2, kNot = 3 };

/// The IDs of all objects that a set's cursor visits, in that order. It leaves the cursor at the end.
std::vector<ObjectId> WalkIDs(CObjectSpace& set);
/// The same, for callers that must not take a walk that broke off for the whole set: it gives false.
bool WalkIDs(CObjectSpace& set, std::vector<ObjectId>* ids);

/// All that a select needs besides its class. The filter part says which objects: a clause, an area, IDs, geometry
/// types and symbols. The result part says how they come: with which fields and in which order.
class CQelQueryCondition {
 public:
  enum Part : int32_t { kFilterPart = 1, kResultPart = 2, kAllParts = 255 };

  bool IsEmpty() const;
  void Reset(int32_t parts = kAllParts);
  void Copy(const CQelQueryCondition& source) { *this = source; }

  /// Null removes the clause and the area.
  void SetConditionOBJ(const CConditionOBJ* source);
  void SetAttCondition(std::string_view clause);
  /// Adds the clause in parentheses, and never puts any around the text that is there. `kNot` means "and not".
  void CombineClause(std::string_view clause, ConditionMode mode);

  // Without `inside_only`, objects need only meet the area.
  void SetSpaCondition(const CQelGeom& geom, bool inside_only);
  void SetSpaCondition(const CPolygon& polygon, bool inside_only);
  void SetSpaCondition(const D_RECT& rect, bool by_bounds, bool inside_only);

  /// The field to order by. An empty text leaves the direction as it was.
  void SetSelectText(std::string_view text, bool ascending);
  /// Null asks for all fields.
  void SetResultStru(const CATT_STRU* structure);

  /// Numbers of `GeomType`s, for a class of mixed simple features. Only the first counts.
  void SetTypes(std::span<const int32_t> types) { filter_.types.assign(types.begin(), types.end()); }
  void SetType(int32_t type) { filter_.types = {type}; }

  /// A condition over the symbols of simple features. It takes the place of the clause and the area.
  void SetInfoText(std::string_view text) { filter_.info_text = text; }
  // Each asks for the fields of `info` whose byte in `mask` is set, in the order of the record. The byte of a line's
  // "adjustflg" says which of its two bits must match.
  void SetPntInfoCondition(int32_t type, std::span<const uint8_t> mask, const PNTSYMBOL_INFOstruct& info);
  void SetLinInfoCondition(int32_t type, std::span<const uint8_t> mask, const LINSTYLE_INFOstruct& info);
  void SetRegInfoCondition(int32_t type, std::span<const uint8_t> mask, const PATTERN_INFOstruct& info);

  /// Null lifts the restriction; an empty list allows nothing.
  void SetIDs(const std::vector<ObjectId>* ids);
  /// Here an empty list lifts the restriction.
  void SetIDs(std::span<const ObjectId> ids);
  void SetIDsFromSet(CObjectSpace* set);
  /// Without a list so far, this becomes the list, whatever the mode. False, and no change, for IDs that span more
  /// than a trace holds.
  bool CombineIDs(const std::vector<ObjectId>* ids, ConditionMode mode);
  /// Here an empty list changes nothing.
  bool CombineIDs(std::span<const ObjectId> ids, ConditionMode mode);
  /// The set's cursor comes back to where it was. Also false when the set cannot be read.
  bool CombineIDsFromSet(CObjectSpace* set, ConditionMode mode);

  // Each pointer is null when that was not set.
  const CConditionOBJ* condition_object() const { return filter_.object ? &*filter_.object : nullptr; }
  const std::vector<ObjectId>* ids() const { return filter_.ids ? &*filter_.ids : nullptr; }
  const CATT_STRU* result_structure() const { return result_.structure ? &*result_.structure : nullptr; }
  /// -1 for any.
  int32_t type_selector() const { return filter_.types.empty() ? -1 : filter_.types.front(); }
  const std::string& info_text() const { return filter_.info_text; }
  const std::string& select_text() const { return result_.select_text; }
  bool select_flag() const { return result_.select_flag; }

 private:
  struct Filter {
    std::optional<CConditionOBJ> object;
    std::optional<std::vector<ObjectId>> ids;
    std::vector<int32_t> types;
    std::string info_text;
  };

  struct Result {
    std::optional<CATT_STRU> structure;
    std::string select_text;
    bool select_flag = true;
  };

  CConditionOBJ& Object() { return filter_.object ? *filter_.object : filter_.object.emplace(); }

  Filter filter_;
  Result result_;
};

}  // namespace lumbra
