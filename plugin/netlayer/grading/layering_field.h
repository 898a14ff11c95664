#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geodb/records/structure.h"

namespace lumbra {

class CSFeatureCls;
struct IGroupLayer;

/// A field by which pipes can be graded.
struct tagLayeringField {
  std::string name;
  FieldType type = FieldType::kText;
};

constexpr bool IsWholeNumberField(FieldType type) {
  return type == FieldType::kByte || (type >= FieldType::kShort && type <= FieldType::kInt64);
}

/// Such a field can be graded by segments.
constexpr bool IsNumberField(FieldType type) {
  return IsWholeNumberField(type) || (type >= FieldType::kFloat && type <= FieldType::kNumber);
}

/// Such a field can have one grade for each value.
constexpr bool IsDiscreteField(FieldType type) {
  return IsWholeNumberField(type) || type == FieldType::kText || type == FieldType::kBool;
}

/// Whether a name of the table is the whole name, whatever the letters' case.
bool IsNameInTable(std::string_view name, std::span<const std::string_view> table);

/// Whether the whole name is one of the usual ones for a pipe's diameter.
bool IsDiameterField(std::string_view name);

/// The open classes of a network layer's line sub-layers.
std::vector<CSFeatureCls*> LineClassesOf(IGroupLayer& network);

/// The fields of all these classes, each name once. Those that suggest a diameter, a pressure or a level come first.
std::vector<tagLayeringField> LayeringFieldsOf(std::span<CSFeatureCls* const> classes);

/// The order in which names and text values are listed.
bool ListsBefore(std::string_view a, std::string_view b);

}  // namespace lumbra
