#include <algorithm>

#include "common/data/sets/data_set.h"

namespace lumbra {
namespace {

const std::vector<ObjectId>& OrNone(const std::vector<ObjectId>* ids) {
  static const std::vector<ObjectId> kNone;
  return ids ? *ids : kNone;
}

std::vector<ObjectId> Joined(std::vector<ObjectId> first, const std::vector<ObjectId>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

bool CQelDataSet::SetIDFilter(const std::vector<ObjectId>* ids) {
  filter_ = TracedIDs::Of(OrNone(ids));
  return filter_.has_value();
}

void CQelDataSet::CopyIDFilter(const CMyTrace* trace, int64_t bias) {
  filter_ = trace ? std::optional(TracedIDs{*trace, bias}) : std::nullopt;
}

bool CQelDataSet::AllInFilter(const std::vector<ObjectId>* ids) const {
  if (filter_ && !filter_->trace.IsStarted()) return false;
  return std::ranges::all_of(OrNone(ids), [this](ObjectId id) { return IsInFilter(id); });
}

bool CQelDataSet::ApplyIDFilter(const std::vector<ObjectId>* ids, SetOperation operation) {
  const std::vector<ObjectId>& list = OrNone(ids);
  switch (operation) {
    case SetOperation::kReplace:
      return SetIDFilter(ids);

    case SetOperation::kUnion: {
      if (!filter_) return true;
      std::optional<TracedIDs> wider = list.empty() ? std::nullopt : TracedIDs::Of(Joined(filter_->List(), list));
      if (!wider) return false;
      filter_ = std::move(wider);
      return true;
    }

    case SetOperation::kIntersection: {
      std::vector<ObjectId> common = list;
      std::erase_if(common, [this](ObjectId id) { return !IsInFilter(id); });
      return SetIDFilter(&common);
    }

    case SetOperation::kDifference:
      if (!filter_) return SetIDFilter(nullptr);
      for (const ObjectId id : list) filter_->trace.UnTrace(filter_->PositionOf(id));
      return true;

    default:
      return false;
  }
}

bool CQelDataSet::CombineIDs(const std::vector<ObjectId>* ids, SetOperation operation, CQelDataSet* source) {
  if (IsDetached()) {
    CQelQueryCondition listed;
    listed.SetIDs(ids);
    if (operation == SetOperation::kComplement) return Select(source);
    return (operation == SetOperation::kReplace || operation == SetOperation::kUnion) && Select(source, &listed);
  }

  // A copy, since the list may be that of the condition, which is about to be dropped.
  std::vector<ObjectId> list = OrNone(ids);
  const bool all_visible = filter_ && AllInFilter(&list);
  std::vector<ObjectId> visible;

  switch (operation) {
    case SetOperation::kReplace:
      return (all_visible || ShowWholeClass()) && ApplyIDFilter(&list, SetOperation::kReplace);

    case SetOperation::kUnion:
      if (all_visible) return true;
      if (!GetIDs(visible) || !ShowWholeClass()) return false;
      list = Joined(std::move(visible), list);
      return ApplyIDFilter(&list, SetOperation::kIntersection);

    case SetOperation::kIntersection:
    case SetOperation::kDifference:
      return EnsureFilter() && ApplyIDFilter(&list, operation);

    case SetOperation::kComplement:
      return GetIDs(visible) && ShowWholeClass() && ApplyIDFilter(&visible, SetOperation::kDifference);
  }
  return false;
}

bool CQelDataSet::CombineWith(CQelDataSet* other, SetOperation operation) {
  std::vector<ObjectId> ids;
  return other && other->GetIDs(ids) && CombineIDs(&ids, operation);
}

/// Gives a set without a filter one that hides nothing.
bool CQelDataSet::EnsureFilter() {
  if (filter_) return true;

  const std::vector<ObjectId> all = inner().ListIDs();
  return SetIDFilter(&all);
}

bool CQelDataSet::ShowWholeClass() {
  condition_.Reset(CQelQueryCondition::kFilterPart);
  FreeIDFilter();
  return Requery() && EnsureFilter();
}

}  // namespace lumbra
