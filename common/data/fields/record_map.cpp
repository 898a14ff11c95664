/*
 * Copies record values from one structure to another by a plan worked out once in the constructor.
 * The plan is a default for each destination field and two lists of index pairs, one for values
 * assigned as they are and one for values that need converting. Copy starts from the defaults and
 * lets the pairs overwrite them.
 */
#include "common/data/fields/record_map.h"

#include "common/utility/strings.h"

namespace lumbra {

std::optional<FieldValue> ConvertForField(const CFIELD_HEAD& from, const CFIELD_HEAD& to, const FieldValue& value) {
  const bool needs_no_text = IsNull(value) || from.type == to.type;
  return needs_no_text ? to.Convert(value) : to.Convert(from.Format(value));
}

CQelRecordMap::CQelRecordMap(const CATT_STRU& source, const CATT_STRU& destination, std::string_view field_map,
                             uint16_t skip_mask)
    : source_(source), destination_(destination) {
  for (const CFIELD_HEAD& head : destination.fields) {
    defaults_.push_back(head.extension ? head.Convert(head.extension->default_value).value_or(FieldValue())
                                       : FieldValue());
  }

  std::map<std::string, std::string> names;
  const bool is_mapped = CTSplitMapString(field_map, &names, "|", ":");
  for (size_t i = 0; i < source.fields.size(); ++i) {
    const CFIELD_HEAD& from = source.fields[i];
    // All bits of the mask must be set: a mask of 6 skips flags of 7 but not of 2.
    if (skip_mask != 0 && (from.flags & skip_mask) == skip_mask) continue;

    const int16_t index = destination.FieldIndex(is_mapped ? names[from.name] : from.name);
    const CFIELD_HEAD* to = destination.Field(index);
    if (!to) continue;

    // Fields of one type but different lengths count as unlike, so that their values pass through
    // the destination's Convert.
    const bool alike = from.type == to->type && from.length == to->length;
    (alike ? direct_ : converted_).push_back({i, static_cast<size_t>(index)});
  }
}

// The defaults are written before the source is read, so the two must be different buffers.
bool CQelRecordMap::Copy(const RecordBuffer& source, RecordBuffer* destination) const {
  *destination = defaults_;
  // A record too short for its structure leaves just the defaults.
  if (source.size() < source_.fields.size()) return true;

  for (const Pair& pair : direct_) (*destination)[pair.destination] = source[pair.source];

  for (const Pair& pair : converted_) {
    std::optional<FieldValue> converted =
        ConvertForField(source_.fields[pair.source], destination_.fields[pair.destination], source[pair.source]);
    if (converted) (*destination)[pair.destination] = std::move(*converted);
  }
  return true;
}

CRecord* CQelRecordMap::Copy(const CRecord& source, CRecord* destination) const {
  Copy(*source.GetAttPtr(), destination->GetAttPtr());
  return destination;
}

}  // namespace lumbra
