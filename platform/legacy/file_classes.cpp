// Opens "file:///" URLs for the geodatabase's URL parser.

#include "platform/geodb/classes/feature_classes.h"
#include "platform/geodb/servers/file_url.h"
#include "platform/geodb/servers/url.h"
#include "platform/legacy/open_file.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

struct FileKind {
  LegacyFileType type;
  std::string_view extension;
  int16_t data_type;
};

constexpr FileKind kFileKinds[] = {
    {LegacyFileType::kPoint, ".wt", LegacyDataType::kPointFile},
    {LegacyFileType::kLine, ".wl", LegacyDataType::kLineFile},
    {LegacyFileType::kRegion, ".wp", LegacyDataType::kRegionFile},
};

/// What a class of any kind holds of its file.
struct FileLink {
  std::shared_ptr<OpenLegacyFile> file;
};

// Adds a shared hold on the opened file to a class of either kind, so the file lives at least as
// long as the class. `FileLink` is a separate base so that the file can be found without knowing
// `Class`.
template <class Class>
class FileClass final : public Class, public FileLink {
 public:
  explicit FileClass(std::shared_ptr<OpenLegacyFile> opened) : FileLink{std::move(opened)} {}

  int16_t GetClassTag() const override { return file->handle(); }
  bool CommitFile() override { return file->Commit(); }
};

const FileKind* KindByExtension(const std::filesystem::path& file) {
  for (const FileKind& kind : kFileKinds) {
    if (EqualsNoCase(file.extension().string(), kind.extension)) return &kind;
  }
  return nullptr;
}

/// The content decides. A file that cannot be read, perhaps because it is yet to be created, goes by its name.
int16_t DataTypeOf(std::string_view url) {
  // A URL that names no file gives an empty path, which matches no kind and ends in 0.
  const std::filesystem::path file = FileOfUrl(url).value_or("");
  const std::optional<LegacyContent> content = LegacyContent::Read(file);
  for (const FileKind& kind : kFileKinds) {
    // `KindByExtension` returns an address within this same table, so comparing pointers is
    // enough.
    if (content ? content->type() == kind.type : KindByExtension(file) == &kind) return kind.data_type;
  }
  return 0;
}

bool CreateIfMissing(const std::filesystem::path& file) {
  if (std::error_code error; std::filesystem::exists(file, error)) return true;

  // A new file has no content to go by, so its extension alone decides; an unknown one creates
  // nothing.
  const FileKind* const kind = KindByExtension(file);
  return kind && LegacyContent::Empty(kind->type).Write(file);
}

std::unique_ptr<CStoredCls> OpenFileClass(const ClassRequest& request) {
  const std::optional<std::filesystem::path> path = FileOfUrl(request.url);
  if (!path || (request.create && !CreateIfMissing(*path))) return nullptr;

  const std::shared_ptr<OpenLegacyFile> file = OpenLegacyFile::Open(*path);
  CTableCls* const part = file ? file->FindClass(request.kind, request.data_type) : nullptr;
  if (!part) return nullptr;

  std::unique_ptr<CStoredCls> cls;
  if (request.kind == SpaceKind::kAnnotationClass) {
    cls = std::make_unique<FileClass<CAnnotationCls>>(file);
  } else {
    cls = std::make_unique<FileClass<CSFeatureCls>>(file);
  }
  // The new object opens the same database and space as the part found in the file. If that fails,
  // it is destroyed and gives up its hold on the file.
  return cls->Open(part->GetGDataBase(), part->GetSpaceID()) ? std::move(cls) : nullptr;
}

// Its initialiser installs both hooks during static initialisation; the value itself is not used.
[[maybe_unused]] const bool kRegistered = [] {
  file_class_opener.Set(OpenFileClass);
  file_data_type.Set(DataTypeOf);
  return true;
}();

}  // namespace

bool HasUnsavedChanges(const CStoredCls* cls) {
  // Casts sideways between two bases that meet only in `FileClass`. A null pointer or a class from
  // elsewhere gives null, and so the answer is false.
  const auto* const link = dynamic_cast<const FileLink*>(cls);
  return link && link->file->HasUnsavedChanges();
}

}  // namespace lumbra
