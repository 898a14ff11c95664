/*
 * Puts a thin shell around the core of the map server: it checks and converts what the host passes
 * in, and leaves plug-ins, maps, caches and locks to `core_`. A request goes through
 * `ParseRequest`, which strips what a client may not set, and then `ProcessRequest`, which turns
 * the core's answer into GBK. `DrawMap` prepares its image first and enters the core only to draw
 * from the stored cache, so the map needs a `CacheMap` call before it.
 */
#include "mapserver/map_processor.h"

#include <fmt/format.h>

#include <cmath>

#include "mapcache/map_cache.h"
#include "mapserver/processor_core.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/os/encoding.h"

namespace Varn::Server {
namespace {

using namespace lumbra;

// One step off pure white, so that white drawn by a map (255, 255, 255) is a different colour and
// stays opaque when the background is made transparent.
constexpr Color kBackground{254, 254, 254};
constexpr Color kClear{255, 255, 255, 0};

// Indexed by the value of `ErrorCodeQ8`, so the order here must follow that enumeration.
constexpr std::string_view kErrorNames[] = {"ErrInvalidRequest", "ErrServerBusy",    "ErrXmlSerialize",
                                            "ErrXmlDeserialize", "ErrServerLanched", "ErrGisOprExcp",
                                            "ErrMapName"};

void CheckView(const D_RECT& world, int width, int height) {
  if (std::min(width, height) < 1 || std::max(width, height) > MapProcessorQ8::kLongestSide) {
    throw std::invalid_argument(fmt::format("图片的宽和高须在 1 到 {} 之间", MapProcessorQ8::kLongestSide));
  }
  // A world of zero width divides to infinity and a NaN coordinate stays NaN, which `isfinite`
  // refuses; an infinite width gives a scale of 0, which the second test refuses.
  for (const double scale : {width / world.Width(), height / world.Height()}) {
    if (!std::isfinite(scale) || scale <= 0) throw std::invalid_argument("地图范围无效");
  }
}

}  // namespace

// The lambda reads `Trace` at each message, so handlers added after construction are heard too.
// `core_` is declared after `Trace` and thus destroyed before it.
MapProcessorQ8::MapProcessorQ8()
    : core_(
          std::make_unique<CMapProcessorQ8>([this](std::string_view text, TraceTypeQ8 type) { OnTrace(text, type); })) {
}

// Defined here because the header only declares the core's class, and `unique_ptr` needs the whole
// type to delete it.
MapProcessorQ8::~MapProcessorQ8() = default;

void MapProcessorQ8::OnTrace(std::string_view text, TraceTypeQ8 type) const {
  for (const TraceHandlerQ8& handler : Trace) handler(text, type);
}

bool MapProcessorQ8::LoadFuncPlugs() { return core_->LoadFuncPlugs(); }

bool MapProcessorQ8::LoadData(std::string_view map_filter) { return core_->LoadData(map_filter); }

void MapProcessorQ8::BuildTraceAnalyCache() { core_->BuildTraceAnalyCache(); }

const CMapDocMng& MapProcessorQ8::Documents() const { return core_->documents(); }

void MapProcessorQ8::CacheMap(std::string_view map_name, bool huanyuan, bool high_quality) {
  core_->ReplaceMapCache(map_name, core_->CreateCacheMap(map_name, huanyuan, high_quality));
}

void MapProcessorQ8::FreeCacheMap(std::string_view map_name) { core_->RemoveMapCache(map_name); }

RequestQ8 MapProcessorQ8::ParseRequest(std::string_view request_text) const {
  CBaseSerialOper record = core_->ParseRequest(request_text);
  // A plug-in that builds its response from the request must not thereby send a file of the client's choice.
  record.result_file.clear();
  return RequestQ8(std::move(record));
}

std::string MapProcessorQ8::ProcessRequest(const RequestQ8& request) {
  return ToGbk(core_->ProcessRequest(request.record_));
}

std::string MapProcessorQ8::MakeErrorResponse(ErrorCodeQ8 code, std::string_view message) const {
  // Code 6 gives "ErrMapName"; a value beyond the table, such as 9, is reported as its number,
  // "9".
  const auto index = static_cast<size_t>(code);
  return core_->G_Result_Error(index < std::size(kErrorNames) ? std::string(kErrorNames[index]) : std::to_string(index),
                               message);
}

Bitmap MapProcessorQ8::DrawMap(std::string_view map_name, double xmin, double xmax, double ymin, double ymax, int width,
                               int height, int /*dpi*/, const std::vector<int>& states,
                               const std::vector<std::string>& themes) {
  // The parameters come in pairs by axis, while the rectangle takes its lower corner first, then
  // the upper one.
  const D_RECT world{xmin, ymin, xmax, ymax};
  CheckView(world, width, height);

  // Whatever needs no cache happens before the lock, which is what limits a busy server.
  Bitmap bitmap(width, height, kBackground);
  KernelDriver driver(bitmap);

  core_->UseMapCache(map_name, [&](const CQelMapCache& cache) {
    if (cache.NeedHighQuality()) driver.SetQualityMode(kAntialiasedQuality);
    cache.Draw(driver, world, {0, 0, width, height}, states, themes);
  });
  return bitmap;
}

void MapProcessorQ8::FillBackgroud(Bitmap& bitmap) { bitmap.Fill(kBackground); }

void MapProcessorQ8::MakeTransparent(Bitmap& bitmap) { bitmap.ReplaceColor(kBackground, kClear); }

ColorChange MapProcessorQ8::Transparency() { return {kBackground, kClear}; }

}  // namespace Varn::Server
