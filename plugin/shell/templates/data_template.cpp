// How a template is read, changed and written.

#include "plugin/shell/templates/data_template.h"

#include <algorithm>
#include <ranges>

#include "common/data/classes/class_helpers.h"
#include "common/data/copy/class_copy.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/guid_text.h"
#include "common/utility/paths.h"
#include "common/utility/pending_operations.h"
#include "common/utility/temporary_database.h"
#include "common/utility/zip_archive.h"
#include "platform/geodb/classes/network.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/templates/template_folders.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kArchiveFile = "hdf.zip";
constexpr std::string_view kDatabaseEntry = "1.hdf";
/// A network still gets a dataset named like its source's, since it cannot be without one.
constexpr int32_t kNoDataset = 0;

/// Where the next content of a file waits until the whole save is certain.
fs::path Staged(fs::path file) { return file += ".new"; }

bool MoveIntoPlace(const fs::path& file) {
  std::error_code error;
  if (IsFile(Staged(file))) fs::rename(Staged(file), file, error);
  return !error;
}

/// The description is staged last and moved last, so while it waits there is a save to finish, whoever began it.
bool FinishSave(const fs::path& description_file) {
  if (!IsFile(Staged(description_file))) return true;
  return MoveIntoPlace(description_file.parent_path() / kArchiveFile) && MoveIntoPlace(description_file);
}

std::unique_ptr<CGDataBase> UnpackDatabase(const fs::path& archive) {
  const std::string file = TemporaryFolder() / (CTCreateGuidString() + ".hdf");
  CQelUnzip unzip;
  if (!unzip.OpenZip(archive.native()) || !unzip.UnZipFile(kDatabaseEntry, file)) return nullptr;

  std::unique_ptr<CGDataBase> database = CTGetOTGDataBase(file, /*auto_delete=*/false);
  if (!database) CTRemovePath(file);
  return database;
}

/// A class that was imported twice is one class with two items.
bool IsStillListed(int32_t kind, std::string_view name, const CQelPropArray<CQelDataTmplItem>& items) {
  return std::ranges::any_of(items, [&](const auto& item) {
    return !item->removed && item->class_kind.value == kind && EqualsNoCase(item->class_name.value, name);
  });
}

void Import(CQelDataTmplItem& item, CGDataBase& database) {
  const tagQelDataCopyOption options{.flags = item.structure_only ? tagQelDataCopyOption::kNoObjects : 0u};
  const int32_t id = CSCopyUrlToCls(item.source_url, &database, {}, 0, kNoDataset, &options);
  if (id < 1) return;

  item.class_kind.value = CSGetXClsTypeByID(&database, id);
  item.class_name.value = CSGetXClsNameByID(&database, id);
  item.source_url.clear();
}

}  // namespace

CQelDataTmpl::CQelDataTmpl() { Attach(&root_); }

CQelDataTmpl::~CQelDataTmpl() {
  Revert();
  FreeData();
}

bool CQelDataTmpl::Load(const fs::path& description_file) {
  description_file_ = description_file;
  FinishSave(description_file_);
  LoadFromXml(description_file.native());
  return true;
}

bool CQelDataTmpl::Save(const fs::path& description_file) {
  description_file_ = description_file;
  if (archive_damaged_ || !EnsureFolder(GetFolder()) || !FinishSave(description_file_)) return false;

  const bool has_data = !items.empty();
  if ((has_data && !StageData()) || !SaveIcon()) return false;
  if (!SaveToXml(Staged(description_file_).native()) || !FinishSave(description_file_)) return false;

  if (!has_data) CTRemovePath(GetFilePath(kArchiveFile).native());
  return true;
}

bool CQelDataTmpl::Revert() {
  icon_source_.reset();
  Update();
  return true;
}

bool CQelDataTmpl::RemoveTemplate() {
  FreeData();
  return !GetFolder().empty() && !IsTemplateRoot(GetFolder()) && CTRemovePath(GetFolder().native());
}

bool CQelDataTmpl::OpenData() {
  FreeData();
  // Without items the archive holds nothing of the template's: a later save starts a database of its own.
  const fs::path archive = GetFilePath(kArchiveFile);
  if (!IsFile(archive) || items.empty()) {
    items.RemoveAll();
    return true;
  }

  database_ = UnpackDatabase(archive);
  archive_damaged_ = !database_;
  if (archive_damaged_) return false;

  items.RemoveIf([this](CQelDataTmplItem& item) {
    const CQelDataIdentifier found(database_.get(), item.class_name.value, item.class_kind.value, /*open=*/false);
    item.display_path = found.dataset + '/' + found.class_name;
    return !(found.flags & found.kClassFound);
  });
  return true;
}

bool CQelDataTmpl::FreeData() {
  // The catalogue may have been read while the template's database was listed.
  if (CTFreeOTGDataBase(std::move(database_), /*delete_files=*/true)) CLRefreshDataCatalogue();
  archive_damaged_ = false;
  return true;
}

bool CQelDataTmpl::StageData() {
  if (!database_) database_ = CTGetOTGDataBase({}, /*auto_delete=*/false);
  if (!database_) return false;
  ImportItems();

  // A database is one complete file after every edit, so it can be packed while it is open.
  return WriteZip(Staged(GetFilePath(kArchiveFile)), {{std::string(kDatabaseEntry), database_->GetFile()}});
}

void CQelDataTmpl::ImportItems() {
  // Removals come first, since a class may be giving way to one of the same name.
  for (const auto& item : items) {
    if (item->removed && !IsStillListed(item->class_kind.value, item->class_name.value, items))
      CSRemoveXCls(database_.get(), database_->xcls_IsExist(item->class_kind.value, item->class_name.value));
  }
  items.RemoveIf([](const CQelDataTmplItem& item) { return item.removed; });

  for (const auto& item : items | std::views::reverse) {
    if (!item->source_url.empty()) Import(*item, *database_);
  }
}

fs::path CQelDataTmpl::GetFilePath(std::string_view file_name) const {
  return description_file_.empty() || file_name.empty() ? GetFolder() : GetFolder() / file_name;
}

fs::path CQelDataTmpl::SetIconSource(const fs::path& file) {
  if (file.empty() || IsFile(file)) icon_source_ = file;
  return GetIconPath();
}

fs::path CQelDataTmpl::GetIconPath() const { return icon_source_.value_or(StoredIcon()); }

fs::path CQelDataTmpl::StoredIcon() const {
  const fs::path file = GetFilePath(icon.value);
  return CTIsFileNameValid(icon.value) && IsFile(file) ? file : fs::path();
}

bool CQelDataTmpl::SaveIcon() {
  if (!icon_source_) return true;

  fs::path stored;
  if (!icon_source_->empty()) {
    stored = fs::path(description_file_).replace_extension(icon_source_->extension());
    // A link of that name would lead the copy out of the folder.
    if (std::error_code ignored; stored != *icon_source_ && fs::is_symlink(stored, ignored))
      fs::remove(stored, ignored);
    if (stored == description_file_ || !CTCopyPath(icon_source_->native(), stored.native())) return false;
  }

  if (const fs::path earlier = StoredIcon(); earlier != stored) CTRemovePath(earlier.native());
  icon.value = stored.filename();
  icon_source_.reset();
  return true;
}

}  // namespace lumbra
