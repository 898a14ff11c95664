#pragma once

#include "common/data/classes/data_class.h"
#include "common/data/sets/base_set.h"
#include "common/data/sets/query_condition.h"
#include "common/utility/id_lists.h"

namespace lumbra {

/// The cursor type for one forward walk that reads everything.
inline constexpr int16_t kWalkOnceCursor = 0x251;

/// What a list of IDs does to the visible objects of a set.
enum class SetOperation : int32_t { kReplace = 0, kUnion = 1, kIntersection = 2, kDifference = 3, kComplement = 4 };

/// The objects of one class that a condition selects, with a cursor over them. An ID filter may hide some of them from
/// the cursor. The set has a handle of its own on the class, so it outlives what it was selected from.
///
///     for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
///       set.GetLin(kCurrentObject, &line, nullptr, &style);
///     }
class CQelDataSet : public CQelBaseSet {
 public:
  CQelDataSet() = default;
  explicit CQelDataSet(CQelDataSet& other) : CQelBaseSet() { Copy(&other); }
  CQelDataSet& operator=(CQelDataSet& other);

  /// Selects from a class, or from a set that is not forward-only. A null condition selects everything; a negative
  /// cursor type keeps the present one. After a failure the set is empty.
  bool Select(CObjectSpace* source, const CQelQueryCondition* condition = nullptr, int16_t cursor_type = -1);
  bool SelectInto(CQelDataSet* target, const CQelQueryCondition* condition = nullptr, int16_t cursor_type = -1);
  bool Copy(CQelDataSet* from) { return from && from->SelectInto(this); }
  /// Selects among the present objects, whose IDs it leaves in `condition`.
  bool Refine(CQelQueryCondition* condition, int16_t cursor_type = -1);
  /// Runs the stored condition again.
  bool Requery();
  /// Wraps a set that the caller keeps alive, as it does `cls` if it gives one. Of a data set it shares the cursor.
  /// Refused unless this set is empty.
  bool Attach(CObjectSpace* set, CObjectSpace* cls = nullptr);
  /// Keeps only the cursor type.
  void Reset();

  /// A forward-only set that has been walked before runs its query again.
  int32_t MoveFirst() override;
  /// Not for a forward-only set with a filter.
  int32_t MoveLast() override;
  int32_t MovePrev() override { return SkipHidden(inner().MovePrev(), &CCursor::MovePrev); }
  int32_t MoveNext() override { return SkipHidden(inner().MoveNext(), &CCursor::MoveNext); }
  /// Always 1 for a forward-only set.
  int64_t GetObjCount() override;
  /// In cursor order. Unless the set is forward-only, it leaves the cursor at the end. False when reading fails.
  bool GetIDs(std::vector<ObjectId>& ids);

  // Single objects, by ID or as `kCurrentObject`. What the caller does not want may be null.

  /// An `ObjectType`.
  bool GetType(ObjectId id, int16_t* type) const { return !IsDetached() && ReadObjectType(inner(), id, type); }
  // Of simple features only.
  bool GetPnt(ObjectId id, CGeomBase* geometry, CRecord* record, PNTSYMBOL_INFOstruct* info) const;
  bool GetLin(ObjectId id, CGeomBase* geometry, CRecord* record, LINSTYLE_INFOstruct* info) const;
  bool GetReg(ObjectId id, CGeomBase* geometry, CRecord* record, PATTERN_INFOstruct* info) const;
  bool GetAnn(ObjectId id, D_DOT* position, D_RECT* rect, ObjectId* feature_id, CAnnDat* data, CRecord* record) const;
  bool GetRect(ObjectId id, D_RECT* rect) const;
  /// With `values_only` the record keeps its structure.
  bool GetAtt(ObjectId id, CRecord* record, bool values_only = false);
  /// Both stay valid until the next such call.
  bool GetAttPtr(ObjectId id, const CATT_STRU** attributes, const RecordBuffer** values) {
    return LendRecord(id, attributes, values);
  }

  /// The bounds of the objects, hidden ones too.
  bool GetRange(D_RECT* rect) const;
  /// The `SpaceKind` of the inner set; 0 without one.
  int32_t GetObjType() const { return IsDetached() ? 0 : inner().GetSpaceType(); }
  CObjectSet* GetInnerSet() const { return IsDetached() ? nullptr : &inner(); }
  CQelDataCls* GetDataCls() const { return owner_.get(); }
  int32_t GetClsID() const { return owner_ && owner_->IsOpened() ? owner_->GetSpaceID() : 0; }
  int16_t GetClassGeom() const { return owner_ ? owner_->GetClassGeom() : 0; }
  CGDataBase* GetGDataBase() override { return owner_ ? owner_->GetGDataBase() : nullptr; }
  bool GetAttStru(CATT_STRU* structure) { return att_GetStru(structure); }
  bool att_GetStru(CATT_STRU* structure) override;
  /// The stored condition; that of a forward-only set is narrowed to its filter.
  CQelQueryCondition GetCondition() const;

  /// Rewrites each simple feature or annotation, and with `with_info` its symbol, in one transaction and without undo
  /// records. It passes over other objects and those that cannot be rewritten.
  bool Transform(const CTRAN_PAR* par, bool with_info);

  // The visible objects. A replacement, a union and a complement draw on the whole class, and drop the filter part of
  // the condition when they must. A set that is empty selects from `source`.

  bool CombineIDs(const std::vector<ObjectId>* ids, SetOperation operation, CQelDataSet* source = nullptr);
  bool Union(CQelDataSet* other) { return CombineWith(other, SetOperation::kUnion); }
  bool Intersect(CQelDataSet* other) { return CombineWith(other, SetOperation::kIntersection); }
  bool Subtract(CQelDataSet* other) { return CombineWith(other, SetOperation::kDifference); }

  // The filter itself. Without one every object is visible, and with one that was never started, none.

  /// False, and no filter, for IDs that span more than a trace holds.
  bool SetIDFilter(const std::vector<ObjectId>* ids);
  /// Without a filter a union changes nothing, and a difference hides everything.
  bool ApplyIDFilter(const std::vector<ObjectId>* ids, SetOperation operation);
  /// An ID stands at position ID + bias.
  void CopyIDFilter(const CMyTrace* trace, int64_t bias);
  void FreeIDFilter() { filter_.reset(); }
  const CMyTrace* GetIDFilter() const { return filter_ ? &filter_->trace : nullptr; }
  bool IsInFilter(ObjectId id) const { return !filter_ || filter_->Holds(id); }
  bool AllInFilter(const std::vector<ObjectId>* ids) const;

 private:
  bool IsForwardOnly() const { return GetCursorType() & kForwardOnly; }
  int32_t SkipHidden(int32_t at, int32_t (CCursor::*move)());
  bool RunQuery();
  bool CombineWith(CQelDataSet* other, SetOperation operation);
  bool EnsureFilter();
  bool ShowWholeClass();

  // A set that was attached to this one shares the first two.
  std::shared_ptr<CQelDataCls> owner_;
  std::shared_ptr<CObjectSet> own_inner_;  ///< The inner set, or null while that is borrowed.
  CQelQueryCondition condition_;
  std::optional<TracedIDs> filter_;
  bool was_walked_ = false;
};

inline CQelDataSet* CSCastToDataSet(CObjectSpace* space) { return dynamic_cast<CQelDataSet*>(space); }

}  // namespace lumbra
