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

 private:
  Condition() = default;

  std::shared_ptr<const geodb::Term> root_;
  std::vector<std::string> fields_;
};

}  // namespace lumbra
