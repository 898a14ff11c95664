// The plug-in's commands. Most read an item's path from the desktop's event, and hand it to the project panel.

#include <fmt/format.h>

#include <QTimer>

#include "common/utility/folders.h"
#include "common/utility/strings.h"
#include "platform/object/dispatch_table.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "plugin/shell/dialogs/project_chooser.h"
#include "plugin/shell/dialogs/web_frame.h"
#include "plugin/shell/plug_dravel.h"
#include "plugin/shell/workspace/project_files.h"
#include "suite/project/project_library.h"
#include "suite/shell/host/solution.h"
#include "suite/shell/shell_calls.h"

namespace lumbra {
namespace {

using Panel = CDlgQelProject;

// The high half of a command's number says which interface it belongs to.
constexpr DISPID kPlusObject = 0x10000;
constexpr DISPID kPlugDravel = 0x20000;
constexpr DISPID kPlusInit = 0x30000;

EventStruct MembersOf(IDCEventArg* event) { return event ? event->Members() : EventStruct(); }

/// What a command is asked, and whom it may ask.
struct Request {
  CPlugDravel& plug_in;
  Panel& panel;
  EventStruct event;

  /// The path of an item, or of several separated by line feeds.
  std::string Item() const {
    const std::string& argument = event.Argument;
    return argument.empty() ? std::string(kProjectRootPath) : argument.substr(argument.find('@') + 1);
  }
};

enum class Then { kNothing, kActivateView };

/// `Action` takes a `Request`, or is an operation of the panel that takes an item's path or nothing. What the panel
/// answers does not matter to the desktop.
template <auto Action, Then kThen = Then::kNothing>
constexpr DispatchMember Command(std::string_view name, DISPID number) {
  return {name, kPlugDravel | number, [](IUnknown* object, std::span<const Variant> arguments, Variant*) {
            auto& plug_in = dynamic_cast<CPlugDravel&>(*object);
            if (!plug_in.panel()) return S_OK;

            const auto event = arguments.empty() ? nullptr : arguments.front().object().As<IDCEventArg>();
            const Request request{plug_in, *plug_in.panel(), MembersOf(event.get())};
            if constexpr (std::is_invocable_r_v<HRESULT, decltype(Action), const Request&>) {
              return Action(request);
            } else if constexpr (std::invocable<decltype(Action), const Request&>) {
              Action(request);
            } else if constexpr (std::invocable<decltype(Action), Panel&>) {
              (request.panel.*Action)();
            } else {
              (request.panel.*Action)(request.Item());
            }

            if (kThen == Then::kActivateView) CLActiveView(&plug_in);
            return S_OK;
          }};
}

void OpenProjectFile(const Request& request) {
  request.panel.OpenProject(CRResolveEnvVariable(request.event.Argument));
}
void SaveProjectAs(const Request& request) { request.panel.SaveProjectAs(request.event.Argument); }
void AppendItem(const Request& request) { request.panel.AppendItem(request.Item(), request.event.Sender); }

template <ProjectSource kSource>
HRESULT OpenFrom(const Request& request) {
  const std::string path = request.event.Argument.empty() ? ChooseProject(kSource) : request.event.Argument;
  if (!path.empty()) request.panel.OpenProject(path);
  return OkOrFalse(!path.empty());
}

template <MapSetMode kMode>
void SetMapsetMode(const Request& request) {
  request.panel.SetMapsetMode(request.Item(), kMode);
}

/// A text as the argument of a template.
template <size_t kSize>
struct Word {
  constexpr Word(const char (&literal)[kSize]) { std::ranges::copy(literal, text); }
  char text[kSize];
};

/// A base layer, and then its overlay.
template <Word... kKinds>
void AppendServices(const Request& request) {
  (request.panel.AppendServiceLayerItem(request.Item(), kKinds.text), ...);
}

template <Word kKind, Word kMode>
void StartProjection(const Request& request) {
  request.panel.StartSvcLayerProjectionTool(fmt::format("{}|{}|{}", request.Item(), kKind.text, kMode.text));
}

template <auto Getter, class T>
HRESULT GiveAddress(IUnknown* object, std::span<const Variant>, Variant* result) {
  T* address = nullptr;
  (As<IPlugDravel>(object).get()->*Getter)(&address);
  return Give(result, Variant::Address(address));
}

}  // namespace

std::span<const DispatchMember> CPlugDravel::DispatchTable() const {
  using enum Then;
  static constexpr DispatchMember kTable[] = {
      Method<&IDCPlusObject::MainActive>("MainActive", kPlusObject | 1),
      Method<&IDCPlusObject::SubActive>("SubActive", kPlusObject | 2),
      Method<&IDCPlusObject::CancelActive>("CancelActive", kPlusObject | 3),
      Method<&IDCPlusObject::Property>("Property", kPlusObject | 4),
      Method<&IDCPlusObject::Extend>("Extend", kPlusObject | 5),
      Method<&IDCPlusInit::OnStartup>("OnStartup", kPlusInit | 1),
      Method<&IDCPlusInit::OnShutdown>("OnShutdown", kPlusInit | 2),
      Method<&IDCPlusInit::PrepareEnv>("PrepareEnv", kPlusInit | 3),
      Method<&IDCPlusInit::get_name>("name", kPlusInit | 4),

      {"GetDateCenter", kPlugDravel | 1, GiveAddress<&IPlugDravel::GetDateCenter, CDataCenter>},
      {"GetQelData", kPlugDravel | 2, GiveAddress<&IPlugDravel::GetQelData, CQelProject>},
      Method<&CPlugDravel::About>("About", kPlugDravel | 3),
      Method<&CPlugDravel::OnExit>("OnExit", kPlugDravel | 4),
      Method<&CPlugDravel::OpenUrl>("OpenUrl", kPlugDravel | 5),

      Method<&CPlugDravel::CreateProject>("CreateProject", kPlugDravel | 100),
      Command<OpenProjectFile>("OpenProject", 101),
      Command<&Panel::EditProjectProperty>("EditProjectProperty", 102),
      Command<&Panel::CloseProject>("CloseProject", 103),
      Command<&Panel::SaveProject>("SaveProject", 104),
      Command<SaveProjectAs>("SaveProjectAs", 105),
      Command<OpenFrom<ProjectSource::kOfflineTasks>>("OpenTaskProject", 106),
      Command<OpenFrom<ProjectSource::kPool>>("OpenProjectPool", 107),
      Method<&CPlugDravel::OpenLastProject>("OpenLastProject", kPlugDravel | 108),
      Command<&Panel::RelocateProject>("RelocateProject", 109),

      Command<&Panel::AppendGroup, kActivateView>("AppendGroup", 200),
      Command<&Panel::CreateItem, kActivateView>("CreateItem", 201),
      Command<AppendItem, kActivateView>("AppendItem", 202),
      Command<&Panel::RemoveItems>("RemoveItem", 203),
      Command<&Panel::EditItemProperty>("EditItemProperty", 204),
      Command<&Panel::SetItemVisible>("SetItemVisible", 205),
      Command<&Panel::SetItemUnvisible>("SetItemUnvisible", 206),
      Command<&Panel::SetItemEditable>("SetItemEditable", 207),
      Command<&Panel::SetItemActive>("SetItemActive", 208),
      Command<&Panel::RenameItem>("RenameItem", 209),
      Command<&Panel::GoToItemRange>("SetDisplayRange", 210),
      Command<&Panel::SetItemMaxScale>("SetItemMaxScale", 211),
      Command<&Panel::SetItemMinScale>("SetItemMinScale", 212),
      Command<&Panel::ResetItemSpaceBound>("ResetItemSpaceBound", 213),
      Command<&Panel::BrowseAttTable>("BrowseAttTable", 214),
      Command<&Panel::EditAttStruct>("EditAttStruct", 215),
      Command<&Panel::SetGroupVisible>("SetGroupVisible", 216),
      Command<&Panel::SetGroupUnvisible>("SetGroupUnvisible", 217),
      Command<&Panel::SetGroupEditable>("SetGroupEditable", 218),
      Command<&Panel::SortByType>("SortByType", 219),
      Command<&Panel::EditMetaData>("SetMetaData", 220),
      Command<&Panel::EditItemsProperty>("EditItemsProperty", 221),

      Command<&Panel::SetSubItemVisible>("SetSubItemVisible", 300),
      Command<&Panel::SetSubItemUnvisible>("SetSubItemUnvisible", 301),

      Command<SetMapsetMode<MapSetMode::kFrame>>("SetMapsetModeFrame", 400),
      Command<SetMapsetMode<MapSetMode::kGraph>>("SetMapsetModeGraph", 401),
      Command<SetMapsetMode<MapSetMode::kFrameAndGraph>>("SetMapsetModeMixed", 402),

      Command<AppendServices<"WMTS">, kActivateView>("AppendOgcItem", 420),
      Command<AppendServices<"GoogleMap">, kActivateView>("AppendGoogleMapItem", 421),
      Command<AppendServices<"GoogleSatellite", "GoogleRoad">, kActivateView>("AppendGoogleSatelliteItem", 422),
      Command<AppendServices<"TiandituMap", "TiandituMapNote">, kActivateView>("AppendTiandituMapItem", 423),
      Command<AppendServices<"TiandituSatellite", "TiandituSatelliteNote">, kActivateView>(
          "AppendTiandituSatelliteItem", 424),
      Command<AppendServices<"DynamicTile">, kActivateView>("AppendDynamicTileItem", 425),
      Command<StartProjection<"Unknown", "Default">>("SetSvcLayerProjection", 426),
      Command<StartProjection<"Unknown", "SetBound">>("SetSvcLayerExtent", 427),
      Command<StartProjection<"Unknown", "Import">>("ImportSvcLayerProjection", 428),
      Command<StartProjection<"Unknown", "Export">>("ExportSvcLayerProjection", 429),
      Command<AppendServices<"BaiduMap">, kActivateView>("AppendBaiduMapItem", 430),
      Command<AppendServices<"BaiduSatellite", "BaiduRoad">, kActivateView>("AppendBaiduSatelliteItem", 431),
      Command<StartProjection<"BMS", "Default">>("SetGoogleLayerProjection", 432),
      Command<StartProjection<"OGC", "Default">>("SetOgcLayerProjection", 433),
  };
  return kTable;
}

HRESULT CPlugDravel::About(IDCEventArg*) {
  _uiMessageBox({"Lumbra\n市政管网地理信息系统", MessageKind::kInformation, Buttons::kOk, "关于"});
  return S_OK;
}

HRESULT CPlugDravel::OnExit(IDCEventArg*) {
  QWidget* const window = CLGetMainWindow();
  if (window) QTimer::singleShot(0, window, &QWidget::close);
  return OkOrFalse(window);
}

HRESULT CPlugDravel::OpenUrl(IDCEventArg* event) {
  const EventStruct members = MembersOf(event);
  const std::vector<std::string> fields = Split(members.Argument, ';');

  std::string width;
  std::string height;
  if (fields.size() >= 2) CTSplitCoupleString(fields[1], ",", &width, &height);
  const QSize size(LeadingInteger(width), LeadingInteger(height));
  return OkOrFalse(OpenWebFrame(members.Sender, fields.size() >= 3 ? fields[0] : "", size.isEmpty() ? QSize() : size));
}

HRESULT CPlugDravel::CreateProject(IDCEventArg* event) {
  std::filesystem::path path = NativePath(Trim(CRResolveEnvVariable(MembersOf(event).Argument)));
  if (!path.empty() && path.is_relative()) path = (CatalogueFolder() / path).replace_extension(kProjectExtension);

  if (panel_ && panel_->CreateProject(path.string(), "EMPTY", !path.empty())) CLActiveView(this);
  return S_OK;
}

HRESULT CPlugDravel::OpenLastProject(IDCEventArg*) {
  CHLoadPropFromSolution(workspace_);
  if (!workspace_.open_last_project.value) return S_OK;

  const auto path =
      (CRResolveEnvVariable("$[ConfigRoot]") / NativePath(workspace_.last_project.value)).lexically_normal();
  if (!IsFile(path) && !IsFolder(path)) return S_FALSE;
  if (panel_) panel_->OpenProject(path.string());
  return S_OK;
}

}  // namespace lumbra
