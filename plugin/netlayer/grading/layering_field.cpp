/*
 * Collects the fields by which a network's pipes can be graded. LineClassesOf finds the classes of
 * the line sub-layers; LayeringFieldsOf merges their structures into one list, sorts it by name
 * and then pulls the preferred names to the front. The sort has to come first, since it would undo
 * that preference.
 */
#include "plugin/netlayer/grading/layering_field.h"

#include <algorithm>

#include "platform/geodb/classes/feature_classes.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "plugin/netlayer/net_layer_interfaces.h"

namespace lumbra {
namespace {

constexpr size_t kLongestFieldName = 19;

/// The best first. The diameter's names lead.
constexpr std::string_view kPreferredNames[] = {"管径",     "口径",     "直径",  "内径",   "Caliber", "Diameter",
                                                "压力级别", "压力等级", "压力",  "级别",   "等级",    "Level",
                                                "图层",     "层类",     "Layer", "mpLayer"};
// The first six names of the table must stay the diameter ones. IsDiameterField wants one of them
// as the whole name, while the ordering of the list also accepts a field that merely contains it.
constexpr auto kDiameterNames = std::span(kPreferredNames).first<6>();

bool IsOffered(const CFIELD_HEAD& head) {
  return !(head.flags & CFIELD_HEAD::kHidden) && (IsNumberField(head.type) || IsDiscreteField(head.type));
}

void MovePreferredToFront(std::vector<tagLayeringField>& fields) {
  // Runs from the least preferred name to the best, because each match goes to the very front and
  // the last one moved wins: Layer, 管径, 压力 ends as 管径, 压力, Layer.
  for (auto name = std::rbegin(kPreferredNames); name != std::rend(kPreferredNames); ++name) {
    for (auto field = fields.begin(); field != fields.end(); ++field) {
      if (Contains(field->name, *name)) std::rotate(fields.begin(), field, field + 1);
    }
  }
}

}  // namespace

bool IsNameInTable(std::string_view name, std::span<const std::string_view> table) {
  return std::ranges::any_of(table, [&](std::string_view listed) { return EqualsNoCase(listed, name); });
}

bool IsDiameterField(std::string_view name) { return IsNameInTable(name, kDiameterNames); }

std::vector<CSFeatureCls*> LineClassesOf(IGroupLayer& network) {
  std::vector<CSFeatureCls*> classes;
  for (const Ref<IMapLayer>& layer : ChildLayersOf(network)) {
    if (IsLineSubLayer(*layer)) classes.push_back(ClassOfSubLayer(*layer));
  }
  return classes;
}

std::vector<tagLayeringField> LayeringFieldsOf(std::span<CSFeatureCls* const> classes) {
  std::vector<tagLayeringField> fields;
  for (CSFeatureCls* const cls : classes) {
    CATT_STRU structure;
    if (!cls->att_GetStru(&structure)) continue;
    for (const CFIELD_HEAD& head : structure.fields) {
      const std::string name = CutToGbkSize(head.name, kLongestFieldName);
      // Compared after the cut, so long names that become equal by it count as one. The first
      // class to offer a name decides its type.
      const bool known = std::ranges::any_of(fields, [&](const auto& field) { return EqualsNoCase(field.name, name); });
      if (IsOffered(head) && !known) fields.push_back({name, head.type});
    }
  }

  std::ranges::sort(fields, ListsBefore, &tagLayeringField::name);
  MovePreferredToFront(fields);
  return fields;
}

// Case goes first, since the second byte of a GBK character may look like a letter.
bool ListsBefore(std::string_view a, std::string_view b) { return ToGbk(ToLower(a)) < ToGbk(ToLower(b)); }

}  // namespace lumbra
