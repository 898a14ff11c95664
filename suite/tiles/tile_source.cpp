/*
 * Resolves a service URL into a tile source, and a tile of that source into a web address or file
 * path. The table of built-in services is searched first; other URLs are accepted only for the OGC
 * type, as a link to an XML file or as a WMTS text with a name and an address. Built-in services
 * take their address from a file in the site's settings folder, unless the active projection
 * settings supply one. WmtsUrl composes the text that WmtsSourceOf takes apart.
 */
#include "suite/tiles/tile_source.h"

#include <fmt/format.h>

#include <QUrl>

#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "suite/tiles/projection_config.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr std::string_view kWmtsPrefix = "WMTS,";
constexpr std::string_view kLinkPrefix = "file:///";
constexpr std::string_view kSourceElement = "Source";
constexpr int kDeepestLevelOfAll = 24;

struct BuiltInService {
  std::string_view type;
  std::string_view url;
  std::string_view name;
  bool is_overlay = false;
  /// A key of the projection settings that may hold the address.
  std::string ServiceSettings::*base_address = nullptr;
};

// Type and URL together select a row, by exact comparison. The name also finds the service's entry
// in the sources file, so renaming a row here cuts it off from an address already filled in there.
constexpr BuiltInService kBuiltInServices[] = {
    {kConfigurableService, "auto:VectorMap", "Google 矢量地图", false, &ServiceSettings::map_url},
    {kConfigurableService, "auto:SatelliteImage", "Google 影像地图", false, &ServiceSettings::satellite_url},
    {kConfigurableService, "auto:RoadNameData", "Google 道路注记", true, &ServiceSettings::road_name_url},
    {kConfigurableService, "auto:BaiduVector", "百度矢量地图"},
    {kConfigurableService, "auto:BaiduSatellite", "百度影像地图"},
    {kConfigurableService, "auto:BaiduRoadName", "百度道路注记", true},
    {kOgcService, "INTERNAL_FORMAT_TIANDITU_VECTOR,", "天地图矢量地图"},
    {kOgcService, "INTERNAL_FORMAT_TIANDITU_VECTOR_NOTE,", "天地图矢量注记", true},
    {kOgcService, "INTERNAL_FORMAT_TIANDITU_SATELITE,", "天地图影像地图"},
    {kOgcService, "INTERNAL_FORMAT_TIANDITU_SATELITE_NOTE,", "天地图影像注记", true},
    {kOgcService, "INTERNAL_FORMAT_DYNAMIC,", "动态瓦片"},
};

/// The file that holds the addresses of the built-in services. When it is missing, one to fill in is written.
std::filesystem::path EnsureSourcesFile() {
  const std::filesystem::path file = SettingsFolder() / "TileSources.xml";
  // An existing file is left as it is, which preserves the addresses and keys entered in it.
  if (IsFile(file)) return file;

  CXMLDocment document;
  CXMLNode root = document.CreateRoot("TileSources");
  for (const BuiltInService& service : kBuiltInServices) {
    CXMLNode entry = root.AppendChild(kSourceElement);
    entry.SetAttribute("name", service.name);
    entry.SetAttribute("address", "");
    entry.SetAttribute("key", "");
    entry.SetAttribute("maxlevel", std::to_string(TileSource().deepest_level));
  }
  document.Save(file, {.indented = true});
  return file;
}

std::string PercentEncoded(std::string_view text) { return QUrl::toPercentEncoding(ToQt(text)).toStdString(); }

void ReadEntry(const CXMLNode& entry, TileSource& source) {
  source.address = Trim(entry.Attribute("address").value_or(""));
  source.access_key = entry.Attribute("key").value_or("");
  // Without a readable number the source keeps its default level. Clamping happens in 64 bits,
  // before the cast, so a huge number cannot wrap: 30 becomes 24, and -1 becomes 0.
  if (const auto level = ParseInteger(entry.Attribute("maxlevel").value_or(""))) {
    source.deepest_level = static_cast<int>(std::clamp<int64_t>(*level, 0, kDeepestLevelOfAll));
  }
}

/// A layer refuses a name that looks like a configuration file's.
std::string LayerNameFor(std::string_view name) {
  // The suffix moves the extension away from the end: "roads.xml" becomes "roads.xml 服务". An empty
  // name gets a general one.
  return std::string(name.empty() ? "服务图层" : name) + (EndsWithNoCase(name, ".xml") ? " 服务" : "");
}

TileSource SourceOf(const BuiltInService& service) {
  TileSource source{
      .name = std::string(service.name), .settings_file = EnsureSourcesFile(), .is_overlay = service.is_overlay};

  CXMLDocment document;
  document.Open(source.settings_file);
  for (const CXMLNode& entry : document.Root().Children(kSourceElement)) {
    // The loop does not stop at a match, so of several entries with the same name the last one
    // supplies address and key.
    if (entry.Attribute("name") == service.name) ReadEntry(entry, source);
  }

  const ServiceSettings& settings = ProjectionConfig::OfSite().active();
  // An address in the settings wins over the one in the file, but the access key and the deepest
  // level still come from the file.
  if (service.base_address && !(settings.*service.base_address).empty()) {
    source.address = settings.*service.base_address;
  }
  return source;
}

std::optional<TileSource> WmtsSourceOf(std::string_view url) {
  // The search starts behind the prefix, whose own comma would otherwise be found. In
  // "WMTS,Roads,tiles/{z}" it finds position 10, which gives the name "Roads" and the address
  // "tiles/{z}". Further commas belong to the address.
  const size_t comma = url.find(',', kWmtsPrefix.size());
  if (!url.starts_with(kWmtsPrefix) || comma == url.npos || comma + 1 == url.size()) return std::nullopt;

  // The settings file is given here for its folder, from which LocationOf resolves a relative
  // address.
  return TileSource{.name = LayerNameFor(url.substr(kWmtsPrefix.size(), comma - kWmtsPrefix.size())),
                    .address = std::string(url.substr(comma + 1)),
                    .settings_file = EnsureSourcesFile()};
}

std::optional<TileSource> LinkedSourceOf(std::string_view url) {
  // Subtracting one keeps the last slash of the prefix, so NativePath receives a text such as
  // "/maps/a.xml".
  TileSource source{.settings_file = NativePath(url.substr(kLinkPrefix.size() - 1)).lexically_normal()};
  CXMLDocment document;
  if (!EndsWithNoCase(url, ".xml") || !document.Open(source.settings_file)) return std::nullopt;
  if (document.Root().Name() != "MapServerConfig") return std::nullopt;

  source.name = LayerNameFor(document.Root().Attribute("name").value_or(""));
  ReadEntry(document.Root(), source);
  return source;
}

}  // namespace

std::optional<TileSource> TileSource::Of(std::string_view service_type, std::string_view url) {
  for (const BuiltInService& service : kBuiltInServices) {
    if (service.type == service_type && service.url == url) return SourceOf(service);
  }
  if (service_type != kOgcService) return std::nullopt;
  return StartsWithNoCase(url, kLinkPrefix) ? LinkedSourceOf(url) : WmtsSourceOf(url);
}

std::string TileSource::LocationOf(TileId tile) const {
  const std::string level = std::to_string(tile.level);
  const std::string column = std::to_string(tile.column);
  const std::string row = std::to_string(tile.row);
  // Encoding the key keeps characters such as & from splitting a query. It also turns braces into
  // %7B and %7D, so later replacements find no placeholder inside the key.
  const std::pair<std::string_view, std::string> fields[] = {
      {"{z}", level},          {"{x}", column},       {"{y}", row},       {"{key}", PercentEncoded(access_key)},
      {"{TileMatrix}", level}, {"{TileCol}", column}, {"{TileRow}", row},
  };

  std::string location = address;
  // An address without a brace is taken as the root of a tile tree, and must get its pattern
  // before the replacements run. "tiles/" becomes "tiles/{z}/{x}/{y}.png", and level 3, column 6,
  // row 2 then give "tiles/3/6/2.png".
  if (!Contains(location, "{")) location = std::string(TrimRight(location, "/")) + "/{z}/{x}/{y}.png";
  for (const auto& [placeholder, value] : fields) location = ReplaceAll(location, placeholder, value);
  // A relative path starts at the folder of the settings file, while an absolute one replaces that
  // folder under the rules of std::filesystem.
  return IsWebAddress(location) ? location : (settings_file.parent_path() / NativePath(location)).string();
}

std::string WmtsUrl(std::string_view address, std::string_view layer, std::string_view matrix_set) {
  std::string pattern(address);
  // A local path, or an address that already has placeholders, is passed on unchanged.
  if (IsWebAddress(address) && !Contains(address, "{")) {
    // Separators at the end are trimmed before one is added: a plain address gets "?", and one
    // that already has a query such as "?map=a" gets "&". The doubled braces come out single and
    // leave {z}, {y} and {x} for LocationOf.
    pattern = fmt::format(
        "{}{}SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER={}&STYLE=default&FORMAT=image/png&TILEMATRIXSET={}"
        "&TILEMATRIX={{z}}&TILEROW={{y}}&TILECOL={{x}}",
        TrimRight(address, "?&"), Contains(TrimRight(address, "?"), "?") ? '&' : '?', PercentEncoded(layer),
        PercentEncoded(matrix_set));
  }
  // Commas in the layer name become spaces, because WmtsSourceOf ends the name at the first comma
  // it meets.
  return fmt::format("{}{},{}", kWmtsPrefix, ReplaceAll(layer, ",", " "), pattern);
}

bool IsWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

}  // namespace lumbra
