/*
 * Parses condition text into a tree of terms and tests rows of values against it in memory. A
 * field term holds only an index into the condition's list of names, so the values given to
 * `Matches` must follow the order of that list. `Holds` decides tests and `Value` yields what they
 * compare; the two call each other, since a test may itself be used as a value, 1 or 0.
 */
#include "platform/geodb/conditions/condition.h"

#include <algorithm>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/store/failure.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

using geodb::Term;
using Kind = Term::Kind;

bool IsText(const FieldValue& value) { return std::holds_alternative<std::string>(value); }

/// "%" stands for any text and "_" for one character. Only the latest "%" is ever tried again, which is enough.
bool IsLike(std::string_view text, std::string_view pattern) {
  // Where to resume after a mismatch. For "abcbd" and "a%bd" it starts as "bcbd" and "bd"; "c"
  // fails against "d", so the text moves on to "cbd" and then to "bd", which matches.
  std::optional<std::pair<std::string_view, std::string_view>> retry;
  while (!text.empty()) {
    if (pattern.starts_with('%')) {
      pattern.remove_prefix(1);
      retry = {text, pattern};
    } else if (!pattern.empty() && (pattern.front() == '_' || pattern.front() == text.front())) {
      text.remove_prefix(pattern.front() == '_' ? FirstCharacterSize(text) : 1);
      pattern.remove_prefix(1);
    } else if (retry) {
      retry->first.remove_prefix(FirstCharacterSize(retry->first));
      std::tie(text, pattern) = *retry;
    } else {
      return false;
    }
  }
  // Only "%" matches an empty rest: "ab" is like "ab%" but not like "ab_".
  return TrimLeft(pattern, "%").empty();
}

class Evaluator {
 public:
  explicit Evaluator(std::span<const FieldValue> values) : values_(values) {}

  /// Only a computed value goes through `scratch`; fields and literals are not copied.
  const FieldValue& Value(const Term& term, FieldValue& scratch) const {
    if (term.kind == Kind::kLiteral) return term.literal;
    // A field beyond the given values reads as null.
    if (term.kind == Kind::kField) return term.field < values_.size() ? values_[term.field] : scratch = {};
    if (term.IsTest()) return scratch = int64_t{Holds(term)};

    const FieldValue& inner = Value(term.operands.front(), scratch);
    return IsNull(inner) ? inner : scratch = ToUpper(TextOf(inner));
  }

  bool Holds(const Term& term) const {
    const std::vector<Term>& operands = term.operands;
    const auto holds = [this](const Term& operand) { return Holds(operand); };
    switch (term.kind) {
      case Kind::kEqual:
        return Compare(operands[0], operands[1]) == 0;
      case Kind::kLess:
        return Compare(operands[0], operands[1]) < 0;
      case Kind::kLessOrEqual:
        // Two nulls compare as equal and must not pass here. A single null is unordered and fails
        // already, so checking one side is enough.
        return Compare(operands[0], operands[1]) <= 0 && !IsNullTerm(operands[0]);
      case Kind::kLike:
        return Like(operands[0], operands[1]);
      case Kind::kIn:
        return std::any_of(operands.begin() + 1, operands.end(),
                           [&](const Term& item) { return Compare(operands[0], item) == 0; });
      case Kind::kNot:
        // No test is unknown, so "not (a < 5)" holds where a is null.
        return !Holds(operands[0]);
      case Kind::kAnd:
        return std::ranges::all_of(operands, holds);
      case Kind::kOr:
        return std::ranges::any_of(operands, holds);
      case Kind::kXor:
        // True for an odd number of true operands, so three true ones hold.
        return std::ranges::count_if(operands, holds) % 2 == 1;
      default:
        return IsNonZero(term);
    }
  }

 private:
  /// A field that holds a number reads the other side as one; a field that holds text reads a literal as text.
  std::partial_ordering Compare(const Term& left, const Term& right) const {
    FieldValue scratch[2];
    const FieldValue& a = Value(left, scratch[0]);
    const FieldValue& b = Value(right, scratch[1]);
    if (IsNull(a) != IsNull(b)) return std::partial_ordering::unordered;
    if (IsText(a) == IsText(b)) return CompareValues(a, b);
    return IsText(a) ? 0 <=> CompareMixed(b, right, a, left) : CompareMixed(a, left, b, right);
  }

  static std::partial_ordering CompareMixed(const FieldValue& number, const Term& number_term, const FieldValue& text,
                                            const Term& text_term) {
    // A text field holding "007" does not equal the literal 7, which is read as "7". Without a
    // field on either side, nothing is converted.
    if (number_term.kind != Kind::kField)
      return CompareValues(text_term.kind == Kind::kField ? TextOf(number) : number, text);
    // Integers are tried first because a double cannot hold every 64-bit one.
    if (const auto integer = ParseInteger(std::get<std::string>(text))) return CompareValues(number, *integer);

    const std::optional<double> real = NumberOf(text);
    return real ? CompareValues(number, *real) : CompareValues(number, text);
  }

  bool Like(const Term& text_term, const Term& pattern_term) const {
    FieldValue scratch[2];
    const FieldValue& text = Value(text_term, scratch[0]);
    const FieldValue& pattern = Value(pattern_term, scratch[1]);
    return !IsNull(text) && !IsNull(pattern) && IsLike(ToLower(TextOf(text)), ToLower(TextOf(pattern)));
  }

  bool IsNullTerm(const Term& term) const {
    FieldValue scratch;
    return IsNull(Value(term, scratch));
  }

  bool IsNonZero(const Term& term) const {
    FieldValue scratch;
    const FieldValue& value = Value(term, scratch);
    // A value without a number, such as null, counts as 0 and so as false.
    return (IsText(value) ? LeadingDouble(std::get<std::string>(value)) : NumberOf(value).value_or(0)) != 0;
  }

  std::span<const FieldValue> values_;
};

}  // namespace

// The term's field indexes point into `fields_`, so the tree and the list must stay together.
std::optional<Condition> Condition::Parse(std::string_view text) {
  return geodb::Guarded([&] {
    Condition condition;
    condition.root_ = std::make_shared<Term>(geodb::ParseTerm(text, condition.fields_));
    return std::optional(std::move(condition));
  });
}

bool Condition::Matches(std::span<const FieldValue> values) const { return Evaluator(values).Holds(*root_); }

}  // namespace lumbra
