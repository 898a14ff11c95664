#include "common/utility/pending_operations.h"

#include <algorithm>
#include <optional>

#include "common/utility/paths.h"
#include "common/utility/strings.h"
#include "common/utility/url_login.h"
#include "platform/geodb/database.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCodeAttribute = "Code";

/// What came of an attempt. The last two are certain whenever it is tried, and never reach the file.
enum class Outcome { kDone, kFailed, kNothingToDo, kRefused };

Outcome OutcomeOf(bool done) { return done ? Outcome::kDone : Outcome::kFailed; }

std::string_view WithoutTrailingSeparators(std::string_view path) { return TrimRight(path, "/\\"); }

/// Whether the action could never be done, however often it were tried: the root of the file system or separators
/// alone to delete, or a move of more than two paths. It is then neither tried nor written down.
bool IsRefused(std::string_view target, PendingAction action) {
  if (action == PendingAction::kMovePath) {
    const size_t paths = Split(target, '|').size();
    return paths == 0 || paths > 2;
  }
  if (action != PendingAction::kDeletePath) return false;

  const fs::path path = NativePath(WithoutTrailingSeparators(target));
  std::error_code error;
  // A link to the root is not the root: deleting it removes the link alone.
  const bool is_root = fs::is_directory(fs::symlink_status(path, error)) && fs::equivalent(path, "/", error);
  return (path.empty() && !target.empty()) || is_root;
}

Outcome DeleteFileOrFolder(std::string_view target) {
  const fs::path path = NativePath(WithoutTrailingSeparators(target));
  std::error_code error;
  if (path.empty() || fs::symlink_status(path, error).type() == fs::file_type::not_found) return Outcome::kNothingToDo;

  fs::remove_all(path, error);
  return OutcomeOf(!error);
}

Outcome MoveFileOrFolder(std::string_view target) {
  std::vector<std::string> paths = Split(target, '|');
  paths.resize(2);  // A path alone has nowhere to go, so it fails and waits like any move that fails.
  const fs::path source = NativePath(WithoutTrailingSeparators(paths[0]));
  fs::path destination = NativePath(paths[1]);
  if (source.empty() || destination.empty()) return Outcome::kFailed;
  if (IsFolder(destination)) destination /= source.filename();

  std::error_code error;
  CTPrepareDirectoryForWrite(WithoutTrailingSeparators(destination.native()), true);
  fs::rename(source, destination, error);
  if (error == std::errc::cross_device_link && CTCopyPath(source.native(), destination.native())) {
    fs::remove_all(source, error);
  }
  return OutcomeOf(!error);
}

Outcome DeleteLocalDatabase(std::string_view name) {
  CGDBServer server;
  if (!server.Connect(kLocalServerName)) return Outcome::kFailed;
  return OutcomeOf(!server.GetDBInfo(name) || server.DeleteDB(name) || server.DetachDB(name));
}

Outcome RemoveClassesOf(std::string_view url) {
  constexpr int32_t kRemovableKinds[] = {
      SpaceKind::kFeatureClass, SpaceKind::kObjectClass, SpaceKind::kAnnotationClass,   SpaceKind::kRelationClass,
      SpaceKind::kDynamicClass, SpaceKind::kDressClass,  SpaceKind::kSimpleFeatureClass};
  tagGDBPathInfo path;
  CGDataBase database;
  if (!CURL2GDBObj::URL2GDBPath(url, &path) || !OpenPathDatabase(path, &database)) return Outcome::kFailed;

  size_t removed = 0;
  for (const auto& [kind, name] : path.classes) {
    const int32_t id = database.xcls_IsExist(kind, name);
    if (id <= 0) continue;
    if (std::ranges::count(kRemovableKinds, kind) == 0 || !database.xcls_Remove(id)) break;
    ++removed;
  }
  return OutcomeOf(removed == path.classes.size());
}

Outcome Attempt(std::string_view target, PendingAction action) {
  if (IsRefused(target, action)) return Outcome::kRefused;
  switch (action) {
    case PendingAction::kDeletePath:
      return DeleteFileOrFolder(target);
    case PendingAction::kMovePath:
      return MoveFileOrFolder(target);
    case PendingAction::kDeleteDataBase:
      return DeleteLocalDatabase(target);
    case PendingAction::kRemoveClasses:
      return RemoveClassesOf(target);
  }
  return Outcome::kRefused;
}

std::string StoredForm(std::string_view target, PendingAction action) {
  return action == PendingAction::kRemoveClasses ? UrlWithoutLogin(target) : std::string(target);
}

std::optional<PendingAction> ActionOf(const CXMLNode& entry) {
  const std::optional<std::string> code = entry.Attribute(kCodeAttribute);
  return code ? std::optional(static_cast<PendingAction>(LeadingInteger(*code))) : std::nullopt;
}

bool SavePendingFile(const CXMLDocment& document) {
  return EnsureFolder(SiteFolder()) && document.Save(CQelPendingManager::PendingFile());
}

bool Pend(std::string_view target, PendingAction action, bool try_now) {
  return try_now ? CQelPendingManager::ExecuteAction(target, action, true)
                 : CQelPendingManager::AddPendingAction(target, action);
}

}  // namespace

fs::path CQelPendingManager::PendingFile() { return SiteFolder() / "QelPendingOper.xml"; }

bool CQelPendingManager::OpenPendingFile(CXMLDocment* document) { return document->Open(PendingFile()); }

bool CQelPendingManager::ExecuteAction(std::string_view target, PendingAction action, bool keep_pending) {
  const Outcome outcome = Attempt(target, action);
  if (keep_pending && outcome == Outcome::kDone) RemovePendingAction(target, action);
  if (keep_pending && outcome == Outcome::kFailed) AddPendingAction(target, action);
  return outcome == Outcome::kDone || outcome == Outcome::kNothingToDo;
}

bool CQelPendingManager::AddPendingAction(std::string_view target, PendingAction action) {
  if (IsRefused(target, action)) return false;
  CXMLDocment document;
  if (!OpenPendingFile(&document)) return false;
  CXMLNode root = document.Root() ? document.Root() : document.CreateRoot("QelPendingOpers");

  const std::string text = StoredForm(target, action);
  const auto is_same = [&](const CXMLNode& entry) { return ActionOf(entry) == action && entry.Text() == text; };
  if (std::ranges::any_of(root.Children(), is_same)) return true;

  const std::string code = std::to_string(static_cast<int32_t>(action));
  return root.AppendChild("PendingAction", text).SetAttribute(kCodeAttribute, code) && SavePendingFile(document);
}

bool CQelPendingManager::RemovePendingAction(std::string_view target, PendingAction action) {
  CXMLDocment document;
  if (!OpenPendingFile(&document) || !document.Root()) return true;

  const std::string wanted = CTGetStringPart(StoredForm(target, action), "|", false);
  for (const CXMLNode& entry : document.Root().Children()) {
    if (ActionOf(entry) != action || CTGetStringPart(entry.Text(), "|", false) != wanted) continue;
    if (document.Root().RemoveChild(entry)) return SavePendingFile(document);
  }
  return false;
}

bool CQelPendingManager::ExecuteAll() {
  CXMLDocment document;
  if (!OpenPendingFile(&document) || !document.Root()) return false;

  bool changed = false;
  for (const CXMLNode& entry : document.Root().Children()) {
    const std::optional<PendingAction> action = ActionOf(entry);
    if (action && ExecuteAction(entry.Text(), *action, false)) changed |= document.Root().RemoveChild(entry);
  }
  return !changed || SavePendingFile(document);
}

bool CTPendRemovePath(std::string_view path, bool try_now) { return Pend(path, PendingAction::kDeletePath, try_now); }

bool CTPendMovePath(std::string_view source, std::string_view destination, bool try_now) {
  if (Contains(source, "|") || Contains(destination, "|")) return false;
  return Pend(std::string(source).append("|").append(destination), PendingAction::kMovePath, try_now);
}

bool CTPendDeleteDataBase(std::string_view name, bool try_now) {
  return Pend(name, PendingAction::kDeleteDataBase, try_now);
}

bool CTPendDeleteDataBase(const CGDataBase* database) {
  return database && CTPendDeleteDataBase(database->GetName(), false);
}

bool CTPendRemoveClasses(std::string_view url, bool try_now) {
  return Pend(url, PendingAction::kRemoveClasses, try_now);
}

bool CTCancelDeleteDataBase(const CGDataBase* database) {
  return database && CTCancelDeleteDataBase(database->GetName());
}

}  // namespace lumbra
