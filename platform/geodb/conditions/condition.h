#pragma once

#include <memory>
#include <span>

#include "platform/geodb/records/record.h"

namespace lumbra {

namespace geodb {
struct Term;
}

/// A parsed condition over named fields, as described in docs/formats/conditions.md. It means the same here, in memory,
/// as in a select. It never changes, so threads may share it.
class Condition {
 public:
  /// Nothing for malformed text. A blank text matches everything.
  static std::optional<Condition> Parse(std::string_view text);

  /// The fields that it names, each once.
  const std::vector<std::string>& fields() const { return fields_; }

  /// `values` holds one value for each of `fields()`.
  bool Matches(std::span<const FieldValue> values) const;
  /// The value of a bare field or literal; 1 or 0 for a test.
  FieldValue Evaluate(std::span<const FieldValue> values) const;

  const geodb::Term& root() const { return *root_; }

 private:
  Condition() = default;

  std::shared_ptr<const geodb::Term> root_;
  std::vector<std::string> fields_;
};

/// A condition whose fields were looked up once, for many records of one structure. Use it from one thread at a time.
class RecordCondition {
 public:
  /// Nothing for malformed text, or when it names a field that the structure lacks.
  static std::optional<RecordCondition> Parse(std::string_view text, const CATT_STRU& structure);

  bool Matches(const CRecord& record) { return condition_.Matches(Gather(record)); }
  FieldValue Evaluate(const CRecord& record) { return condition_.Evaluate(Gather(record)); }

 private:
  explicit RecordCondition(Condition condition) : condition_(std::move(condition)) {}
  std::span<const FieldValue> Gather(const CRecord& record);

  Condition condition_;
  std::vector<int16_t> indexes_;
  std::vector<FieldValue> values_;
};

}  // namespace lumbra
