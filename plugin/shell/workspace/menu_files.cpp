/*
 * Turns one of the built-in context menus into an XML file encoded as GB2312. WriteMenuForType
 * copies the menu from the shared table, takes out the services that the site's setting switches
 * off, builds the XML and replaces the target file. The filter works by display name, so the names
 * in the pairs below must equal those in the menu tables character for character.
 */
#include "plugin/shell/workspace/menu_files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "plugin/shell/plug_dravel.h"
#include "plugin/shell/workspace/menu_tables.h"

namespace lumbra {
namespace {

using Names = std::set<std::string_view>;

struct ServiceSwitch {
  std::string_view key;
  std::string_view entry;
};

/// A pair's separator goes when both of its services are off.
constexpr struct {
  ServiceSwitch services[2];
  std::string_view separator;
} kServicePairs[] = {
    {{{"HasGMap", "Google Map 矢量地图"}, {"HasGDem", "Google Map 影像地图"}}, "s1"},
    {{{"HasBMap", "百度 矢量地图"}, {"HasBDem", "百度 影像地图"}}, "s2"},
    {{{"HasTMap", "天地图 矢量地图"}, {"HasTDem", "天地图 影像地图"}}, "s3"},
    {{{"HasDynamic", "动态瓦片裁剪服务"}, {"HasWMTS", "WMTS 标准服务"}}, "s4"},
};

/// The entries of the service submenu that the site has switched off.
Names ReadServiceMenuSetting() {
  CXMLDocment setting;
  setting.Open(SiteFolder() / "MenuSetting.xml");

  // The views point at the literals of kServicePairs, so the set stays valid after this function
  // returns.
  Names off;
  for (const auto& [services, separator] : kServicePairs) {
    for (const auto& [key, entry] : services) {
      // An entry goes for the exact text "0" and stays for any other text.
      if (setting.Root().Child(key).Text() == "0") off.insert(entry);
    }
    // Asked after both services of the pair are read. With HasGMap and HasGDem at "0" the set
    // holds both names and "s1"; with one of them at "0" it holds that name alone.
    if (off.contains(services[0].entry) && off.contains(services[1].entry)) off.insert(separator);
  }
  return off;
}

void FilterServiceMenu(std::vector<MenuEntry>& entries) {
  const auto services = std::ranges::find(entries, kServiceSubmenu, &MenuEntry::name);
  if (services == entries.end()) return;

  // The capture reads the setting once for the whole submenu, not once per entry.
  std::erase_if(services->entries,
                [off = ReadServiceMenuSetting()](const MenuEntry& entry) { return off.contains(entry.name); });
  // A submenu without entries must go, because AppendEntries would write it as a separator.
  if (services->entries.empty()) entries.erase(services);
}

void AppendEntries(CXMLNode parent, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    CXMLNode element = parent.AppendChild("subnode");
    element.SetAttribute("name", entry.name);
    if (!entry.command.empty()) {
      element.AppendChild("COM", fmt::format("nip://{}/{}", kPlugInName, entry.command));
      // An icon of empty text still gives an empty ICON element; an entry without an icon gets no
      // element.
      if (entry.icon) element.AppendChild("ICON", *entry.icon);
    } else if (entry.entries.empty()) {
      element.AppendChild("AliasName", "--------");
      element.AppendChild("Type", "16");
      element.AppendChild("MENUTYPE", "SEPARATOR");
    }
    // Does nothing for commands and separators, whose entries are empty, which also ends the
    // recursion.
    AppendEntries(element, entry.entries);
  }
}

CXMLDocment ToXml(const ContextMenu& menu) {
  CXMLDocment document;
  CXMLNode center = document.CreateRoot("datacenter");
  center.SetAttribute("version", "1.0");
  center.SetAttribute("name", menu.title);
  center.SetAttribute("department", "");
  center.SetAttribute("createtime", menu.created);

  CXMLNode resources = center.AppendChild("extend");
  resources.SetAttribute("key", "ResPath");
  resources.SetAttribute("value", R"($[MainRoot]DataCenter\res\新工作空间)");

  CXMLNode root = center.AppendChild("root");
  root.AppendChild("AliasName", menu.title);
  AppendEntries(root, menu.entries);
  return document;
}

}  // namespace

bool WriteMenuForType(std::string_view node_type, const std::filesystem::path& file) {
  const ContextMenu* const whole = ContextMenuOf(node_type);
  if (!whole) return false;
  // The table is shared and constant, so the filter works on a copy.
  ContextMenu menu = *whole;
  FilterServiceMenu(menu.entries);

  struct stat before {};
  // Taken before the replacement, while the old time stamps can still be read.
  const bool existed = stat(file.c_str(), &before) == 0;
  // The declaration is put in front by hand, so ToBytes is told to leave its own out.
  const std::string bytes = R"(<?xml version="1.0" encoding="gb2312"?>)"
                            "\n" +
                            ToXml(menu).ToBytes({.gb2312 = true, .declaration = false, .indented = true});
  if (IsFolder(file) || !ReplaceFile(file, bytes)) return false;

  const timespec times[] = {before.st_atim, before.st_mtim};
  // The result is ignored: the menu counts as written even if its time stamps cannot be set.
  if (existed) utimensat(AT_FDCWD, file.c_str(), times, 0);
  return true;
}

}  // namespace lumbra
