#pragma once

#include <QPointer>
#include <QStringList>

#include "platform/framework/messages.h"
#include "platform/object/dispatch.h"
#include "plugin/shell/map_wheeler.h"
#include "plugin/shell/user_workspace.h"
#include "plugin/shell/workspace/project_panel.h"
#include "suite/shell/host/plug_in_interfaces.h"

namespace lumbra {

inline constexpr std::string_view kPlugInProgId = "PluginDravel.PlugDravel.1";
inline constexpr std::string_view kPlugInIndependentProgId = "PluginDravel.PlugDravel";
inline constexpr std::string_view kPlugInName = "Qel数据管理";
/// The command that opens a project file, which the command line asks for too.
inline constexpr std::string_view kOpenProjectCommand = "OpenProject";

/// Has the desktop open the project that follows the first "-f" or "/f" among the program's arguments, the program's
/// own name first; nothing without one.
void OpenProjectOfCommandLine(const QStringList& arguments);

/// The plug-in's commands are called by name; "plug_commands.cpp" lists them.
struct IPlugDravel : Interface<"301D97CA-6E8F-4534-9322-3B63023E69F9"_guid, IDispatch> {
  // Both give null until there is a panel with a project.
  virtual HRESULT GetDateCenter(CDataCenter** center) = 0;
  virtual HRESULT GetQelData(CQelProject** project) = 0;
};

/// The object through which the desktop drives the plug-in. It hands nearly everything to its project panel, and skips
/// that while there is none.
class CPlugDravel final
    : public Object<CPlugDravel, IPlugDravel, IMessagePort, ITZIEmbedView, IDCPlusInit, IDCPlusObject, MultiDispatch> {
 public:
  HRESULT GetDateCenter(CDataCenter** center) override {
    return Give(center, panel_ ? panel_->GetDataCenter() : nullptr);
  }
  HRESULT GetQelData(CQelProject** project) override { return Give(project, panel_ ? panel_->GetProject() : nullptr); }

  HRESULT PrepareEnv(IDCAppModule* module) override;
  HRESULT get_name(std::string* name) override { return Give(name, kPlugInName); }
  HRESULT OnMessage(int32_t message, const Variant& argument, int32_t* result) override;

  HRESULT CreateView(QWidget* parent, QWidget** view) override;
  HRESULT get_ViewWnd(QWidget** view) override { return Give(view, panel_.data()); }
  HRESULT GetViewInfo(int32_t index, ViewInfo* info) override;
  HRESULT GetFrameSite(Ref<IFrameSite>* site) override { return frame_site_ ? Give(site, frame_site_) : S_FALSE; }
  HRESULT SetFrameSite(IUnknown* site) override;
  HRESULT GetCategory(Guid* category, Guid* class_id) override;
  HRESULT Attach(IUnknown* host) override;
  HRESULT Detach() override { return Attach(nullptr); }

  // The commands that do more than pass their argument to the panel.
  HRESULT About(IDCEventArg* event);
  HRESULT OnExit(IDCEventArg* event);
  HRESULT OpenUrl(IDCEventArg* event);
  HRESULT CreateProject(IDCEventArg* event);
  HRESULT OpenLastProject(IDCEventArg* event);

  /// Null until the desktop asks for the view, and once it has destroyed it.
  CDlgQelProject* panel() const { return panel_; }

 private:
  std::span<const DispatchMember> DispatchTable() const override;

  void RememberProjectPath(const CQelProject* project);
  void OnMainFrameReady();
  /// False when the user keeps the project open.
  bool OnApplicationClosing();

  QPointer<CDlgQelProject> panel_;
  Ref<IDCAppModule> module_;
  Ref<IFrameSite> frame_site_;
  Ref<IObjectHost> host_;
  bool view_changed_ = false;
  CQelPropUserWorkspace workspace_;
  CQelMapWheeler wheeler_;
};

}  // namespace lumbra
