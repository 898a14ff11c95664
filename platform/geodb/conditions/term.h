#pragma once

#include <vector>

#include "platform/geodb/conditions/condition.h"

namespace lumbra::geodb {

/// A node of a parsed condition. Every test is true or false, never unknown.
struct Term {
  enum class Kind {
    kLiteral,
    kField,
    kUpper,
    kEqual,  ///< Null equals null.
    kLess,   ///< False when a side is null, like the next two.
    kLessOrEqual,
    kLike,
    kIn,  ///< The first operand equals one of the others, which are literals.
    kNot,
    kAnd,  ///< Of any number of operands, like the next two.
    kOr,
    kXor,
  };

  bool IsTest() const { return kind > Kind::kUpper; }

  Kind kind = Kind::kLiteral;
  std::vector<Term> operands;
  FieldValue literal;
  size_t field = 0;  ///< In the condition's list of fields.
};

/// Fails for malformed text. Adds each field that the text names to `fields`.
Term ParseTerm(std::string_view text, std::vector<std::string>& fields);

/// Fails for a name that the structure lacks.
int16_t RequireField(const CATT_STRU& structure, std::string_view name);

/// A condition as an SQL expression over the table "t". No text of the condition is in it: names come from the
/// structure, and values are to be bound in order.
struct SqlCondition {
  /// Adds a clause that must hold as well. Fails for malformed text or an unknown field.
  void Require(std::string_view clause, const CATT_STRU& structure);
  bool IsTrivial() const { return expression == "1"; }

  std::string expression = "1";
  std::vector<FieldValue> values;
};

}  // namespace lumbra::geodb
