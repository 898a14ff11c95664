#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/display/feature_symbols.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

/// An object on its way to the image: a copy whose coordinates and symbols the drawing may change.
struct DrawnFeature {
  enum class Kind { kPoint, kLine, kRegion, kText };

  ObjectId id = 0;
  Kind kind = Kind::kPoint;
  /// For a text, its position.
  Paths paths;
  FeatureSymbols symbols;
  const CAnnDat* annotation = nullptr;
};

/// The objects that one drawing is about.
struct FeatureQuery {
  CAttributeSpace* cls = nullptr;
  /// When there is one, its objects are drawn instead of those in `rect`.
  CObjectSet* set = nullptr;
  D_RECT rect;
  std::string filter;
  /// 0 for no limit.
  int32_t limit = 0;
};

/// Walks the objects of a query. A set that was given has its cursor back afterwards.
class FeatureCursor {
 public:
  /// `fields` names the attributes that will be asked for.
  FeatureCursor(const FeatureQuery& query, std::vector<std::string> fields);
  ~FeatureCursor();

  /// False when the class is not open or refuses the filter.
  bool ok() const { return set_ != nullptr; }

  /// Null at the end. What it answers is refilled by the next call.
  DrawnFeature* Next();
  /// The attributes of the feature that `Next` gave.
  const CRecord& record();
  /// Where each of the fields is in `record()`, which must have been called; -1 for one that the class lacks.
  std::span<const int16_t> columns() const { return columns_; }

 private:
  bool Select(const FeatureQuery& query);
  void Take(const Feature& stored);

  std::vector<std::string> fields_;
  CObjectSet selected_;
  CObjectSet* set_ = nullptr;
  CursorPosition position_before_;
  int64_t left_;
  bool started_ = false;

  DrawnFeature feature_;
  CRecord record_;
  bool record_read_ = false;
  std::vector<int16_t> columns_;
};

}  // namespace lumbra
