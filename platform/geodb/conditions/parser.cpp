/*
 * Turns the text of a condition into a tree of terms by recursive descent. Each level of
 * precedence has a method that calls the next tighter one: or, xor, and, not, comparison, operand;
 * a parenthesis starts again at the top. They all take from the front of `rest_`, which has no
 * leading blanks between steps, and any error ends the parse through `Fail`. Field names are only
 * collected here; `RequireField` checks them against a structure.
 */
#include <algorithm>
#include <cmath>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/store/failure.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

using Kind = Term::Kind;

// Bounds the recursion. Only parentheses nest, those of "upper(...)" included; chains and repeated
// NOTs are loops.
constexpr int kDeepestNesting = 32;
// A field with one of these names must be written in double quotes.
constexpr std::string_view kKeywords[] = {"and", "or", "xor", "not", "in", "is", "like", "null"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c) {
  // The bytes of a multi-byte character are negative in a signed char, so names in Chinese, for
  // example, need no quotes.
  return c < 0 || c == '_' || IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <class... Operands>
Term Make(Kind kind, Operands... operands) {
  Term term{kind};
  (term.operands.push_back(std::move(operands)), ...);
  return term;
}

Term Literal(FieldValue value) { return {.literal = std::move(value)}; }

Term NegatedIf(bool negate, Term term) { return negate ? Make(Kind::kNot, std::move(term)) : term; }

/// Recursive descent, straight on the text.
class Parser {
 public:
  Parser(std::string_view text, std::vector<std::string>& fields) : rest_(TrimLeft(text)), fields_(fields) {}

  Term ParseAll() {
    if (rest_.empty()) return Literal(int64_t{1});

    Term term = ParseOr();
    // Text left over, such as a stray ")" or the second sign in "a < b < c", is an error.
    if (!rest_.empty()) Malformed();
    return term;
  }

 private:
  Term ParseOr() { return ParseChain(Kind::kOr, "or", &Parser::ParseXor); }
  Term ParseXor() { return ParseChain(Kind::kXor, "xor", &Parser::ParseAnd); }

  // Collects operands side by side: "a or b or c" becomes one term with three operands, not a
  // nested pair. A single operand is returned without a chain around it.
  Term ParseChain(Kind kind, std::string_view keyword, Term (Parser::*parse_operand)()) {
    Term chain{kind};
    do {
      chain.operands.push_back((this->*parse_operand)());
    } while (TakeWord(keyword));
    return Unwrapped(std::move(chain));
  }

  /// "A NOT B" is "A AND NOT B", so its NOT is left for the next operand.
  Term ParseAnd() {
    Term chain{Kind::kAnd};
    do {
      chain.operands.push_back(ParseNot());
    } while (TakeWord("and") || EqualsNoCase(NextWord(), "not"));
    return Unwrapped(std::move(chain));
  }

  Term ParseNot() {
    bool negate = false;
    while (TakeWord("not")) negate = !negate;
    return NegatedIf(negate, ParseComparison());
  }

  Term ParseComparison() {
    Term left = ParseOperand();
    // Longer signs are tried before their own beginnings: "<" ahead of "<=" would leave "=" to be
    // read as an operand.
    if (Take("==") || Take("=")) return Make(Kind::kEqual, std::move(left), ParseOperand());
    if (Take("!=") || Take("<>")) return Make(Kind::kNot, Make(Kind::kEqual, std::move(left), ParseOperand()));
    if (Take("<=")) return Make(Kind::kLessOrEqual, std::move(left), ParseOperand());
    // The sides are swapped, so "a >= 3" becomes "3 <= a" and no separate kinds are needed for
    // greater.
    if (Take(">=")) return Make(Kind::kLessOrEqual, ParseOperand(), std::move(left));
    if (Take("<")) return Make(Kind::kLess, std::move(left), ParseOperand());
    if (Take(">")) return Make(Kind::kLess, ParseOperand(), std::move(left));
    if (TakeWord("is")) return ParseIsNull(std::move(left));

    const std::string_view before = rest_;
    const bool negate = TakeWord("not");
    if (TakeWord("like")) return NegatedIf(negate, Make(Kind::kLike, std::move(left), ParseOperand()));
    if (TakeWord("in")) return NegatedIf(negate, ParseList(std::move(left)));
    // The NOT was not part of this comparison. In "a not b = 1" it is put back for `ParseAnd`,
    // which starts the next operand with it.
    rest_ = before;
    return left;
  }

  Term ParseIsNull(Term left) {
    const bool negate = TakeWord("not");
    if (!TakeWord("null")) Malformed();
    // Works because `kEqual` treats null as equal to null.
    return NegatedIf(negate, Make(Kind::kEqual, std::move(left), Literal({})));
  }

  Term ParseList(Term left) {
    Term list = Make(Kind::kIn, std::move(left));
    Expect("(");
    // At least one item is needed, so "in ()" is malformed, as is a field name in the list.
    do {
      std::optional<FieldValue> item = TakeLiteral();
      if (!item) Malformed();
      list.operands.push_back(Literal(std::move(*item)));
    } while (Take(","));
    Expect(")");
    return list;
  }

  Term ParseOperand() {
    if (rest_.starts_with('(')) return ParseParenthesized();
    // Literals come before names, so null is taken as a value before the keyword check would
    // refuse it.
    if (std::optional<FieldValue> value = TakeLiteral()) return Literal(std::move(*value));
    if (rest_.starts_with('"')) return Field(TakeQuoted());

    const std::string_view name = NextWord();
    if (name.empty() || std::ranges::count(kKeywords, ToLower(name)) > 0) Malformed();
    Skip(name.size());
    // "upper" is a function only before a parenthesis; elsewhere it is an ordinary field name.
    return EqualsNoCase(name, "upper") && rest_.starts_with('(') ? Make(Kind::kUpper, ParseParenthesized())
                                                                 : Field(name);
  }

  Term ParseParenthesized() {
    if (++depth_ > kDeepestNesting) Fail(Code::kInvalid, "条件的嵌套层数过多");
    Expect("(");
    Term inner = ParseOr();
    Expect(")");
    --depth_;
    return inner;
  }

  Term Field(std::string_view name) {
    const auto found =
        std::ranges::find_if(fields_, [&](const std::string& known) { return EqualsNoCase(known, name); });
    // Taken before the insertion, which may invalidate `found`. For a new name it equals the old
    // size, the place the name then gets: "A = 1 or a = 2 or b = 3" uses the indexes 0, 0 and 1.
    const auto index = static_cast<size_t>(found - fields_.begin());
    if (found == fields_.end()) fields_.emplace_back(name);
    return {.kind = Kind::kField, .field = index};
  }

  std::optional<FieldValue> TakeLiteral() {
    if (rest_.starts_with('\'')) return TakeQuoted();
    if (TakeWord("null")) return FieldValue();
    return TakeNumber();
  }

  /// Nothing for a name that merely starts with digits.
  std::optional<FieldValue> TakeNumber() {
    size_t size = 0;
    for (; size < rest_.size(); ++size) {
      const char c = rest_[size];
      // Lets "-5" and "1e-5" through as one number, while "3-1" stops after the 3.
      const bool may_be_sign = size == 0 || rest_[size - 1] == 'e' || rest_[size - 1] == 'E';
      if (!IsNameCharacter(c) && c != '.' && !(may_be_sign && (c == '+' || c == '-'))) break;
    }
    const std::string_view text = rest_.substr(0, size);
    const std::optional<double> real = ParseDouble(text);
    if (!real) return std::nullopt;

    Skip(size);
    if (const std::optional<int64_t> integer = ParseInteger(text)) return *integer;
    // "1e3" becomes the integer 1000, and 0.5 stays real. From 2^53 on, a double no longer tells
    // all integers apart, so such values are left as they are.
    const bool whole = *real == std::trunc(*real) && std::abs(*real) < 0x1p53;
    return whole ? FieldValue(static_cast<int64_t>(*real)) : FieldValue(*real);
  }

  /// A doubled quote stands for itself.
  std::string TakeQuoted() {
    const char quote = rest_.front();
    std::string text;
    for (;;) {
      // Starts at 1 to pass the opening quote, or the second one of a pair: 'it''s' is read as
      // "it", a quote and "s".
      const size_t end = rest_.find(quote, 1);
      if (end == rest_.npos) Malformed();
      text += rest_.substr(1, end - 1);
      rest_.remove_prefix(end + 1);
      if (!rest_.starts_with(quote)) break;
      text += quote;
    }
    // Takes nothing more, but drops the blanks after the closing quote.
    Skip(0);
    return text;
  }

  std::string_view NextWord() const { return {rest_.begin(), std::ranges::find_if_not(rest_, IsNameCharacter)}; }

  // Compares the whole word, so "order" is not taken for "or".
  bool TakeWord(std::string_view word) { return EqualsNoCase(NextWord(), word) && Skip(word.size()); }
  bool Take(std::string_view sign) { return rest_.starts_with(sign) && Skip(sign.size()); }

  void Expect(std::string_view sign) {
    if (!Take(sign)) Malformed();
  }

  bool Skip(size_t size) {
    rest_ = TrimLeft(rest_.substr(size));
    return true;
  }

  [[noreturn]] void Malformed() const {
    Fail(Code::kInvalid, rest_.empty() ? "条件不完整" : "条件有语法错误：" + std::string(rest_));
  }

  static Term Unwrapped(Term chain) {
    return chain.operands.size() == 1 ? std::move(chain.operands.front()) : std::move(chain);
  }

  std::string_view rest_;
  std::vector<std::string>& fields_;
  int depth_ = 0;
};

}  // namespace

// New names go after those already in `fields`, and the indexes count from the start of that list.
// The term keeps no view of the text.
Term ParseTerm(std::string_view text, std::vector<std::string>& fields) { return Parser(text, fields).ParseAll(); }

int16_t RequireField(const CATT_STRU& structure, std::string_view name) {
  const int16_t index = structure.FieldIndex(name);
  if (index < 0) Fail(Code::kNotFound, "字段不存在：" + std::string(name));
  return index;
}

}  // namespace lumbra::geodb
