#pragma once

#include <cstdint>
#include <string>

namespace lumbra {

class CQelQueryCondition;

/// Steers a class copy. By default a class that has the destination's name is emptied, restructured and filled.
struct tagQelDataCopyOption {
  enum Flag : uint32_t {
    kAppend = 0x1,          ///< An existing class keeps its objects.
    kKeepStructure = 0x2,   ///< An existing class keeps its fields,
    kMergeStructure = 0x4,  ///< or gains those that it lacks.
    kNoGlobalInfo = 0x8,    ///< Symbol scale, symbol library and sub-types are not copied.
    kNoObjects = 0x10,
    kNoAttributes = 0x20,
    kFailIfExists = 0x40,
    kRenameIfExists = 0x80,
    kClip = 0x100,  ///< Objects are cut at the boundary of the condition's area.
    kOverlayInside = 0x400,
    kOverlayOutside = 0x800,  ///< Wins over the one before.
  };

  bool Has(Flag flag) const { return flags & flag; }
  bool MapsFields() const { return !field_map.empty() || !destination_field.empty(); }

  uint32_t flags = 0;
  const CQelQueryCondition* condition = nullptr;  ///< The objects to copy; null for all.
  std::string field_map;                          ///< As `CQelRecordMap` reads it.
  std::string destination_field;                  ///< Only makes the copy go object by object.
  std::string* destination_url = nullptr;         ///< Receives the new class's URL, with its connection's login.
};

}  // namespace lumbra
