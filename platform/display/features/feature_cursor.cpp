/*
 * Walks the features of a query one at a time and hands out a reusable copy of each. An unfiltered
 * set is walked in place, and anything else is first selected into a set of the cursor's own.
 * Attributes are read when record() is called, at most once for each feature.
 */
#include "platform/display/features/feature_cursor.h"

#include "platform/display/features/feature_painter.h"

namespace lumbra {

FeatureCursor::FeatureCursor(const FeatureQuery& query, std::vector<std::string> fields)
    : fields_(std::move(fields)), left_(query.limit > 0 ? query.limit : INT64_MAX) {
  if (query.set && query.filter.empty()) {
    set_ = query.set;
  } else if (Select(query)) {
    set_ = &selected_;
  }
  if (set_) position_before_ = set_->GetCursorPos();
}

FeatureCursor::~FeatureCursor() {
  if (set_) set_->SetCursorPos(position_before_);
}

// Asks for the named fields alone. Names that the class lacks are passed over here and get column
// -1 later. The query's class must not be null.
bool FeatureCursor::Select(const FeatureQuery& query) {
  CATT_STRU all;
  if (!query.cls->att_GetStru(&all)) return false;

  CATT_STRU wanted;
  for (const std::string& name : fields_) {
    if (const CFIELD_HEAD* head = all.Field(all.FieldIndex(name))) wanted.AppendFld(*head);
  }

  CAttributeSpace& source = query.set ? *query.set : *query.cls;
  return source.RectSelect(&query.rect, &selected_, SpatialMode::kNear, {.filter = query.filter, .fields = &wanted});
}

DrawnFeature* FeatureCursor::Next() {
  while (set_ && left_ > 0) {
    if ((std::exchange(started_, true) ? set_->MoveNext() : set_->MoveFirst()) < 0) break;

    // An object that cannot be read is skipped and does not use up the limit.
    if (const Feature* stored = set_->ReadFeature()) {
      --left_;
      Take(*stored);
      return &feature_;
    }
  }
  return nullptr;
}

void FeatureCursor::Take(const Feature& stored) {
  feature_.id = stored.id;
  feature_.kind = KindOf(stored.shape.get().Family(), stored.is_annotation);
  feature_.symbols = {stored.point, stored.line, stored.region};
  // Points into the stored feature, unlike the paths and symbols, which are copies.
  feature_.annotation = &stored.annotation;
  record_read_ = false;

  feature_.paths.Clear();
  if (stored.is_annotation) {
    feature_.paths.Add({&stored.position, 1});
  } else {
    stored.shape.get().AppendTo(feature_.paths);
  }
}

const CRecord& FeatureCursor::record() {
  if (!std::exchange(record_read_, true) && !set_->att_Get(kCurrentObject, &record_)) {
    // A record that was never read has no fields to find the columns by.
    if (CATT_STRU structure; !record_.GetStruPtr() && set_->att_GetStru(&structure)) record_.SetStru(structure);
    // A failed read yields nulls instead of the values of the feature before.
    record_.SetAllNull();
  }

  // Fills the columns on the first call and adds nothing afterwards, so the records of one walk
  // must share a structure.
  for (size_t i = columns_.size(); i < fields_.size(); ++i) columns_.push_back(record_.FieldIndex(fields_[i]));
  return record_;
}

}  // namespace lumbra
