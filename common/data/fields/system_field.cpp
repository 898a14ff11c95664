/*
 * Adds a field to a structure, with its sizes, flags, alias and default, or answers the index of
 * the one already there.
 */
#include "common/data/fields/system_field.h"

#include <algorithm>

#include "common/data/fields/field_extension.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr size_t kLongestName = 19;
constexpr size_t kLongestAlias = 127;

void Resize(CFIELD_HEAD& head, int16_t length, int8_t decimals) {
  if (length > 0 && head.type == FieldType::kBinary) {
    head.length = length;
  } else if (length > 0) {
    head.width = length;
    // A length of 20 gives a text field width 20 and stored length 21. The cap keeps 32767 from
    // overflowing.
    if (head.type == FieldType::kText) head.length = static_cast<int16_t>(std::min(length + 1, INT16_MAX));
  }

  if (decimals > 0 && head.type >= FieldType::kFloat && head.type <= FieldType::kNumber) head.decimals = decimals;
}

}  // namespace

int16_t CSAddSystemField(CATT_STRU* structure, std::string_view name, FieldType type, std::string_view alias,
                         int16_t length, int8_t decimals, uint16_t flags, bool no_default) {
  const std::string cut_name = CutToGbkSize(name, kLongestName);
  if (!structure || cut_name.empty()) return -1;
  // The structure may know the field by its full or its cut name. A field found is answered as it
  // is, even if its type differs from the one asked for.
  for (const std::string_view known : {name, std::string_view(cut_name)}) {
    if (const int16_t index = structure->FieldIndex(known); index >= 0) return index;
  }
  if (type < FieldType::kText || type > FieldType::kAddress) return -1;

  CFIELD_HEAD head = CFIELD_HEAD::Of(cut_name, type);
  Resize(head, length, decimals);
  head.flags = flags;
  head.extension = {.alias = CutToGbkSize(alias, kLongestAlias), .type = type, .nullable = no_default};
  if (!structure->AppendFld(std::move(head))) return -1;

  const Variant zero = type == FieldType::kText ? Variant::Text({}) : Variant::R8(0);
  // Must follow the append, because the setter looks the field up by name. It refuses kNumber and
  // binary fields, which thus get no default.
  if (!no_default) CSSetFieldExtValueByName(structure, cut_name, ExtValue::kDefault, zero);
  return structure->FieldIndex(cut_name);
}

}  // namespace lumbra
