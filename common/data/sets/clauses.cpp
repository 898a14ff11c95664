#include "common/data/sets/clauses.h"

#include <fmt/format.h>

#include <limits>

#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr double kEqualTolerance = 10 * std::numeric_limits<double>::epsilon();

void Append(std::string& clause, std::string_view joint, std::string_view comparison) {
  if (!clause.empty()) clause += joint;
  clause += comparison;
}

std::string UpperEqual(std::string_view field, std::string_view value) {
  return fmt::format("Upper({}) = {}", field, ClauseLiteral(ToUpper(value)));
}

std::string Like(std::string_view field, std::string_view value) {
  return fmt::format("{} like {}", field, ClauseLiteral(fmt::format("%{}%", value)));
}

}  // namespace

std::string ClauseLiteral(std::string_view value) { return "'" + ReplaceAll(value, "'", "''") + "'"; }

void CSAppendClause(std::string& clause, std::string_view other) {
  if (!other.empty()) Append(clause, " AND ", other);
}

bool CSAppendEqualClause(std::string& clause, std::string_view field, int32_t value) {
  CSAppendClause(clause, fmt::format("{} = {}", field, value));
  return true;
}

bool CSAppendCompareClause(std::string& clause, std::string_view field, std::string_view comparison, double value) {
  CSAppendClause(clause, fmt::format("{}{}{:f}", field, comparison, value));
  return true;
}

bool CSAppendDoubleEqualClause(std::string& clause, std::string_view field, double value) {
  CSAppendCompareClause(clause, field, ">=", value - kEqualTolerance);
  CSAppendCompareClause(clause, field, "<=", value + kEqualTolerance);
  return true;
}

bool CSAppendUpperEqualClause(std::string& clause, std::string_view field, std::string_view value) {
  CSAppendClause(clause, UpperEqual(field, value));
  return true;
}

bool CSAppendUpperEqualOrClause(std::string& clause, std::string_view field, std::string_view value) {
  Append(clause, " OR ", UpperEqual(field, value));
  return true;
}

bool CSAppendLikeClause(std::string& clause, std::string_view field, std::string_view value) {
  CSAppendClause(clause, Like(field, value));
  return true;
}

bool CSAppendLikeOrClause(std::string& clause, std::string_view field, std::string_view value) {
  Append(clause, " OR ", Like(field, value));
  return true;
}

}  // namespace lumbra
