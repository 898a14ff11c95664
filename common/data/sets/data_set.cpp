#include "common/data/sets/data_set.h"

#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

/// The class of a select's source; 0 for a source that is refused. A set narrows the condition to its objects.
int32_t ResolveSource(CObjectSpace& source, CQelQueryCondition& condition) {
  if (source.GetSpaceID() > 0) return source.GetSpaceID();

  if (CQelDataSet* set = CSCastToDataSet(&source)) {
    std::vector<ObjectId> ids;
    return set->GetIDs(ids) && condition.CombineIDs(&ids, ConditionMode::kAnd) ? set->GetClsID() : 0;
  }

  const auto* cursor = dynamic_cast<CSetCursor*>(&source);
  if (!cursor || cursor->GetCursorType() & CSetCursor::kForwardOnly) return 0;
  return condition.CombineIDsFromSet(&source, ConditionMode::kAnd) ? CSGetSetXClsID(&source) : 0;
}

SelectOptions OptionsFor(int32_t kind, const CQelQueryCondition& condition) {
  const CConditionOBJ* object = condition.condition_object();
  if (kind == SpaceKind::kAnnotationClass && object && object->GetSpaCondition(static_cast<CPolygon*>(nullptr))) {
    return {.fields = condition.result_structure()};
  }

  SelectOptions options{.order_by = condition.select_text(), .ascending = condition.select_flag()};
  if (kind == SpaceKind::kSimpleFeatureClass) options.type = condition.type_selector();
  if (kind == SpaceKind::kSimpleFeatureClass || kind == SpaceKind::kFeatureClass) {
    options.fields = condition.result_structure();
  }
  return options;
}

}  // namespace

CQelDataSet& CQelDataSet::operator=(CQelDataSet& other) {
  Copy(&other);
  return *this;
}

bool CQelDataSet::Select(CObjectSpace* source, const CQelQueryCondition* condition, int16_t cursor_type) {
  if (!source) return false;

  // The source and the condition may be parts of this set, so both are read before it is reset.
  CQelQueryCondition query = condition ? *condition : CQelQueryCondition();
  const int32_t class_id = ResolveSource(*source, query);
  auto owner = std::make_shared<CQelDataCls>();
  const bool opened = owner->Open(source->GetGDataBase(), class_id);
  Reset();
  if (!opened) return false;

  owner_ = std::move(owner);
  own_inner_ = MakeSetFor(owner_->GetClassType());
  AttachSet(own_inner_.get());
  condition_ = std::move(query);
  if (cursor_type >= 0) SetCursorType(cursor_type);
  return Requery();
}

bool CQelDataSet::SelectInto(CQelDataSet* target, const CQelQueryCondition* condition, int16_t cursor_type) {
  return target && target != this && owner_ && target->Select(this, condition, cursor_type);
}

bool CQelDataSet::Refine(CQelQueryCondition* condition, int16_t cursor_type) {
  std::vector<ObjectId> ids;
  if (!owner_ || !owner_->IsOpened() || !GetIDs(ids)) return false;

  CQelQueryCondition everything;
  if (!condition) condition = &everything;
  return condition->CombineIDs(&ids, ConditionMode::kAnd) && Select(owner_.get(), condition, cursor_type);
}

bool CQelDataSet::Requery() {
  if (!owner_ || IsDetached() || !RunQuery()) return false;
  if (!condition_.ids() || CombineIDs(condition_.ids(), SetOperation::kIntersection)) return true;

  SetIDFilter(nullptr);
  return false;
}

bool CQelDataSet::RunQuery() {
  CTableCls* cls = owner_->GetInnerCls();
  if (!cls) return false;

  const int32_t kind = cls->GetSpaceType();
  // An annotation class's select without a condition object leaves the set its own cursor type.
  if (kind != SpaceKind::kAnnotationClass || condition_.condition_object()) inner().SetCursorType(GetCursorType());
  if (kind == SpaceKind::kSimpleFeatureClass && !condition_.info_text().empty()) {
    return cls->InfoSelect(condition_.info_text(), &inner(), {.type = condition_.type_selector()});
  }
  return cls->att_Select(condition_.condition_object(), &inner(), OptionsFor(kind, condition_));
}

bool CQelDataSet::Attach(CObjectSpace* set, CObjectSpace* cls) {
  auto* objects = dynamic_cast<CObjectSet*>(set);
  if (!IsDetached() || !objects) return false;

  if (const CQelDataSet* other = CSCastToDataSet(set)) {
    owner_ = other->owner_;
    own_inner_ = other->own_inner_;
    condition_ = other->condition_;
    filter_ = other->filter_;
    was_walked_ = other->was_walked_;
    AttachSet(other->GetInnerSet());
    return true;
  }

  auto owner = std::make_shared<CQelDataCls>();
  const bool found = cls ? owner->Attach(cls) : owner->Open(set->GetGDataBase(), CSGetSetXClsID(set));
  if (!found || !owner->IsOpened()) return false;
  if (MakeSetFor(owner->GetClassType())->GetSpaceType() != set->GetSpaceType()) return false;

  owner_ = std::move(owner);
  return AttachSet(objects);
}

void CQelDataSet::Reset() {
  DetachSet();
  own_inner_.reset();
  owner_.reset();
  condition_.Reset();
  filter_.reset();
  was_walked_ = false;
}

int32_t CQelDataSet::MoveFirst() {
  if (was_walked_ && IsForwardOnly()) {
    const CQelQueryCondition again = GetCondition();
    if (!Select(owner_.get(), &again)) return kCursorAtEnd;
  }
  if (IsDetached()) return kCursorAtEnd;

  was_walked_ = true;
  return SkipHidden(inner().MoveFirst(), &CCursor::MoveNext);
}

int32_t CQelDataSet::MoveLast() {
  if (filter_ && IsForwardOnly()) return kCursorAtStart;
  return SkipHidden(inner().MoveLast(), &CCursor::MovePrev);
}

int32_t CQelDataSet::SkipHidden(int32_t at, int32_t (CCursor::*move)()) {
  if (!filter_) return at;

  ObjectId id = 0;
  while (at >= 0 && !(inner().GetObjID(&id) && filter_->Holds(id))) at = (inner().*move)();
  return at;
}

int64_t CQelDataSet::GetObjCount() {
  if (IsForwardOnly()) return 1;
  if (!filter_) return inner().GetObjCount();

  // Counting in a loop's condition must not end the loop.
  const CursorPosition position = GetCursorPos();
  const int64_t count = std::ssize(WalkIDs(*this));
  SetCursorPos(position);
  return count;
}

bool CQelDataSet::GetIDs(std::vector<ObjectId>& ids) {
  if (!IsForwardOnly()) return WalkIDs(*this, &ids);

  CQelQueryCondition condition = GetCondition();
  condition.Reset(CQelQueryCondition::kResultPart);
  CQelDataSet scratch;
  return scratch.Select(owner_.get(), &condition) && scratch.GetIDs(ids);
}

CQelQueryCondition CQelDataSet::GetCondition() const {
  CQelQueryCondition condition = condition_;
  if (IsForwardOnly() && filter_) {
    const std::vector<ObjectId> visible = filter_->List();
    condition.CombineIDs(&visible, ConditionMode::kAnd);
  }
  return condition;
}

}  // namespace lumbra
