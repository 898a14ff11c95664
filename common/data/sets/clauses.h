#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builders of attribute clauses. Each adds one comparison, after " AND " (or " OR ") unless the clause is empty, and
// answers true but `CSAppendClause`, which answers nothing. Values are quoted, so that no text can end its literal; "%"
// and "_" in the value of a like stay wildcards.

namespace lumbra {

/// The value between single quotes, each of its own doubled, so that no text can end the literal.
std::string ClauseLiteral(std::string_view value);

void CSAppendClause(std::string& clause, std::string_view other);

bool CSAppendEqualClause(std::string& clause, std::string_view field, int32_t value);
/// The value is written with six decimals.
bool CSAppendCompareClause(std::string& clause, std::string_view field, std::string_view comparison, double value);
bool CSAppendDoubleEqualClause(std::string& clause, std::string_view field, double value);

// Equal without regard to case.
bool CSAppendUpperEqualClause(std::string& clause, std::string_view field, std::string_view value);
bool CSAppendUpperEqualOrClause(std::string& clause, std::string_view field, std::string_view value);

// The field contains the value.
bool CSAppendLikeClause(std::string& clause, std::string_view field, std::string_view value);
bool CSAppendLikeOrClause(std::string& clause, std::string_view field, std::string_view value);

}  // namespace lumbra
