/*
 * Builds the content of an older data file from a file type, a class or a file on disk, and writes
 * it out again. Each of these ways ends in the private constructor, which gives a point file its
 * second part; later lookups count on it. FileTypeFor is the one rule for which file takes a
 * class: it picks the type of a new file, checks the parts that were read and refuses a class that
 * belongs elsewhere. Reading and writing use the same signature and the same order, type before
 * parts.
 */
#include "platform/legacy/file_content.h"

#include <algorithm>

#include "platform/geodb/store/failure.h"
#include "platform/legacy/envelope.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "LB6X";

ClassImage EmptyShapes(int16_t geometry_type) { return {SpaceKind::kSimpleFeatureClass, geometry_type}; }

// Looks for the field by name alone, so a part that already has it keeps its own, and a second
// call adds nothing.
void EnsureLayerNumbers(ClassImage& part) {
  CFIELD_HEAD head = CFIELD_HEAD::Of("mpLayer", FieldType::kLong);
  head.extension = {.type = head.type, .default_value = int64_t{0}};
  if (part.structure.FieldIndex(head.name) < 0) part.structure.AppendFld(head);
}

/// The part that a point file lacks: empty, and otherwise like the one that it has.
ClassImage CounterpartOf(const ClassImage& part) {
  // Texts get geometry type 0 because FileTypeFor does not look at the geometry of an annotation
  // class.
  const bool is_text = part.kind == SpaceKind::kAnnotationClass;
  return {.kind = is_text ? SpaceKind::kSimpleFeatureClass : SpaceKind::kAnnotationClass,
          .geometry_type = is_text ? int16_t{SimpleGeometry::kPoint} : int16_t{0},
          .structure = part.structure,
          .symbol_scale = part.symbol_scale,
          .srs = part.srs};
}

bool AreThePartsOf(LegacyFileType type, const std::vector<ClassImage>& parts) {
  const auto belongs = [&](const ClassImage& part) { return FileTypeFor(part.kind, part.geometry_type) == type; };
  // An empty list fails here, though all_of would accept it. A lone part is enough even for a
  // point file, since the constructor adds the other. Two parts can pass only for a point file,
  // the one type that two kinds lead to.
  const bool distinct = parts.size() == 1 || (parts.size() == 2 && parts[0].kind != parts[1].kind);
  return distinct && std::ranges::all_of(parts, belongs);
}

/// Nothing unless the class belongs in a file, and in one of the `wanted` type when that is given.
std::optional<ClassImage> ImageForFile(CTableCls& cls, std::optional<LegacyFileType> wanted) {
  const ClassInfo info = cls.GetInfo().value_or(ClassInfo{});
  const std::optional<LegacyFileType> type = FileTypeFor(info.kind, info.geometry_type);
  // Without a wanted type, the class's own type is compared with itself, so whatever has a file
  // type passes.
  if (type && wanted.value_or(*type) == *type) return TakeImage(cls);

  geodb::Record(geodb::Failure({geodb::Code::kInvalid, "这种文件不能保存该类：" + info.name}));
  return std::nullopt;
}

}  // namespace

std::optional<LegacyFileType> FileTypeFor(int32_t kind, int16_t geometry_type) {
  if (kind == SpaceKind::kObjectClass) return LegacyFileType::kTable;
  if (kind == SpaceKind::kAnnotationClass) return LegacyFileType::kPoint;
  if (kind != SpaceKind::kSimpleFeatureClass) return std::nullopt;

  if (geometry_type == SimpleGeometry::kPoint) return LegacyFileType::kPoint;
  if (geometry_type == SimpleGeometry::kLine) return LegacyFileType::kLine;
  if (geometry_type == SimpleGeometry::kRegion) return LegacyFileType::kRegion;
  return std::nullopt;
}

LegacyContent::LegacyContent(LegacyFileType type, std::vector<ClassImage> parts)
    : type_(type), parts_(std::move(parts)) {
  // The added part goes last, so content made from a class of texts has its texts first.
  if (type_ == LegacyFileType::kPoint && parts_.size() == 1) parts_.push_back(CounterpartOf(parts_.front()));
  if (type_ != LegacyFileType::kTable) std::ranges::for_each(parts_, EnsureLayerNumbers);
}

LegacyContent LegacyContent::Empty(LegacyFileType type) {
  if (type == LegacyFileType::kPoint) return {type, {EmptyShapes(SimpleGeometry::kPoint)}};
  if (type == LegacyFileType::kLine) return {type, {EmptyShapes(SimpleGeometry::kLine)}};
  if (type == LegacyFileType::kRegion) return {type, {EmptyShapes(SimpleGeometry::kRegion)}};
  return {type, {ClassImage{SpaceKind::kObjectClass}}};
}

std::optional<LegacyContent> LegacyContent::Of(CTableCls& cls) {
  const std::optional<ClassImage> image = ImageForFile(cls, std::nullopt);
  if (!image) return std::nullopt;
  return LegacyContent(*FileTypeFor(image->kind, image->geometry_type), {*image});
}

std::optional<LegacyContent> LegacyContent::Read(const std::filesystem::path& file) {
  LegacyFileType type{};
  std::vector<ClassImage> parts;
  // The parts are checked only once they have been read in full. A stored type code such as 5
  // fails as well, because no class maps to it.
  const auto read = [&](Reader& content) { return content(type, CountedList(parts)) && AreThePartsOf(type, parts); };
  if (!legacy::ReadEnvelope(file, kSignature, read)) return std::nullopt;
  return LegacyContent(type, std::move(parts));
}

bool LegacyContent::Write(const std::filesystem::path& file) const {
  return legacy::WriteEnvelope(file, kSignature, ToBytes(type_, CountedList(parts_)));
}

const ClassImage* LegacyContent::FindPart(int32_t kind) const {
  const auto found = std::ranges::find(parts_, kind, &ClassImage::kind);
  return found == parts_.end() ? nullptr : &*found;
}

const ClassImage& LegacyContent::FirstPart() const {
  for (const ClassImage& part : parts_) {
    if (!part.objects.empty()) return part;
  }
  // Dereferencing is sound here: the constructor has given a point file both kinds.
  return type_ == LegacyFileType::kPoint ? *FindPart(SpaceKind::kSimpleFeatureClass) : parts_.front();
}

bool LegacyContent::ReplacePart(CTableCls& cls) {
  std::optional<ClassImage> image = ImageForFile(cls, type_);
  if (!image) return false;

  // The search cannot miss. ImageForFile has matched the file type, a point file holds both of its
  // kinds, and the other types allow a single kind.
  ClassImage& part = *std::ranges::find(parts_, image->kind, &ClassImage::kind);
  part = std::move(*image);
  return true;
}

}  // namespace lumbra
