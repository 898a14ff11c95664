// The plug-in's commands, each declared once for its menu entry and its call by name. Most read an item's path from the
// desktop's event, and hand it to the project panel.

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
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/shell/host/command_library.h"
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

/// A command of the menus, declared once: where the menus show it, how it looks, what it is handed and what it does. A
/// member without a call names a function that the plug-in does not have; the desktop shows its entry disabled.
struct MenuCommand {
  std::string_view label;
  DispatchMember member;
  std::string_view icon = {};
  std::string_view shortcut = {};
  CommandLibrary::Argument argument = CommandLibrary::Argument::kCurrentItem;
};

struct MenuGroup {
  std::string_view name;
  CommandLibrary::Topic topic;
  std::vector<MenuCommand> commands;
  std::vector<std::string_view> node_types = {};
};

constexpr DispatchMember Missing(std::string_view function) { return {function, 0, nullptr}; }

using enum Then;
using enum CommandLibrary::Argument;
using enum CommandLibrary::Topic;

const MenuGroup kMenuGroups[] = {
    {"主场景",
     kProgram,
     {{"执行外部程序", Missing("ExecuteExternal")},
      {"打开网址", Method<&CPlugDravel::OpenUrl>("OpenUrl", kPlugDravel | 5), "", "", kAddress},
      {"关于", Method<&CPlugDravel::About>("About", kPlugDravel | 3)},
      {"退出", Method<&CPlugDravel::OnExit>("OnExit", kPlugDravel | 4), "", "Ctrl+Q"},
      {"打开离线任务", Command<OpenFrom<ProjectSource::kOfflineTasks>>("OpenTaskProject", 106)}}},
    {"专题图管理",
     kItems,
     {{"创建专题图", Missing("CreateTheme")},
      {"删除专题图", Missing("DeleteTheme")},
      {"导入专题图", Missing("ImportTheme")},
      {"导出专题图", Missing("ExportTheme")},
      {"编辑专题图", Missing("EditTheme")},
      {"保存专题图", Missing("SaveTheme")},
      {"修改专题图", Missing("ModifyTheme")}}},
    {"范围控制",
     kItems,
     {{"设为当前显示范围", Command<&Panel::GoToItemRange>("SetDisplayRange", 210), "eye"},
      {"设置最大比例", Command<&Panel::SetItemMaxScale>("SetItemMaxScale", 211), "maxrange"},
      {"设置最小比例", Command<&Panel::SetItemMinScale>("SetItemMinScale", 212), "minrange"},
      {"重置空间范围", Command<&Panel::ResetItemSpaceBound>("ResetItemSpaceBound", 213), "resetrange"}}},
    {"工程管理",
     kProject,
     {{"创建工程", Method<&CPlugDravel::CreateProject>("CreateProject", kPlugDravel | 100), "new", "Ctrl+N"},
      {"打开工程", Command<OpenProjectFile>(kOpenProjectCommand, 101), "open", "Ctrl+O"},
      {"打开上次工程", Method<&CPlugDravel::OpenLastProject>("OpenLastProject", kPlugDravel | 108)},
      {"关闭工程", Command<&Panel::CloseProject>("CloseProject", 103)},
      {"保存工程", Command<&Panel::SaveProject>("SaveProject", 104), "save", "Ctrl+S"},
      {"另存工程", Command<SaveProjectAs>("SaveProjectAs", 105), "", "Ctrl+Shift+S"},
      {"工程属性", Command<&Panel::EditProjectProperty>("EditProjectProperty", 102)},
      {"工程控制", Missing("ManageProject")},
      {"工程重定向", Command<&Panel::RelocateProject>("RelocateProject", 109)}}},
    {"图层管理",
     kLayers,
     {{"追加组图层", Command<&Panel::AppendGroup, kActivateView>("AppendGroup", 200), "groupadd", "", kItemsGroup},
      {"插入组图层", Missing("InsertGroup")},
      {"创建图层", Command<&Panel::CreateItem, kActivateView>("CreateItem", 201), "", "", kItemsGroup},
      {"追加图层", Command<AppendItem, kActivateView>("AppendItem", 202), "addlayer", "Ctrl+L", kItemsGroup},
      {"追加服务图层", Command<AppendServices<"WMTS">, kActivateView>("AppendOgcItem", 420), "", "", kItemsGroup},
      {"追加谷歌地图", Command<AppendServices<"GoogleMap">, kActivateView>("AppendGoogleMapItem", 421), "", "",
       kItemsGroup},
      {"追加谷歌影像",
       Command<AppendServices<"GoogleSatellite", "GoogleRoad">, kActivateView>("AppendGoogleSatelliteItem", 422), "",
       "", kItemsGroup},
      {"追加百度地图", Command<AppendServices<"BaiduMap">, kActivateView>("AppendBaiduMapItem", 430), "", "",
       kItemsGroup},
      {"追加百度影像",
       Command<AppendServices<"BaiduSatellite", "BaiduRoad">, kActivateView>("AppendBaiduSatelliteItem", 431), "", "",
       kItemsGroup},
      {"追加天地图地图(新)", Missing("AppendTiandituMercatorMapItem"), "", "", kItemsGroup},
      {"追加天地图影像(新)", Missing("AppendTiandituMercatorSatelliteItem"), "", "", kItemsGroup},
      {"追加高德地图", Missing("AppendAMapItem"), "", "", kItemsGroup},
      {"追加高德影像", Missing("AppendASatelliteItem"), "", "", kItemsGroup},
      {"追加天地图地图",
       Command<AppendServices<"TiandituMap", "TiandituMapNote">, kActivateView>("AppendTiandituMapItem", 423), "", "",
       kItemsGroup},
      {"追加天地图影像",
       Command<AppendServices<"TiandituSatellite", "TiandituSatelliteNote">, kActivateView>(
           "AppendTiandituSatelliteItem", 424),
       "", "", kItemsGroup},
      {"追加动态瓦片裁剪服务", Command<AppendServices<"DynamicTile">, kActivateView>("AppendDynamicTileItem", 425), "",
       "", kItemsGroup},
      {"插入图层", Missing("InsertItem")},
      {"删除图层", Command<&Panel::RemoveItems>("RemoveItem", 203), "deletelayer", "", kSelectedItems},
      {"重命名", Command<&Panel::RenameItem>("RenameItem", 209), "rename"},
      {"图层属性", Command<&Panel::EditItemProperty>("EditItemProperty", 204), "attrview", "", kSelectedItems},
      {"统改图层属性", Command<&Panel::EditItemsProperty>("EditItemsProperty", 221), "", "", kSelectedItems},
      {"添加空间分析结果", Missing("AddAnalyresult")},
      {"参数改参数", Missing("ParamToParam")},
      {"属性改参数", Missing("AttToParam")},
      {"参数改属性", Missing("ParamToAtt")},
      {"导出图层", Missing("ExportLayer")},
      {"按层分离图元", Missing("SeparateMetaByLayer")},
      {"可见", Command<&Panel::SetItemVisible>("SetItemVisible", 205), "visible", "", kSelectedItems},
      {"不可见", Command<&Panel::SetItemUnvisible>("SetItemUnvisible", 206), "unvisible", "", kSelectedItems},
      {"编辑", Command<&Panel::SetItemEditable>("SetItemEditable", 207), "editable", "", kSelectedItems},
      {"所有子图层可见", Command<&Panel::SetGroupVisible>("SetGroupVisible", 216), "", "", kSelectedItems},
      {"所有子图层不可见", Command<&Panel::SetGroupUnvisible>("SetGroupUnvisible", 217), "", "", kSelectedItems},
      {"所有子图层编辑", Command<&Panel::SetGroupEditable>("SetGroupEditable", 218), "", "", kSelectedItems},
      {"当前编辑", Command<&Panel::SetItemActive>("SetItemActive", 208), "active"},
      {"查看属性表", Command<&Panel::BrowseAttTable>("BrowseAttTable", 214), "attrtable", "F6"},
      {"属性结构设置", Command<&Panel::EditAttStruct>("EditAttStruct", 215), "attrset"},
      {"修改图层开关", Missing("ModifLayerSwitch")},
      {"按约束类型排序", Command<&Panel::SortByType>("SortByType", 219), "sort"},
      {"设置图层元数据", Command<&Panel::EditMetaData>("SetMetaData", 220)}}},
    {"子类型管理",
     kItems,
     {{"可见", Command<&Panel::SetSubItemVisible>("SetSubItemVisible", 300)},
      {"不可见", Command<&Panel::SetSubItemUnvisible>("SetSubItemUnvisible", 301)}},
     {kSubTypeNode}},
    {"地图集管理",
     kItems,
     {{"图框显示", Command<SetMapsetMode<MapSetMode::kFrame>>("SetMapsetModeFrame", 400)},
      {"图形显示", Command<SetMapsetMode<MapSetMode::kGraph>>("SetMapsetModeGraph", 401)},
      {"混合显示", Command<SetMapsetMode<MapSetMode::kFrameAndGraph>>("SetMapsetModeMixed", 402)}},
     {"MAPSET"}},
    {"服务图层管理",
     kItems,
     {{"动态投影设置", Command<StartProjection<"Unknown", "Default">>("SetSvcLayerProjection", 426)},
      {"Google动态投影设置", Command<StartProjection<"BMS", "Default">>("SetGoogleLayerProjection", 432)},
      {"天地图动态投影设置", Command<StartProjection<"OGC", "Default">>("SetOgcLayerProjection", 433)},
      {"复位范围设置", Command<StartProjection<"Unknown", "SetBound">>("SetSvcLayerExtent", 427)},
      {"动态投影参数导入", Command<StartProjection<"Unknown", "Import">>("ImportSvcLayerProjection", 428)},
      {"动态投影参数导出", Command<StartProjection<"Unknown", "Export">>("ExportSvcLayerProjection", 429)}},
     {kServiceNode}},
};

/// What the menu bar and the "nip://" addresses read.
std::vector<CommandLibrary::Group> LibraryGroups() {
  std::vector<CommandLibrary::Group> groups;
  for (const MenuGroup& group : kMenuGroups) {
    CommandLibrary::Group& entries =
        groups.emplace_back(group.name, group.topic, std::vector<CommandLibrary::Command>(), group.node_types);
    for (const MenuCommand& command : group.commands) {
      entries.commands.push_back({.label = command.label,
                                  .function = command.member.name,
                                  .icon = command.icon,
                                  .shortcut = command.shortcut,
                                  .argument = command.argument});
    }
  }
  return groups;
}

const CommandLibrary kCommands(kPlugInName, kPlugInProgId, LibraryGroups());

}  // namespace

std::span<const DispatchMember> CPlugDravel::DispatchTable() const {
  static const std::vector<DispatchMember> kTable = [] {
    std::vector<DispatchMember> table = {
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
        // The library lists no entry for it: the desktop opens from the pool through a menu of its own.
        Command<OpenFrom<ProjectSource::kPool>>("OpenProjectPool", 107),
    };
    for (const MenuGroup& group : kMenuGroups) {
      for (const MenuCommand& command : group.commands) {
        if (command.member.call) table.push_back(command.member);
      }
    }
    return table;
  }();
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
