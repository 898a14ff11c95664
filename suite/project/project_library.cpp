/*
 * Carries a project object from creation to destruction. It starts with only a data centre and a
 * document; creating or opening gives it an `OpenProject`, and closing takes that away again.
 * `Opened` stands between the functions and that content, so a project that is not open gets a
 * refusal or an empty answer. Saving and exporting meet in `WriteOrComplain`, but only
 * `CXSaveProjectAs` moves the project to the written file and clears its dirty flag. Messages go
 * out after the state has changed, so a listener that asks the project sees the new state.
 */
#include "suite/project/project_library.h"

#include <fmt/format.h>

#include <algorithm>

#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/framework/messages.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "suite/project/open_project.h"
#include "suite/project/project_messages.h"

namespace lumbra {
namespace {

// Entries of a list that a warning shows before a closing line with the total takes the place of
// the rest.
constexpr size_t kMostLinesInAMessage = 12;

std::string_view ReasonText(ProjectReadFailure failure) {
  switch (failure) {
    case ProjectReadFailure::kMissing:
      return "不存在";
    case ProjectReadFailure::kUnreadable:
      return "无法读取";
    case ProjectReadFailure::kNotAProject:
      return "不是工程文件";
    case ProjectReadFailure::kDamaged:
      return "已损坏";
  }
  return "";
}

void Announce(int32_t message, CQelProject* project) { MGR_API_SendMessage(message, Variant::Address(project)); }

void WarnOfList(std::string_view heading, std::vector<std::string> lines) {
  if (lines.empty()) return;

  // With 15 lines, the entry at index 12 is overwritten by the total, then the list is cut to 13:
  // twelve entries and the total. The strict comparison guarantees that index 12 exists, and the
  // total must be formatted before the cut or it would count the shortened list.
  if (lines.size() > kMostLinesInAMessage) {
    lines[kMostLinesInAMessage] = fmt::format("……共 {} 项", lines.size());
    lines.resize(kMostLinesInAMessage + 1);
  }
  _uiMsgWarning(fmt::format("{}\n{}", heading, Join(lines, "\n")));
}

/// Under the reason of each, so that a file which many layers share is named once.
std::vector<std::string> LayersWithoutData(ItemList& items) {
  using Group = std::pair<std::string, std::vector<std::string>>;
  // A vector and not a map, so that the reasons appear in the order in which the items first give
  // them.
  std::vector<Group> by_reason;
  for (const auto& item : items.all()) {
    std::string why;
    if (!item->LacksData(&why)) continue;
    auto group = std::ranges::find(by_reason, why, &Group::first);
    // `insert` answers the place of the new group, so the line below serves new and known reasons
    // alike.
    if (group == by_reason.end()) group = by_reason.insert(group, {why, {}});
    group->second.push_back(fmt::format("{}  {}", LayerNameOf(*item->layer()), item->node().GetURL()));
  }

  std::vector<std::string> lines;
  for (const auto& [why, layers] : by_reason) {
    // Layers without a reason get no heading and therefore no indent either.
    if (!why.empty()) lines.push_back(why);
    for (const std::string& layer : layers) lines.push_back(why.empty() ? layer : "    " + layer);
  }
  return lines;
}

/// Where the sibling cannot be written, the project simply goes on in its older file.
void Upgrade(OpenProject& opened) {
  std::filesystem::path file = NativePath(opened.path());
  if (FormatOfFile(file) == ProjectFormat::kProject) return;

  file.replace_extension(kProjectExtension);
  // The test for an existing file comes before the write, so a sibling that is already there is
  // not overwritten. The path changes only once the new file is written: "town.map" then goes on
  // as "town.qelproj".
  if (!IsFile(file) && opened.Write(file, ProjectFormat::kProject)) opened.SetPath(file.string());
}

bool WriteOrComplain(OpenProject* opened, std::string_view path, ProjectFormat format) {
  // A cancelled file dialog arrives here as an empty path. It fails without an error message,
  // since the user already knows.
  if (!opened || path.empty()) return false;

  const std::filesystem::path file = NativePath(path);
  // A bare file name has no parent, so there is no folder to make.
  if (file.has_parent_path()) EnsureFolder(file.parent_path());
  if (opened->Write(file, format)) return true;

  _uiMsgError(fmt::format("保存失败\n无法写入 {}，该文件保持原样。", path));
  return false;
}

std::string AskForProjectFile(const std::filesystem::path& suggestion) {
  std::filesystem::path file =
      AskForFile({FileQuestion::Purpose::kSave, "保存工程", "工程文件 (*.qelproj)", suggestion}).value_or("");
  // "plan" becomes "plan.qelproj", while a name with an extension of its own stays. The empty path
  // of a cancelled dialog must stay empty, or it would turn into a file called ".qelproj".
  if (!file.empty() && !file.has_extension()) file += kProjectExtension;
  return file.string();
}

// True when closing may go on: at once for No, after a successful save for Yes. A save that fails
// or is cancelled keeps the project open, as Cancel does.
bool SettleChanges(CQelProject* project) {
  const Answer answer = _uiMessageBox({"工程已修改，是否保存？", MessageKind::kQuestion, Buttons::kYesNoCancel});
  return answer == Answer::kNo || (answer == Answer::kYes && CXSaveProject(project));
}

}  // namespace

CQelProject* ProjectOfMessage(const Variant& argument) { return argument.address<CQelProject>(); }

ProjectPtr CXCreateQelData(CDataCenter* center) {
  if (!center) return nullptr;
  // `release` passes the object from the default deleter to `ProjectDeleter`, which ends in
  // `CXDestoryQelData`.
  return ProjectPtr(std::make_unique<CQelProject>(*center, CreateHostDocument()).release());
}

// The header only declares `CQelProject`, so the deletion has to happen here, where the type is
// complete.
void CXDestoryQelData(CQelProject* project) { std::default_delete<CQelProject>()(project); }

bool CXAttachDocument(CQelProject* project, IHostDocumentRoot* document) {
  if (!project || !As<IDocumentGroupItem>(document) || !As<IHostDocument>(document)) return false;
  // Attaching the document that an opened project already uses counts as success and changes
  // nothing.
  if (project->opened) return IsSameObject(project->document.get(), document);

  project->document = document;
  return true;
}

bool CXCreateProject(CQelProject* project) {
  if (!project || project->opened) return false;

  // The content is bound to the document that is attached at this moment, so `CXAttachDocument`
  // has to come first.
  project->opened = std::make_unique<OpenProject>(project->center, *project->document, OpenFor::kEditing);
  return true;
}

bool CXOpenProject(CQelProject* project, std::string_view path, OpenFor purpose, std::string* why) {
  if (!project || project->opened) return false;

  project->opened = std::make_unique<OpenProject>(project->center, *project->document, purpose);
  OpenProject& opened = *project->opened;
  opened.SetPath(path);

  std::vector<std::string> losses;
  if (const std::optional<ProjectReadFailure> failure = opened.Read(NativePath(path), &losses)) {
    // Without this the object would count as opened after a failed read, and a second attempt
    // would be refused.
    project->opened.reset();
    _uiMsgError(fmt::format("无法打开工程\n{} {}。", path, ReasonText(*failure)));
    if (why) *why = ReasonText(*failure);
    return false;
  }
  WarnOfList("工程中的以下内容无法读取：", std::move(losses));
  WarnOfList("以下图层的数据无法打开：", LayersWithoutData(opened.items()));
  if (purpose == OpenFor::kEditing) Upgrade(opened);

  // Cleared after reading and upgrading, so that nothing those steps do to the flag passes for a
  // change by the user.
  opened.dirty = false;
  Announce(kProjectLoadedMessage, project);
  Announce(kProjectPathMessage, project);
  return true;
}

bool CXCloseProject(CQelProject* project, bool ask) {
  // A project that is not open has nothing to close, which is a success; only a null one fails.
  if (!Opened(project)) return project != nullptr;
  if (ask && CXIsDirty(project) && !SettleChanges(project)) return false;

  // The changes had to be settled above, because saving needs the content that goes here.
  // Listeners to the message find the project no longer open.
  project->opened.reset();
  Announce(kProjectClosedMessage, project);
  return true;
}

// A project still in an older file had a ".qelproj" sibling that it could not take over.
bool CXSaveProject(CQelProject* project) {
  const OpenProject* const opened = Opened(project);
  if (!opened) return false;
  // The temporary string lives until the whole return expression is done, so the view passed on
  // stays valid during the save.
  if (opened->path().empty()) return CXSaveProjectAs(project, AskForProjectFile(ProjectFolder()));

  std::filesystem::path file = NativePath(opened->path());
  if (FormatOfFile(file) == ProjectFormat::kProject) return CXSaveProjectAs(project, opened->path());
  return CXSaveProjectAs(project, AskForProjectFile(file.replace_extension(kProjectExtension)));
}

bool CXSaveProjectAs(CQelProject* project, std::string_view path) {
  OpenProject* const opened = Opened(project);
  // The format follows from the name of the file. After a failed write the project keeps its
  // former path and its dirty flag.
  if (!WriteOrComplain(opened, path, FormatOfFile(NativePath(path)))) return false;

  opened->SetPath(path);
  opened->dirty = false;
  Announce(kProjectPathMessage, project);
  return true;
}

bool CXExportMap(CQelProject* project, std::string_view path) {
  // Exporting leaves path and dirty flag alone, so it does not replace saving.
  return WriteOrComplain(Opened(project), path, ProjectFormat::kMapDocument);
}

bool CXExportXml(CQelProject* project, std::string_view path) {
  return WriteOrComplain(Opened(project), path, ProjectFormat::kNodeTree);
}

bool CXGetProjectPathName(const CQelProject* project, std::string* path) {
  const OpenProject* const opened = Opened(project);
  return Give(path, opened ? opened->path() : "") == S_OK && !path->empty();
}

bool CXIsOpened(const CQelProject* project) { return Opened(project) != nullptr; }

bool CXIsDirty(const CQelProject* project) { return Opened(project) && project->opened->dirty; }

bool CXSetDirty(CQelProject* project, bool dirty) {
  if (!Opened(project)) return false;

  const bool changed = Keep(project->opened->dirty, dirty) == S_OK;
  // A change that the caller reports may be a sub-type switched in its layer, which the tree shows from the nodes.
  if (dirty) {
    // Runs whenever a change is reported, even if the project was dirty before.
    for (const auto& item : project->opened->items().all()) item->MirrorSubTypes();
  }
  return changed;
}

CDataCenter* CXGetDataCenter(CQelProject* project) { return project ? &project->center : nullptr; }

bool CXGetMap(CQelProject* project, Ref<IMap>* map) {
  return Opened(project) && Give(map, project->opened->map()) == S_OK;
}

bool CXGetRange(CQelProject* project, D_RECT* range) {
  int32_t valid = 0;
  // The call can succeed and still report through `valid` that there is no extent, so both are
  // tested.
  return Opened(project) && project->opened->map()->GetMapBound(range, &valid) == S_OK && valid > 0;
}

bool CXGetRecentRange(const CQelProject* project, D_RECT* range) {
  const OpenProject* const opened = Opened(project);
  return opened && opened->recent_range && Give(range, *opened->recent_range) == S_OK;
}

bool CXSetRecentRange(CQelProject* project, const D_RECT& range) {
  // An invalid rectangle is refused before it can replace the stored one.
  return Opened(project) && range.IsValid() && Keep(project->opened->recent_range, range) == S_OK;
}

bool CXSetMainStorage(CQelProject* project, std::string_view url) {
  if (!Opened(project)) return false;

  project->opened->main_storage = UrlWithoutLogin(url);
  return CXSetDirty(project, true);
}

std::string CXGetMainStorage(const CQelProject* project) {
  return Opened(project) ? project->opened->main_storage : "";
}

}  // namespace lumbra
