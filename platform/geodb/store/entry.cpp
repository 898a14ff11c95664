/*
 * Turns the details of a class into one run of bytes and back. A single list of members in each
 * `Transfer` serves both the writing and the reading archive, so the order of that list is the
 * stored layout: moving, adding or removing a member makes existing bytes unreadable or misread.
 * `EncodeDetails` and `DecodeDetails` wrap these lists behind a signature, and `FamilyOf` works on
 * the decoded description alone.
 */
#include "platform/geodb/store/entry.h"

#include "platform/geodb/records/record_codec.h"
#include "platform/geodb/store/failure.h"
#include "platform/storage/archive.h"

namespace lumbra {
namespace {

constexpr std::string_view kDetailsSignature = "CLS1";

/// A 32-bit count, then each key and value as `transfer_pair` has them.
template <class Archive, class Key, class Value, class TransferPair>
void TransferMap(Archive& ar, std::map<Key, Value>& map, TransferPair transfer_pair) {
  // Only a writer uses this size; a reader overwrites it with the stored count.
  auto count = static_cast<uint32_t>(map.size());
  ar(count);
  if constexpr (Archive::kReading) {
    // The check of `ar` ends the loop once the bytes run out, so a damaged count cannot keep it
    // running.
    for (; count > 0 && ar.ok(); --count) {
      std::pair<Key, Value> pair;
      transfer_pair(pair.first, pair.second);
      // `insert` keeps a value already under the key, so a map has to be empty before it is read.
      map.insert(std::move(pair));
    }
  } else {
    for (auto& [key, value] : map) transfer_pair(key, value);
  }
}

}  // namespace

template <class Archive>
void Transfer(Archive& ar, TIMESTAMPstruct& moment) {
  ar(moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second, moment.fraction);
}

template <class Archive>
void Transfer(Archive& ar, NetworkMember& member) {
  ar(member.class_id, member.role);
}

template <class Archive>
void Transfer(Archive& ar, ClassInfo& info) {
  ar(info.geometry_type, info.dataset_id, info.srs_id, info.feature_value, CountedText(info.alias),
     CountedText(info.model_name), CountedText(info.extension_name), CountedText(info.owner), info.created,
     info.restructured, info.guid);
}

namespace geodb {

template <class Archive>
void Transfer(Archive& ar, Settings& settings) {
  ar(settings.scale_x, settings.scale_y, settings.symbol_library, CountedList(settings.members), settings.node_class_id,
     settings.tolerance, CountedText(settings.sub_type_field), settings.default_sub_type);

  TransferMap(ar, settings.sub_types, [&](auto& code, SubType& sub_type) {
    ar(code, CountedText(sub_type.name));
    TransferMap(ar, sub_type.defaults, [&](auto& field, auto& value) { ar(CountedText(field), StoredValue{value}); });
    TransferMap(ar, sub_type.domains, [&](auto& field, auto& domain) { ar(CountedText(field), domain); });
  });
}

std::string EncodeDetails(const Entry& entry) {
  return ToBytes(Signature{kDetailsSignature}, entry.info, entry.settings, CountedList(entry.table.structure->fields));
}

void DecodeDetails(std::string_view bytes, Entry& entry) {
  // Read into a new structure because the table's is shared and const: whoever holds the old one
  // keeps it unchanged, and damaged bytes never replace it.
  auto structure = std::make_shared<CATT_STRU>();
  if (!Reader(bytes)(Signature{kDetailsSignature}, entry.info, entry.settings, CountedList(structure->fields))) {
    Fail(Code::kDamaged, "类的描述已损坏：" + entry.info.name);
  }
  entry.table.structure = std::move(structure);
}

// The two kinds number their geometry differently, so each family is compared in the numbering of
// the class's own kind.
std::optional<GeomFamily> FamilyOf(const ClassInfo& info) {
  for (const GeomFamily family : {GeomFamily::kPoint, GeomFamily::kLine, GeomFamily::kRegion}) {
    if (info.kind == SpaceKind::kFeatureClass && info.geometry_type == FeatureGeometryOf(family)) return family;
    if (info.kind == SpaceKind::kSimpleFeatureClass && info.geometry_type == static_cast<int>(family)) return family;
  }
  return std::nullopt;
}

}  // namespace geodb
}  // namespace lumbra
