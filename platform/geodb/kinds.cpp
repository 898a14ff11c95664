/*
 * Translates between kind codes and their URL words by scanning one table in both directions. The
 * two lookups stay inverse to each other as long as no code or word is listed twice.
 */
#include "platform/geodb/kinds.h"

#include <utility>

#include "platform/object/text.h"

namespace lumbra {
namespace {

// The words are literals, so the views handed out never dangle.
constexpr std::pair<int32_t, std::string_view> kTypeWords[] = {
    {SpaceKind::kFeatureDataset, "ds"},        {SpaceKind::kFeatureClass, "fcls"},
    {SpaceKind::kObjectClass, "ocls"},         {SpaceKind::kAnnotationClass, "acls"},
    {SpaceKind::kRelationClass, "rcls"},       {SpaceKind::kDynamicClass, "dcls"},
    {SpaceKind::kDressClass, "drs"},           {SpaceKind::kNetwork, "ncls"},
    {SpaceKind::kRasterCatalog, "rascat"},     {SpaceKind::kRasterDataset, "rds"},
    {SpaceKind::kSimpleFeatureClass, "sfcls"}, {SpaceKind::kMapSet, "mapset"},
    {SpaceKind::kCadClass, "cadcls"},
};

}  // namespace

std::string_view TypeWordOf(int32_t kind) {
  for (const auto& [code, word] : kTypeWords) {
    if (code == kind) return word;
  }
  // Kinds without a row, such as kFeatureSet, end here.
  return {};
}

int32_t KindOfTypeWord(std::string_view word) {
  for (const auto& [code, known] : kTypeWords) {
    if (EqualsNoCase(word, known)) return code;
  }
  return 0;
}

}  // namespace lumbra
