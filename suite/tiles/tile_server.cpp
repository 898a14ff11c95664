/*
 * Shows a tile source as a map layer and answers named requests about it. Draw resolves the stored
 * URL into a source, lets TileWarp choose the tiles, has the loader fetch them, and paints the
 * warped picture with a banner on top if something is lacking. CQelBMS exposes the site's
 * projection settings through the same named properties, and CQelOGC offers a dialog for a URL.
 * The plane is fetched from ProjectionConfig for each drawing, so changed settings show at the
 * next one.
 */
#include "suite/tiles/tile_server.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "suite/tiles/projection_config.h"
#include "suite/tiles/tile_warp.h"
#include "suite/tiles/wmts_dialog.h"

namespace lumbra {
namespace {

/// A line across the top of the map that tells why the service shows nothing, or not all that it should.
void DrawBanner(Painter& painter, const TileSource& source, std::string_view text) {
  constexpr double kLineHeight = 24;
  // An overlay writes on the second line, so that its message does not cover that of the base
  // layer.
  const double top = source.is_overlay ? kLineHeight : 0;

  painter.FillRect({0, top, 1.0 * painter.image().width(), top + kLineHeight}, {255, 244, 204});
  painter.DrawText({8, top + kLineHeight - 5}, text, {.color = kBlack, .height = 14});
}

/// From "x,y" to the same form.
HRESULT Convert(std::string_view text, void (TilePlane::*convert)(std::span<D_DOT>), Variant* answer) {
  const std::vector<std::string> fields = Split(text, ',');
  if (fields.size() != 2) return E_INVALIDARG;

  // A field that is no number becomes NAN and is left to the isfinite test below, as is a point
  // without a place on the other side.
  D_DOT point{ParseDouble(fields[0]).value_or(NAN), ParseDouble(fields[1]).value_or(NAN)};
  (*ProjectionConfig::OfSite().Plane().*convert)({&point, 1});
  if (!std::isfinite(point.x + point.y)) return E_FAIL;
  return Give(answer, Variant::Text(fmt::format("{:.10f},{:.10f}", point.x, point.y)));
}

}  // namespace

HRESULT TileServer::PutURL(std::string_view url) {
  const auto source = TileSource::Of(Type(), url);
  if (!source || GbkSize(url) > kLongestServerUrl) return E_INVALIDARG;

  url_ = url;
  name_ = source->name;
  return S_OK;
}

HRESULT TileServer::Draw(IDisplay* display) {
  // Reset before the early returns, so that an earlier cancellation is not reported for this
  // drawing.
  last_draw_cancelled_ = false;
  // The source is resolved anew for each drawing, so an edited settings file takes effect without
  // setting the URL again.
  const auto source = TileSource::Of(Type(), url_);
  if (!display || !source) return S_FALSE;

  Painter& painter = display->GetPainter();
  if (source->address.empty()) {
    DrawBanner(painter, *source,
               fmt::format("“{}”尚未设置服务地址，请在 {} 中填写。", source->name, source->settings_file.string()));
    return S_FALSE;
  }

  const TileWarp warp(*display->GetTransformation(), {painter.image().width(), painter.image().height()},
                      *ProjectionConfig::OfSite().Plane(), source->deepest_level);
  std::vector<std::string> locations;
  // The order of warp.Tiles() must be kept: Load answers in the order of the locations, and Render
  // gets the images back by position.
  for (const TileId tile : warp.Tiles()) locations.push_back(source->LocationOf(tile));

  const auto tiles = loader_.Load(locations);
  // Load returns nothing just when the user broke off. Neither picture nor banner is then painted.
  last_draw_cancelled_ = !tiles;
  if (tiles) painter.DrawImage(warp.Render(*tiles), POINT{});
  if (tiles && loader_.trouble())
    DrawBanner(painter, *source, fmt::format("“{}”：{}。", source->name, *loader_.trouble()));
  return OkOrFalse(tiles.has_value());
}

HRESULT TileServer::GetBound(double* xmin, double* ymin, double* xmax, double* ymax) {
  const D_RECT bound = ProjectionConfig::OfSite().Plane()->Bound();
  Give(xmin, bound.xmin);
  Give(ymin, bound.ymin);
  Give(xmax, bound.xmax);
  return Give(ymax, bound.ymax);
}

HRESULT TileServer::GetInfo(std::string_view name, Variant* value) {
  if (name == "type") return Give(value, Variant::Text(Type()));
  if (name == "name" || name == "LayerName") return Give(value, Variant::Text(name_));
  if (name == "LastDrawCanceled") return Give(value, Variant::Bool(last_draw_cancelled_));

  // Without a colon find gives npos, and npos + 1 wraps to 0, so the argument is the whole name.
  // It is used only after a prefix has matched: "lbtoxy:116.4,39.9" leaves "116.4,39.9".
  const std::string_view argument = name.substr(name.find(':') + 1);
  if (name.starts_with("lbtoxy:")) return Convert(argument, &TilePlane::FromDegrees, value);
  if (name.starts_with("xytolb:")) return Convert(argument, &TilePlane::ToDegrees, value);
  return E_INVALIDARG;
}

HRESULT TileServer::PutInfo(std::string_view name, const Variant&) {
  if (name != "!clearcache") return E_INVALIDARG;
  loader_.ClearCache();
  return S_OK;
}

HRESULT CQelBMS::GetInfo(std::string_view name, Variant* value) {
  // Values come from the draft, so a key reads back as written even before it is activated. Keys
  // match without regard to case, unlike the names that the base class knows.
  for (const auto& [key, setting] : ProjectionConfig::OfSite().draft().Values()) {
    if (EqualsNoCase(key, name)) return Give(value, setting);
  }
  return TileServer::GetInfo(name, value);
}

HRESULT CQelBMS::PutInfo(std::string_view name, const Variant& value) {
  ProjectionConfig& config = ProjectionConfig::OfSite();
  // Save and Export write the active settings, so keys just set need "!updateconfig" first to be
  // included.
  if (name == "!saveconfig") return config.Save() ? S_OK : E_FAIL;
  if (name == "!importconfig") return config.Import(NativePath(value.text())) ? S_OK : E_FAIL;
  if (name == "!exportconfig") return config.Export(NativePath(value.text())) ? S_OK : E_FAIL;

  if (name == "!updateconfig") {
    config.ActivateDraft();
  } else if (name == "!reloadconfig") {
    // The condition itself writes the key into the draft. Only a name that Set refuses reaches the
    // base class, which knows "!clearcache".
    config.Reload();
  } else if (!config.draft().Set(name, value)) {
    return TileServer::PutInfo(name, value);
  }
  return S_OK;
}

HRESULT CQelOGC::ShowLayerUI(std::string* url) {
  const auto chosen = AskForWmtsUrl();
  return chosen ? Give(url, *chosen) : S_FALSE;
}

}  // namespace lumbra
