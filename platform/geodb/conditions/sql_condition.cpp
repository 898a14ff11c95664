#include <fmt/format.h>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/store/sqlite.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

using Kind = Term::Kind;

/// A test compiles to 1, 0 or NULL, and NULL counts as 0. That lets plain comparisons use an index; only where a
/// result is negated or used as a value is it first made definite. Parameters are numbered, so order does not matter.
class Compiler {
 public:
  Compiler(std::vector<const CFIELD_HEAD*> fields, std::vector<FieldValue>& values)
      : fields_(std::move(fields)), values_(values) {}

  std::string Test(const Term& term) {
    switch (term.kind) {
      case Kind::kEqual:
        return Binary(term, "IS");
      case Kind::kLess:
        return Binary(term, "<");
      case Kind::kLessOrEqual:
        return Binary(term, "<=");
      case Kind::kLike:
        return Binary(term, "LIKE");
      case Kind::kIn:
        return List(term);
      case Kind::kNot:
        return fmt::format("({} IS NOT 1)", Test(term.operands.front()));
      case Kind::kAnd:
      case Kind::kOr:
      case Kind::kXor:
        return Chain(term.kind, term.operands);
      default:
        return fmt::format("({} IS TRUE)", Value(term));
    }
  }

 private:
  std::string Value(const Term& term) {
    if (term.IsTest()) return fmt::format("({} IS 1)", Test(term));
    if (term.kind == Kind::kUpper) return fmt::format("upper({})", Value(term.operands.front()));
    if (term.kind == Kind::kField) return Column(*fields_[term.field]);

    values_.push_back(term.literal);
    return fmt::format("?{}", values_.size());
  }

  static std::string Column(const CFIELD_HEAD& head) {
    const std::string column = "t." + Quoted(head.name);
    return head.type == FieldType::kFloat ? fmt::format("CAST(lumbra_single({}) AS REAL)", column) : column;
  }

  std::string Binary(const Term& term, std::string_view sign) {
    return fmt::format("({} {} {})", Value(term.operands[0]), sign, Value(term.operands[1]));
  }

  std::string List(const Term& term) {
    std::vector<std::string> items;
    bool has_null = false;
    for (const Term& item : std::span(term.operands).subspan(1)) {
      has_null |= IsNull(item.literal);
      items.push_back(Value(item));
    }

    // A test is never null, and naming it twice would double the text at every level of nesting.
    const Term* innermost = &term.operands.front();
    while (innermost->kind == Kind::kUpper) innermost = &innermost->operands.front();

    const std::string operand = Value(term.operands.front());
    const std::string or_null = has_null && !innermost->IsTest() ? fmt::format(" OR {} IS NULL", operand) : "";
    return fmt::format("({} IN ({}){})", operand, Join(items, ", "), or_null);
  }

  /// In halves, since SQLite limits the depth of an expression.
  std::string Chain(Kind kind, std::span<const Term> operands) {
    if (operands.size() == 1) return Test(operands.front());

    const std::string first = Chain(kind, operands.first(operands.size() / 2));
    const std::string second = Chain(kind, operands.subspan(operands.size() / 2));
    if (kind == Kind::kXor) return fmt::format("(({} IS 1) != ({} IS 1))", first, second);
    return fmt::format("({} {} {})", first, kind == Kind::kAnd ? "AND" : "OR", second);
  }

  std::vector<const CFIELD_HEAD*> fields_;
  std::vector<FieldValue>& values_;
};

}  // namespace

void SqlCondition::Require(std::string_view clause, const CATT_STRU& structure) {
  if (Trim(clause).empty()) return;

  std::vector<std::string> names;
  const Term root = ParseTerm(clause, names);
  std::vector<const CFIELD_HEAD*> fields;
  for (const std::string& name : names) fields.push_back(structure.Field(RequireField(structure, name)));
  expression += " AND " + Compiler(std::move(fields), values).Test(root);
}

}  // namespace lumbra::geodb
