#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/geodb/tools/class_image.h"

// The older (6.x) data files; see "docs/formats/older-files.md". A failure leaves its reason in `LastGeodbError`.

namespace lumbra {

/// The codes are stored.
enum class LegacyFileType : int16_t { kLine = 0, kPoint = 1, kRegion = 2, kTable = 7 };

/// What `CParseURL2XCls::GetDataType` answers for a file.
struct LegacyDataType {
  enum : int8_t { kPointFile = 101, kLineFile = 102, kRegionFile = 103 };
};

/// The type of file that holds a class like this; nothing for mixed geometry and for other kinds.
std::optional<LegacyFileType> FileTypeFor(int32_t kind, int16_t geometry_type);

/// All that one file holds. A point file has two parts, its points and its texts, in either order; any other file has
/// one. Every element but a table's has a layer number, in the field "mpLayer".
class LegacyContent {
 public:
  static LegacyContent Empty(LegacyFileType type);
  /// A file of just this class. Nothing when no file holds such a class.
  static std::optional<LegacyContent> Of(CTableCls& cls);
  static std::optional<LegacyContent> Read(const std::filesystem::path& file);

  /// Replaces the file whole, or not at all.
  bool Write(const std::filesystem::path& file) const;

  LegacyFileType type() const { return type_; }
  const std::vector<ClassImage>& parts() const { return parts_; }
  /// Null when the file has no part of this `SpaceKind`.
  const ClassImage* FindPart(int32_t kind) const;
  /// The part of the first element; without elements, the points.
  const ClassImage& FirstPart() const;

  /// The class takes the place of the part of its kind. False when it belongs in another type of file.
  bool ReplacePart(CTableCls& cls);

 private:
  LegacyContent(LegacyFileType type, std::vector<ClassImage> parts);

  LegacyFileType type_;
  std::vector<ClassImage> parts_;
};

}  // namespace lumbra
