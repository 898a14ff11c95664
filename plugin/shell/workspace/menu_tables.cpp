/*
 * Holds the context menus as constant tables and finds the one for a type of node. Entries that
 * several menus use are named constants, which the tables copy by value, so a constant has to be
 * defined above the tables that use it: objects of one file are initialised from top to bottom.
 * For the same reason the lookups must not be called while another file's globals are being
 * initialised. Some menus keep a shared command and icon but give them their own label.
 */
#include "plugin/shell/workspace/menu_tables.h"

#include "platform/object/text.h"
#include "plugin/shell/workspace/menu_files.h"

namespace lumbra {
namespace {

// Label and command differ in wording: what the menu calls opening runs "编辑", and what kLock calls
// locking runs "可见". Search for the command text, not the label, to find what an entry runs.
const MenuEntry kOpen{"打开图层", "图层管理/编辑", "editable.ico"};
const MenuEntry kClose{"关闭图层", "图层管理/不可见", "unvisible.ico"};
const MenuEntry kLock{"锁定图层", "图层管理/可见", "visible.ico"};
const MenuEntry kActivate{"设为当前编辑图层", "图层管理/当前编辑", "active.ico"};
// This and the next two are the counterparts of kOpen, kClose and kLock for the sublayers. They
// have commands of their own, so a change to the single-layer entries does not reach them.
const MenuEntry kOpenAll{"打开所有子图层", "图层管理/所有子图层编辑", "groupeditable.ico"};
const MenuEntry kCloseAll{"关闭所有子图层", "图层管理/所有子图层不可见", "groupunvisible.ico"};
const MenuEntry kLockAll{"锁定所有子图层", "图层管理/所有子图层可见", "groupvisible.ico"};
// The menu for a multiple selection takes the command and icon from here under another label.
const MenuEntry kEditAll{"统改子图层属性...", "图层管理/统改图层属性", "attrview.ico"};
// The menu of "OCLS" reuses this command and icon under a shorter label, so a new command here
// changes that menu too, while a new label does not.
const MenuEntry kTable{"查看和编辑属性表格", "图层管理/查看属性表", "attrtable.ico"};
const MenuEntry kStructure{"修改属性结构", "图层管理/属性结构设置", "attrset.ico"};
const MenuEntry kRename{"重命名", "图层管理/重命名", "rename.ico"};
const MenuEntry kRemove{"移除", "图层管理/删除图层", "deletelayer.ico"};
// The root menu has an entry with the same label that runs "工程管理/工程属性". It is written out in its
// table and does not follow changes made here.
const MenuEntry kProperties{"高级属性...", "图层管理/图层属性", "attrview.ico"};
const MenuEntry kAddLayer{"添加图层...", "图层管理/追加图层", "addlayer.ico"};
const MenuEntry kAddGroup{"添加组", "图层管理/追加组图层", "groupadd.ico"};

const MenuEntry kGoToRange{"跳转至图层空间范围", "范围控制/设为当前显示范围", "eye.ico"};
const MenuEntry kMinScale{"设为最小显示比率", "范围控制/设置最小比例", "minrange.ico"};
const MenuEntry kMaxScale{"设为最大显示比率", "范围控制/设置最大比例", "maxrange.ico"};
const MenuEntry kResetRange{"重置空间范围", "范围控制/重置空间范围", "resetrange.ico"};
// Has no command, which makes it a submenu. The entries are copies, so the three constants must be
// defined before it.
const MenuEntry kRange{.name = "空间范围", .entries = {kGoToRange, kMinScale, kMaxScale}};
// Differs from kRange by the reset entry. The feature class and "NETSLIN"/"NETSPNT" menus use this
// one; the other menus with a range submenu use kRange.
const MenuEntry kClassRange{.name = "空间范围", .entries = {kGoToRange, kMinScale, kMaxScale, kResetRange}};

// ReadServiceMenuSetting names these entries and separators by their text. A name changed here
// alone no longer matches its switch, and the separators need distinct names because they are
// removed by name.
const MenuEntry kAddService{.name = kServiceSubmenu,
                            .entries = {
                                {"Google Map 矢量地图", "图层管理/追加谷歌地图", "影像.ico"},
                                {"Google Map 影像地图", "图层管理/追加谷歌影像", "影像.ico"},
                                {"s1"},
                                {"百度 矢量地图", "图层管理/追加百度地图", "影像.ico"},
                                {"百度 影像地图", "图层管理/追加百度影像", "影像.ico"},
                                {"s2"},
                                {"天地图 矢量地图", "图层管理/追加天地图地图", "影像.ico"},
                                {"天地图 影像地图", "图层管理/追加天地图影像", "影像.ico"},
                                {"s3"},
                                {"动态瓦片裁剪服务", "图层管理/追加动态瓦片裁剪服务", "影像.ico"},
                                {"s4"},
                                {"WMTS 标准服务", "图层管理/追加服务图层", "影像.ico"},
                            }};

// clang-format off
const ContextMenu kMenus[] = {
    {{kRootMenu}, "根结点菜单",
     {kAddLayer, kAddService, kAddGroup, {"s"}, kOpenAll, kCloseAll, kLockAll, {"s2"},
      {"按图层类型对子图层排序", "图层管理/按约束类型排序", "sort.ico"}, {"s3"},
      kRename, {"重定位数据库...", "工程管理/工程重定向", ""}, {"s4"}, {"高级属性...", "工程管理/工程属性", "attrview.ico"}}},
    {{"GROUP"}, "组图层菜单",
     {{"打开组", kOpen.command, kOpen.icon}, {"关闭组", kClose.command, kClose.icon}, {"锁定组", kLock.command, kLock.icon},
      {"s"}, kAddLayer, kAddService, kAddGroup, {"s1"}, kOpenAll, kCloseAll, kLockAll, kEditAll, {"s2"},
      {"按数据类型对子图层排序", "图层管理/按约束类型排序", "sort.ico"}, {"s3"}, kRename, kRemove}},
    {{"SUBTYPE"}, "通用图层菜单",
     {{"打开", "子类型管理/可见", "editable.ico"}, {"关闭", "子类型管理/不可见", "unvisible.ico"},
      {"查看属性表", "子类型管理/查看属性表", "attrtable.ico"}},
     "20091222 022222"},
    {{"SFCLSLIN", "SFCLSPNT", "SFCLSREG", "FCLS", "ACLS", "67LIN", "67REG", "67PNT"}, "通用图层菜单",
     {kOpen, kClose, kLock, kActivate, {"s"}, kClassRange, {"s1"}, kTable, kStructure, {"s4"}, {"s5"},
      kRename, kRemove, {"s6"}, kProperties},
     "通用图层菜单"},
    {{"NETSLIN", "NETSPNT"}, "通用图层菜单",
     {kOpen, kClose, kLock, kActivate, {"s"}, kClassRange, {"s1"}, kTable, kStructure, {"s4"}, kProperties},
     "通用图层菜单"},
    {{"NCLS", "QELNCLS"}, "网络类菜单",
     {kOpen, kClose, kLock, kActivate, {"s"}, kOpenAll, kCloseAll, kLockAll, kEditAll, {"s1"}, kRange, {"s2"},
      kRename, kRemove, {"s3"}, kProperties}},
    {{"RCAT"}, "栅格目录菜单", {kRange, {"s"}, kRename, kRemove, {"s1"}, kProperties}},
    {{"RDS"}, "栅格数据菜单", {kRange, {"s"}, kRename, kRemove, {"s1"}, kProperties}},
    {{"MAPSET"}, "地图集菜单",
     {kOpen, kClose, kLock, kActivate, {"s"},
      {"按接图表显示", "地图集管理/图框显示"}, {"按图形显示", "地图集管理/图形显示"},
      {"接图表和图形同时显示", "地图集管理/混合显示"}, {"s1"}, kRange, {"s2"}, kRename, kRemove, {"s3"}, kProperties}},
    {{"OCLS"}, "对象类菜单",
     {kOpen, kClose, kLock, kActivate, {"s"}, {"查看属性表", kTable.command, kTable.icon}, kStructure, {"s1"},
      kRename, kRemove, {"s2"}, kProperties}},
    {{"TIN"}, "三维图层菜单",
     {kOpen, kClose, kLock, kActivate, {"s"}, kRename, kRemove, {"s1"}, {"属性", kProperties.command, kProperties.icon}}},
    {{"IMG"}, "网络类菜单",
     {kOpen, kClose, {"s"}, kRange, {"s1"},
      {"修改投影参数", "服务图层管理/动态投影设置", "layermanage.ico"},
      {"导入投影参数", "服务图层管理/动态投影参数导入", "superaddlayer.ico"},
      {"导出投影参数", "服务图层管理/动态投影参数导出", "exportlayer.ico"},
      {"修改复位范围", "服务图层管理/复位范围设置", "resetrange.ico"}, {"s2"}, kRename, kRemove, {"s3"}, kProperties}},
    {{"UNKNOWNLAYER"}, "未知节点菜单", {kRename, kRemove}},
    {{kMultipleSelectionMenu}, "复合图层菜单",
     {{"打开选定的图层", kOpen.command, kOpen.icon}, {"关闭选定的图层", kClose.command, kClose.icon},
      {"锁定选定的图层", kLock.command, kLock.icon}, {"s"}, {"移除选定的图层", kRemove.command, kRemove.icon}, {"s2"},
      {"统改图层属性...", kEditAll.command, kEditAll.icon}}},
};
// clang-format on

}  // namespace

// Views the static table itself, so the span stays valid until the program ends.
std::span<const ContextMenu> ContextMenus() { return kMenus; }

const ContextMenu* ContextMenuOf(std::string_view node_type) {
  // The first match in table order wins, so a type belongs in one row only.
  for (const ContextMenu& menu : kMenus) {
    // Types that share a row share the menu: "67lin" and "FCLS" both return the address of the
    // same element.
    for (const std::string_view type : menu.node_types) {
      if (EqualsNoCase(type, node_type)) return &menu;
    }
  }
  // WriteMenuForType turns this null into false before it touches the file.
  return nullptr;
}

}  // namespace lumbra
