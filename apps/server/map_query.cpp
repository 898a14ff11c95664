/*
 * Translates both ways between a map image's address and the view it asks for. Parse checks the
 * path first and then reads the arguments, throwing at the first bad one, while Overview and
 * Address build a link that Parse can read back. Limits on the image's size are not checked here.
 */
#include "apps/server/map_query.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kPrefix = "/maps/";
constexpr std::string_view kSuffix = ".png";

std::string_view ValueOf(const HttpRequest& request, std::string_view name) {
  const auto found = request.query.find(name);
  return found == request.query.end() ? std::string_view() : found->second;
}

// The range is tested before the cast, so 3000000000 is refused instead of being cut to fit an
// int.
int WholeNumber(std::string_view text, std::string_view name) {
  const std::optional<int64_t> value = ParseInteger(text);
  if (!value || !std::in_range<int>(*value)) throw std::invalid_argument(fmt::format("参数 {} 须为整数", name));
  return static_cast<int>(*value);
}

double Number(const HttpRequest& request, std::string_view name) {
  const std::optional<double> value = ParseDouble(ValueOf(request, name));
  if (!value) throw std::invalid_argument(fmt::format("参数 {} 须为数字", name));
  return *value;
}

// Works byte by byte, so a character of several bytes becomes several escapes, and a space becomes
// "%20".
std::string EscapeForUrl(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    escaped += byte < 0x80 && (std::isalnum(byte) || Contains("-_.", {&c, 1})) ? std::string(1, c)
                                                                               : fmt::format("%{:02X}", byte);
  }
  return escaped;
}

}  // namespace

// The prefix and suffix share no characters where they could overlap, so a match is at least ten
// long and the subtraction in Parse cannot wrap; "/maps/.png" gives an empty name.
bool MapQuery::IsImagePath(std::string_view path) { return path.starts_with(kPrefix) && path.ends_with(kSuffix); }

std::optional<MapQuery> MapQuery::Parse(const HttpRequest& request) {
  const std::string_view path = request.path;
  if (!IsImagePath(path)) return std::nullopt;

  MapQuery query;
  query.map_name = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
  query.extent = {Number(request, "xmin"), Number(request, "ymin"), Number(request, "xmax"), Number(request, "ymax")};
  query.width = WholeNumber(ValueOf(request, "width"), "width");
  query.height = WholeNumber(ValueOf(request, "height"), "height");
  for (const std::string& state : Split(ValueOf(request, "states"), ','))
    query.states.push_back(WholeNumber(state, "states"));
  query.themes = Split(ValueOf(request, "themes"), ',');
  return query;
}

MapQuery MapQuery::Overview(std::string_view map_name, const D_RECT& range) {
  constexpr int kWidth = 1600;
  constexpr int kHeight = 1000;
  constexpr double kWithMargin = 1.04;

  // The tighter side decides the map units for each pixel: a range of 3200 by 1000 gives max(2, 1)
  // * 1.04 = 2.08, hence an extent of 3328 by 2080. A range without size, such as a single point,
  // falls back to 1.
  const double fitting = std::max(range.Width() / kWidth, range.Height() / kHeight) * kWithMargin;
  const double pixel = fitting > 0 ? fitting : 1;
  const D_DOT centre = range.Centre();
  const D_DOT half{pixel * kWidth / 2, pixel * kHeight / 2};
  return {std::string(map_name),
          {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y},
          kWidth,
          kHeight};
}

// At 0.002 map units for each pixel, 1 - log10 is about 3.7, so four decimals are written; coarse
// views stop at none.
std::string MapQuery::Address() const {
  // Enough decimals for a tenth of a pixel.
  const int decimals = std::clamp(static_cast<int>(std::ceil(1 - std::log10(extent.Width() / width))), 0, 15);
  return fmt::format("{0}{1}{2}?xmin={4:.{3}f}&xmax={5:.{3}f}&ymin={6:.{3}f}&ymax={7:.{3}f}&width={8}&height={9}",
                     kPrefix, EscapeForUrl(map_name), kSuffix, decimals, extent.xmin, extent.xmax, extent.ymin,
                     extent.ymax, width, height);
}

}  // namespace lumbra
