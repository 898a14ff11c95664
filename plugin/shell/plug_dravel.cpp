/*
 * Answers the desktop's calls and numbered messages for one plug-in and leaves project work to its
 * panel. CreateView makes the panel and PrepareEnv brings the application module; whichever comes
 * second hands the module to the panel, so their order is free. OnMessage drives the rest: view
 * changes become the project's recent range, a loaded project is shown there again, and closing
 * the application saves the workspace settings. The panel may be missing at any of these moments,
 * so its use is guarded.
 */
#include "plugin/shell/plug_dravel.h"

#include <fmt/format.h>

#include <QCoreApplication>
#include <QFrame>
#include <algorithm>

#include "common/data/host/host_calls.h"
#include "common/utility/folders.h"
#include "common/utility/pending_operations.h"
#include "common/utility/value_types.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "suite/project/project_messages.h"
#include "suite/shell/host/solution.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

/// Sent as the plug-in prepares, for any other part of the desktop that wants to know.
constexpr int32_t kPreparationMessages[] = {100108, 42001};

/// A frame that has an object of this class handles the wheel itself.
constexpr Guid kFrameWheelHandler = "EBE1FC5D-340C-43FC-8F5C-2474FBA29C02"_guid;

constexpr D_RECT kEmptyView{0, 0, 800, 600};

void StoreViewAsRecentRange(CQelProject* project) {
  if (D_RECT view; CLGetCurrRect(&view)) CXSetRecentRange(project, view);
}

/// Goes back to where the project was left, unless that shows none of its data, or more than all of it. Without any
/// data that opens, where it was left is still where its surrounds and marks lie.
void ShowLoadedProject(CQelProject* project) {
  if (!project) return;
  // The flag is read before the view moves and written back last, so showing a project leaves it
  // as dirty or as unchanged as it was, whatever the steps between do to it.
  const bool dirty = CXIsDirty(project);

  D_RECT recent;
  D_RECT full;
  const bool has_recent = CXGetRecentRange(project, &recent);
  if (CXGetRange(project, &full)) {
    // With data from 0 to 100 on both axes, a recent view of 20 to 40 is resumed. One of 200 to
    // 300 misses the data and one of -10 to 110 holds all of it, so both give way to the full
    // range.
    const bool resumes = has_recent && EMIsRectIntersect(full, recent) && !EMIsRectInRect(full, recent);
    CLGoToRect(resumes ? recent : full);
  } else if (has_recent) {
    CLGoToRect(recent);
  }
  StoreViewAsRecentRange(project);
  CXSetDirty(project, dirty);
}

void ClearViewOfClosedProject() {
  CLExitCurrTool();
  EndFlash();
  CLGoToRect(kEmptyView);
}

void RemoveFrameBorders(QWidget* window) {
  // Climbs through every parent up to the top-level widget. Widgets that are not frames are passed
  // over without ending the climb.
  for (; window; window = window->parentWidget()) {
    if (auto* const frame = qobject_cast<QFrame*>(window)) frame->setFrameShape(QFrame::NoFrame);
  }
}

}  // namespace

void OpenProjectOfCommandLine(const QStringList& arguments) {
  // The search starts after the program's name; the minimum keeps an empty list from being stepped
  // past its end.
  const auto flag = std::find_if(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                                 [](const QString& argument) { return argument == "-f" || argument == "/f"; });
  // A flag that comes last has no path after it and is ignored, so `flag[1]` below exists.
  if (flag == arguments.end() || flag + 1 == arguments.end()) return;
  AmpDcSendMessage(fmt::format("dcip://{}/{}", kPlugInIndependentProgId, kOpenProjectCommand), FromQt(flag[1]));
}

HRESULT CPlugDravel::PrepareEnv(IDCAppModule* module) {
  for (const int32_t message : kPreparationMessages) AmpSendMessage(message);
  module_ = module;
  if (panel_ && module_) panel_->SetAppModule(module);
  return S_OK;
}

HRESULT CPlugDravel::CreateView(QWidget* parent, QWidget** view) {
  panel_ = MakeChild<CDlgQelProject>(parent);
  if (module_) panel_->SetAppModule(module_.get());
  return get_ViewWnd(view);
}

HRESULT CPlugDravel::GetViewInfo(int32_t index, ViewInfo* info) {
  if (index == 0) return Give(info, ViewInfo{"工作空间视图", "project"});
  // S_FALSE still counts as success under SUCCEEDED, so a caller that tries rising indexes must
  // compare with S_OK to notice the end.
  Give(info, ViewInfo());
  return S_FALSE;
}

HRESULT CPlugDravel::SetFrameSite(IUnknown* site) {
  frame_site_ = As<IFrameSite>(site);
  // A null site clears the old one and gives S_FALSE; a site without the interface also clears it,
  // but is reported as an error.
  return frame_site_ ? S_OK : site ? E_NOINTERFACE : S_FALSE;
}

HRESULT CPlugDravel::GetCategory(Guid* category, Guid* class_id) {
  Give(category, ITZIEmbedView::kIid);
  Give(class_id, CLSID_PlugDravel);
  return S_OK;
}

HRESULT CPlugDravel::Attach(IUnknown* host) {
  host_ = As<IObjectHost>(host);
  return host_ || !host ? S_OK : E_NOINTERFACE;
}

HRESULT CPlugDravel::OnMessage(int32_t message, const Variant& argument, int32_t* result) {
  switch (message) {
    case kViewChangedMessage:
      // Changes only raise a flag. Three changes and then one settling store the range once, and
      // settling without a change stores nothing.
      view_changed_ = true;
      break;
    case kViewSettledMessage:
      if (std::exchange(view_changed_, false)) StoreViewAsRecentRange(CLGetGlobalQelData());
      break;
    case kLayerDeletedMessage:
      if (panel_) panel_->OnLayerDeleted(argument.object().As<IMapLayer>().get());
      break;
    case kLayerAddedMessage:
      if (panel_) panel_->OnLayerAdded(argument.object().As<IMapLayer>().get());
      break;
    case kProjectPathMessage:
      RememberProjectPath(ProjectOfMessage(argument));
      break;
    case kProjectClosedMessage:
      ClearViewOfClosedProject();
      break;
    case kProjectLoadedMessage:
      ShowLoadedProject(ProjectOfMessage(argument));
      break;
    case kMainFrameReadyMessage:
      OnMainFrameReady();
      break;
    case kApplicationClosingMessage:
      if (!OnApplicationClosing()) Give(result, 0);
      break;
  }
  return S_OK;
}

void CPlugDravel::RememberProjectPath(const CQelProject* project) {
  std::string path;
  if (!CXGetProjectPathName(project, &path)) return;
  // The path is kept relative to the configuration root: with a root of /app/config, /app/data/a.x
  // becomes ../data/a.x. This is pure text work, and a path that cannot be made relative is kept
  // whole.
  workspace_.last_project.value =
      std::filesystem::path(path).lexically_proximate(CRResolveEnvVariable("$[ConfigRoot]"));
}

void CPlugDravel::OnMainFrameReady() {
  RemoveFrameBorders(CLGetGlobalMapViewWnd());
  CLLoadEssendtial();
  CLExitCurrTool();
  OpenProjectOfCommandLine(QCoreApplication::arguments());
  CTExcuteAllPending();
  if (!CLGetFrameObject(kFrameWheelHandler)) wheeler_.Install();
}

bool CPlugDravel::OnApplicationClosing() {
  // Must be read before CloseProject, after which the project that was open is gone.
  workspace_.open_last_project.value = panel_ && panel_->IsProjectOpened();
  // A refusal returns before anything is saved or the wheel handler removed, so the plug-in can go
  // on working.
  if (panel_ && !panel_->CloseProject()) return false;

  CHSavePropToSolution(workspace_);
  CTExcuteAllPending();
  wheeler_.Uninstall();
  return true;
}

}  // namespace lumbra
