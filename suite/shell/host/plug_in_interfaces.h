#pragma once

#include <string>
#include <string_view>

#include "platform/object/unknown.h"
#include "suite/shell/shell_messages.h"

class QWidget;

// The contract between the desktop and a plug-in. The desktop creates the plug-in by its ProgID, calls `PrepareEnv`,
// docks what `CreateView` gives, passes every message to its `IMessagePort`, and calls its commands by name, each with
// one `IDCEventArg`.

namespace lumbra {

/// A command on its way.
struct EventStruct {
  std::string Sender;
  /// "dcip://ProgID/Method", "nip://library/group/label", or `kContextMenuTarget`.
  std::string Target;
  std::string Argument;
  QWidget* Async = nullptr;  ///< The window that asks for a context menu.
};

/// Pops up a menu file, after `SetEvent` has returned. The argument is "@path" for the file that the node's "COMARGS"
/// names, or "file@paths". The chosen entry's command gets the same sender and argument.
inline constexpr std::string_view kContextMenuTarget = "iip://数据中心菜单插件/主场景/SubActive";

struct IDCEventArg : Interface<"4243D6F4-9355-46E5-B480-0552597AABAD"_guid> {
  virtual const EventStruct& Members() = 0;
};

Ref<IDCEventArg> CreateEventArg(EventStruct members);

/// The desktop, as its plug-ins see it.
struct IDCAppModule : Interface<"B5546BB7-0838-4FC2-995E-3FC8C2395324"_guid> {
  /// Routes the command to its target, and answers what that does; DISP_E_UNKNOWNNAME when there is none.
  virtual HRESULT SetEvent(IDCEventArg* event) = 0;
};

struct IDCPlusInit : Interface<"BF5177A7-436E-41CA-BB55-698BD9661860"_guid> {
  virtual HRESULT OnStartup() { return S_OK; }
  virtual HRESULT OnShutdown() { return S_OK; }
  virtual HRESULT PrepareEnv(IDCAppModule* module) = 0;
  /// The name of its command library.
  virtual HRESULT get_name(std::string* name) = 0;
};

/// The commands that every plug-in answers.
struct IDCPlusObject : Interface<"BF5177A7-436E-41CA-BB55-698BD9661866"_guid> {
  virtual HRESULT MainActive(IDCEventArg*) { return S_OK; }
  virtual HRESULT SubActive(IDCEventArg*) { return S_OK; }
  virtual HRESULT CancelActive(IDCEventArg*) { return S_OK; }
  virtual HRESULT Property(IDCEventArg*) { return S_OK; }
  virtual HRESULT Extend(IDCEventArg*) { return S_OK; }
};

// What the desktop answers as the frame of an embedded view, and as the host of a plug-in.
struct IFrameSite : Interface<"50622BB7-6F22-477F-83D9-C18A0CA9595E"_guid> {};
struct IObjectHost : Interface<"3EEC85BF-B081-4657-843B-C47A98995807"_guid> {};

struct IObjectCategory : Interface<"059CD4F3-1E6C-439F-84A3-79ECC6CC496B"_guid> {
  virtual HRESULT GetCategory(Guid* category, Guid* class_id) = 0;
  virtual HRESULT Attach(IUnknown* host) = 0;
  virtual HRESULT Detach() = 0;
};

/// How an embedded view's pane is titled.
struct ViewInfo {
  std::string caption;
  std::string icon;  ///< A name of "suite/widgets/icons.h".
};

/// A plug-in that has a window to be docked.
struct ITZIEmbedView : Interface<"2282AD74-D69E-470D-8203-008DDEDF6825"_guid, IObjectCategory> {
  /// The window belongs to `parent`, which the desktop destroys before it lets go of the plug-in.
  virtual HRESULT CreateView(QWidget* parent, QWidget** view) = 0;
  virtual HRESULT get_ViewWnd(QWidget** view) = 0;
  virtual HRESULT GetViewInfo(int32_t index, ViewInfo* info) = 0;
  virtual HRESULT GetFrameSite(Ref<IFrameSite>* site) = 0;
  virtual HRESULT SetFrameSite(IUnknown* site) = 0;
};

}  // namespace lumbra
