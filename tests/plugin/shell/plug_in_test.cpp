/*
 * Tests the plug-in from outside, as its host uses it: commands called by name, numbered messages,
 * the embedded view, the command line and stored settings. Further tests cover what surrounds it,
 * namely the silenced platform messages and progress, the context menus with their files, and the
 * agreement between command library, menu bar and tool bar. Some tests need only an application
 * object, others a whole desktop with a scripted user. Settings and menu files are written to disk
 * before the call that reads them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QMenuBar>
#include <QToolBar>
#include <thread>

#include "common/data/host/host_calls.h"
#include "common/utility/folders.h"
#include "common/utility/value_types.h"
#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/plug_dravel.h"
#include "plugin/shell/silent_progress.h"
#include "plugin/shell/user_workspace.h"
#include "plugin/shell/workspace/menu_files.h"
#include "plugin/shell/workspace/menu_tables.h"
#include "plugin/shell/workspace/project_tree.h"
#include "suite/project/project_library.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/host/menu_bar.h"
#include "suite/shell/host/solution.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

TEST(PlugInTest, AnswersByNameAndDoesWithoutAPanel) {
  EnsureApplication();
  const auto plug_in = CreateInstance<IDispatch>(kPlugInProgId);
  DISPID id = 0;
  EXPECT_EQ(plug_in->GetIDOfName("CreateProject", &id), S_OK);
  EXPECT_EQ(id, 0x20064);
  // An unknown name and an unknown number each have their own error, so a caller can tell them
  // from a command that did nothing.
  EXPECT_EQ(plug_in->GetIDOfName("ManageProject", &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(plug_in->Invoke(0x40001, {}, nullptr), DISP_E_MEMBERNOTFOUND);

  // Without a panel nothing is opened, so no file is asked for either.
  for (const char* command : {"RemoveItem", "OpenProjectPool", "OpenTaskProject"})
    EXPECT_EQ(CallByName(plug_in.get(), command), S_OK) << command;
  // Passed in as 1 and expected back as 1: without a panel none of these messages, 99999 included,
  // may clear it.
  int32_t may_close = 1;
  for (const int32_t message : {41003, 41007, 41996, 41997, 41999, 70100, 99999}) {
    plug_in.As<IMessagePort>()->OnMessage(message, {}, &may_close);
  }
  EXPECT_EQ(may_close, 1);
}

TEST(PlugInTest, DescribesAndSitsItsView) {
  EnsureApplication();
  const auto view = CreateInstance<ITZIEmbedView>(kPlugInProgId);
  Guid category = GUID_NULL;
  Guid class_id = GUID_NULL;
  EXPECT_EQ(view->GetCategory(&category, &class_id), S_OK);
  EXPECT_EQ(category, ITZIEmbedView::kIid);
  EXPECT_EQ(class_id, *ClassIdFromProgId(kPlugInProgId));
  // Both results are optional, and a caller may pass null for either.
  EXPECT_EQ(view->GetCategory(nullptr, nullptr), S_OK);

  // Filled beforehand, so that asking for index 1, where there is no view, has to clear the fields
  // as well as answer S_FALSE.
  ViewInfo info{"left", "over"};
  EXPECT_EQ(view->GetViewInfo(1, &info), S_FALSE);
  EXPECT_EQ(info.caption + info.icon, "") << "nothing is left of what the caller held";
  EXPECT_EQ(view->GetViewInfo(0, &info), S_OK);
  EXPECT_EQ(info.caption, "工作空间视图");

  // The site goes through a full cycle: none at first, then the router, then none again after null
  // is set. S_FALSE stands for no site in each of these answers.
  Ref<IFrameSite> site;
  EXPECT_EQ(view->GetFrameSite(&site), S_FALSE);
  const auto frame = CommandRouter::Create();
  EXPECT_EQ(view->SetFrameSite(frame.get()), S_OK);
  EXPECT_EQ(view->GetFrameSite(&site), S_OK);
  // The router has several bases, so it is cast to the one compared; what counts is that the same
  // object comes back.
  EXPECT_EQ(site.get(), static_cast<IFrameSite*>(frame.get()));
  EXPECT_EQ(view->SetFrameSite(nullptr), S_FALSE);
  EXPECT_EQ(view->GetFrameSite(&site), S_FALSE);
}

TEST(PlugInTest, TheCommandLineNamesAProjectAfterALowerCaseF) {
  std::vector<std::string> sent;
  // Messages to the host are caught in sent, so no project is opened and the exact text can be
  // compared.
  const auto host = AmpDcSendMessage.Replace([&](std::string_view address, std::string_view argument) {
    sent.push_back(fmt::format("{} {}", address, argument));
    return true;
  });
  const struct {
    QStringList arguments;
    const char* opens;
  } kCases[] = {
      {{"desktop", "/f", "甲.qelproj", "-f", "乙.qelproj"}, "甲.qelproj"},
      {{"desktop", "-x", "-f", "乙.qelproj"}, "乙.qelproj"},
      {{"desktop", "/F", "甲.qelproj"}, nullptr},
      {{"desktop", "甲.qelproj", "-f"}, nullptr},
      {{"-f", "甲.qelproj"}, nullptr},
  };
  for (const auto& [arguments, opens] : kCases) {
    sent.clear();
    OpenProjectOfCommandLine(arguments);
    if (opens) {
      EXPECT_THAT(sent, ElementsAre(fmt::format("dcip://PluginDravel.PlugDravel/OpenProject {}", opens)));
    } else {
      EXPECT_THAT(sent, IsEmpty()) << FromQt(arguments.join(' '));
    }
  }
}

TEST(PlugInTest, OpensTheLastProjectWhenAFileOrFolderIsThere) {
  EnsureApplication();
  const auto plug_in = CreateInstance<IDispatch>(kPlugInProgId);
  const fs::path root = CRResolveEnvVariable("$[ConfigRoot]");
  CQelPropUserWorkspace workspace;
  // A relative path, which the command has to look up under the configuration root.
  workspace.last_project.value = "工程/last";
  workspace.open_last_project.value = 1;
  // The command reads the stored settings and not this object, so they are saved before the first
  // call.
  ASSERT_TRUE(CHSavePropToSolution(workspace));

  const auto open_last = [&] {
    const Variant event = Variant::Unknown(CreateEventArg({}).get());
    return CallByName(plug_in.get(), "OpenLastProject", {&event, 1});
  };
  // S_FALSE while nothing exists at the path, S_OK for a folder and for a file. The file is empty,
  // so the answer tells only that something is there.
  EXPECT_EQ(open_last(), S_FALSE);
  fs::create_directories(root / "工程/last");
  EXPECT_EQ(open_last(), S_OK);
  // The folder has to go before a file can take the same name.
  fs::remove(root / "工程/last");
  ReplaceFile(root / "工程/last", "");
  EXPECT_EQ(open_last(), S_OK);
}

TEST(PlugInTest, AStoredFlagThatIsNoNumberIsRefusedAndKeepsTheFlag) {
  CQelPropUserWorkspace workspace;
  workspace.open_last_project.value = 1;
  // The whole text must be a number: 1x is refused although it begins with one, and an empty text
  // does not count as 0.
  for (const char* damaged : {"是", "", "1x"}) {
    EXPECT_FALSE(workspace.open_last_project.OnSetValue(Variant::Text(damaged))) << damaged;
    EXPECT_EQ(workspace.open_last_project.value, 1) << damaged;
  }
  // The flag was 1 until here, so 0 shows that a good text is still taken after the refusals.
  EXPECT_TRUE(workspace.open_last_project.OnSetValue(Variant::Text("0")));
  EXPECT_EQ(workspace.open_last_project.value, 0);
}

TEST(PlugInTest, AboutTellsWhatTheLibraryIsAndAClosedProjectLeavesAnEmptyView) {
  Desktop desktop;
  ScriptedUser user;
  const auto plug_in = CreateInstance<IDispatch>(kPlugInProgId);
  const Variant event = Variant::Unknown(CreateEventArg({}).get());
  EXPECT_EQ(CallByName(plug_in.get(), "About", {&event, 1}), S_OK);
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("Lumbra")));

  // The view is first sent far off, so only the message that follows can bring it back to the
  // rectangle from 0, 0 to 800, 600.
  CLGoToRect({5000, 5000, 5010, 5010});
  plug_in.As<IMessagePort>()->OnMessage(41997, {}, nullptr);
  D_RECT shown;
  ASSERT_TRUE(CLGetCurrRect(&shown));
  EXPECT_TRUE(EMIsRectInRect({0, 0, 800, 600}, shown)) << shown.xmin << " " << shown.ymax;
}

TEST(PlugInTest, QuietensThePlatform) {
  ScriptedUser user;
  // The report of a database that failed to open is swallowed, while the full disk still reaches
  // the user: the filter goes by the text and does not silence everything.
  MessageBox({"甲: 数据库打开失败"});
  MessageBox({"磁盘已满"});
  EXPECT_THAT(user.messages, ElementsAre("磁盘已满"));

  const ProgressHandle first = dmStartProgress(), second = dmStartProgress();
  // A handle can be ended once; the second attempt answers false and leaves the other progress
  // alone.
  EXPECT_TRUE(dmEndProgress(first) && !dmEndProgress(first));
  dmSetPos(second, 10);
  dmSetStep(second, 5);
  // Another thread gets 0 and moves nothing. Joining at once keeps the order fixed: the position
  // is still 10 when the next line runs.
  std::jthread([&] { EXPECT_EQ(dmSetPos(second, 99), 0); }).join();
  // Both calls return the position before the move: the step of 5 goes from 10 to 15 and returns
  // 10, then the offset of 1 returns 15.
  EXPECT_EQ(dmStepIt(second), 10);
  EXPECT_EQ(dmOffsetPos(second, 1), 15);
  dmEndProgress(second);
}

/// Notes the folder that is current when the tree asks for a menu.
class MenuSpy final : public Object<MenuSpy, IDCAppModule> {
 public:
  HRESULT SetEvent(IDCEventArg*) override {
    // The current folder belongs to the whole process and is restored afterwards, so it has to be
    // noted during the call.
    folders.push_back(fs::current_path());
    return S_OK;
  }
  std::vector<fs::path> folders;
};

TEST(MenuFileTest, TheItemMenuIsAskedForInTheResourceFolder) {
  Desktop desktop;
  const Ref<MenuSpy> spy = MenuSpy::Create();
  // The spy takes the place of the module that the tree asks for its menus.
  dynamic_cast<CQelProjectTree&>(desktop.tree()).SetIDCAppModule(spy.get());
  const fs::path before = fs::current_path();
  const fs::path resources = SiteFolder() / "菜单资源";
  fs::create_directories(resources);
  CXGetDataCenter(CLGetGlobalQelData())->SetDCAttr("MenuPath", resources.string());

  desktop.Click("");
  // No entry has this name. The choice only makes the tree ask for its menu, which adds one folder
  // to the spy's list each time.
  desktop.Choose("none");
  CXGetDataCenter(CLGetGlobalQelData())->SetDCAttr("MenuPath", "");
  desktop.Choose("none");
  EXPECT_THAT(spy->folders, ElementsAre(resources, before)) << "no folder beside the program";
  EXPECT_EQ(fs::current_path(), before);
}

/// The context menus' commands that no entry of the command library answers, as the menus were shipped.
constexpr std::string_view kCommandsWithoutEntry[] = {"子类型管理/查看属性表"};

// Goes through submenus at any depth. The recursion comes before the skip, because the entry that
// holds a submenu may have no command itself, and its children would otherwise go unchecked.
void ExpectEveryCommandKnown(const CommandLibrary& library, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    ExpectEveryCommandKnown(library, entry.entries);
    if (entry.command.empty() || std::ranges::count(kCommandsWithoutEntry, entry.command) > 0) continue;
    // The first part is the group and the last the label; for a command of more than two parts the
    // middle is dropped.
    const auto [group, label] = std::pair(Split(entry.command, '/').front(), Split(entry.command, '/').back());
    EXPECT_FALSE(library.FunctionOf(group, label).empty()) << entry.command;
  }
}

TEST(PlugInTest, NamesEachCommandOnceForMenusToolBarAndCalls) {
  Desktop desktop;
  const CommandLibrary& library = *CommandLibrary::Find(kPlugInName);
  for (const ContextMenu& menu : ContextMenus()) ExpectEveryCommandKnown(library, menu.entries);

  // Every entry that the plug-in answers is enabled in the menu bar, under the label and with the icon it declares.
  // Whatever adds to the tree is handed the group that it goes into.
  const auto plug_in = CreateInstance<IDispatch>(kPlugInProgId);
  std::map<QString, bool> enabled;
  for (const QAction* action : desktop.window().menuBar()->findChildren<QAction*>())
    enabled[action->text()] = action->isEnabled();
  for (const CommandLibrary::Group& group : library.groups()) {
    for (const CommandLibrary::Command& command : group.commands) {
      DISPID id = 0;
      // A label that is missing from the menu bar reads as false here. The test thus fails both
      // for a command the plug-in answers but the menu lacks or disables, and for an enabled one
      // it does not answer.
      EXPECT_EQ(enabled[ToQt(command.label)], plug_in->GetIDOfName(command.function, &id) == S_OK) << command.function;
      EXPECT_TRUE(command.icon.empty() || !IconNamed(command.icon).isNull()) << command.icon;
      const bool adds = command.function.starts_with("Append") || command.function == "CreateItem";
      EXPECT_EQ(command.argument == CommandLibrary::Argument::kItemsGroup, adds) << command.function;
    }
  }
  EXPECT_EQ(library.CommandOf("RemoveItem")->argument, CommandLibrary::Argument::kSelectedItems);
  EXPECT_EQ(library.CommandOf("RenameItem")->argument, CommandLibrary::Argument::kCurrentItem);

  // The groups' topics place their menus, and the desktop's own view menus follow the layers'.
  std::vector<std::string> titles;
  // Only the bar's own titles, in their order from left to right, while the search above also
  // reached the entries inside the menus.
  for (const QAction* action : desktop.window().menuBar()->actions()) titles.push_back(FromQt(action->text()));
  EXPECT_THAT(titles, ElementsAre("工程管理", "图层管理", "数据", "视图", "限制显示", "图层号", "专题图管理",
                                  "范围控制", "子类型管理", "地图集管理", "服务图层管理", "主场景"));

  // The library lists no entry for the pool; the desktop's 数据 menu calls it by name.
  DISPID pool = 0;
  EXPECT_EQ(library.CommandOf("OpenProjectPool"), nullptr);
  EXPECT_EQ(plug_in->GetIDOfName("OpenProjectPool", &pool), S_OK);
  EXPECT_EQ(pool, 0x2006B);

  const auto* const bar = desktop.window().findChild<QToolBar*>();
  ASSERT_TRUE(bar);
  const auto commands = std::ranges::count_if(bar->actions(), [](QAction* action) { return !action->isSeparator(); });
  // Empty names in the table stand for separators, so both sides count commands only.
  EXPECT_EQ(commands, std::ranges::count_if(kToolBarEntries, [](std::string_view name) { return !name.empty(); }));
}

TEST(MenuFileTest, StaysInItsFolderKeepsItsTimeAndFollowsTheSetting) {
  // Only the last part of the name is used, with either kind of slash as separator, so the path
  // cannot leave the menus folder.
  const fs::path file = MenuFilePath("..\\../Deploy-Map.xml");
  EXPECT_EQ(file, SettingsFolder() / "menus/Deploy-Map.xml");
  // The first call has a path without a file name, the second a type that has no menu. Neither may
  // report success.
  EXPECT_FALSE(WriteMenuForType("GROUP", MenuFilePath("a/..")) || WriteMenuForType("OTHER", file));

  const auto menu_with = [&](const std::string& switched_off) {
    std::string setting;
    // Each word becomes one switch set to 0: GMap GDem gives HasGMap and HasGDem.
    for (const std::string& key : Split(switched_off, ' ')) setting += "<Has" + key + ">0</Has" + key + ">";
    ReplaceFile(SiteFolder() / "MenuSetting.xml", "<S>" + setting + "<HasWMTS>false</HasWMTS></S>");
    EXPECT_TRUE(WriteMenuForType("group", file));
    return FromGbk(*ReadFile(file));
  };
  // WMTS is still listed although its setting reads false: only a 0 switches an entry off, as the
  // last call with WMTS among the words shows.
  EXPECT_THAT(menu_with(""), AllOf(StartsWith(R"(<?xml version="1.0" encoding="gb2312"?>)"),
                                   HasSubstr("<COM>nip://Qel数据管理/图层管理/追加谷歌地图</COM>"), HasSubstr("WMTS")));

  // An entry without an icon may still have an empty icon element.
  const auto entry_of = [&](std::string_view type, std::string_view label) {
    EXPECT_TRUE(WriteMenuForType(type, file));
    const std::string menu = FromGbk(*ReadFile(file));
    const size_t start = menu.find(fmt::format(R"(<subnode name="{}">)", label));
    return start == std::string::npos ? "" : menu.substr(start, menu.find("</subnode>", start) - start);
  };
  EXPECT_THAT(entry_of("#ROOT", "重定位数据库..."), HasSubstr("<ICON />"));
  EXPECT_THAT(entry_of("MAPSET", "按图形显示"), AllOf(HasSubstr("<COM>"), Not(HasSubstr("ICON"))));

  // Set back by a day after the earlier writes. The menus written next differ in content, so
  // finding the same time at the end means that writing put it back.
  const auto long_ago = fs::last_write_time(file) - std::chrono::hours(24);
  fs::last_write_time(file, long_ago);
  // Each switch removes its own entry: BMap takes away the vector map, while the imagery of the
  // same service stays until BDem is named too.
  EXPECT_THAT(menu_with("GMap GDem BMap"),
              AllOf(Not(HasSubstr("Google")), Not(HasSubstr("百度 矢量")), HasSubstr("百度 影像")));
  // With every service switched off the submenu would be empty, so it disappears as well.
  EXPECT_THAT(menu_with("GMap GDem BMap BDem TMap TDem Dynamic WMTS"), Not(HasSubstr("添加服务图层")));
  EXPECT_EQ(fs::last_write_time(file), long_ago);
}

}  // namespace
}  // namespace lumbra
