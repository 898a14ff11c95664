/*
 * Routes each request to the drawing of an image or to a plug-in, and turns every failure that is
 * thrown on the way into an error answer. An image first takes its share of a common memory
 * budget, which then travels with the answer. Loading runs beside the requests: the map names, the
 * summary and the report belong to the loading thread, and answering a request must not touch
 * them.
 */
#include "apps/server/map_service.h"

#include <malloc.h>

#include <thread>
#include <utility>

#include "common/utility/letter_case.h"
#include "platform/display/raster/png.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/server/plug_in.h"
#include "suite/project/project_library.h"
#include "suite/project/served_documents.h"

namespace lumbra {
namespace {

using Varn::Server::DrawMapResult;
using Varn::Server::MapProcessorQ8;
using enum Varn::Server::ErrorCodeQ8;

/// The pixels, the encoder's working copy and, at worst, a PNG as large.
size_t MemoryFor(const MapQuery& query) {
  // The sides come straight from the request, so they are clamped before multiplying: a negative
  // one counts as 0, and a huge one cannot overflow the product.
  const auto side = [](int pixels) { return static_cast<size_t>(std::clamp(pixels, 0, MapProcessorQ8::kLongestSide)); };
  return 3 * sizeof(Color) * side(query.width) * side(query.height);
}

constexpr std::string_view kBusyText = "服务器忙, 请稍后再试";

std::string_view WhyRefused(HttpResponse::Status status) {
  switch (status) {
    case HttpResponse::kTooLarge:
      return "请求过大";
    case HttpResponse::kLineTooLong:
      return "请求行过长或参数过多";
    case HttpResponse::kHeadTooLarge:
      return "请求头过大或行数过多";
    case HttpResponse::kNotImplemented:
      return "不支持该传输编码";
    case HttpResponse::kVersionNotSupported:
      return "不支持该 HTTP 版本";
    case HttpResponse::kBusy:
      return kBusyText;
    default:
      return "请求格式错误";
  }
}

}  // namespace

void KeepImageBuffersForReuse() {
  constexpr int kLargestKeptBuffer = 16 << 20;
  constexpr int kKeptForEachCore = 48 << 20;

  // Blocks below 16 MiB now come from the heaps, where they can be reused, and larger ones are
  // still mapped singly. Setting the thresholds also stops the allocator from adjusting them
  // itself.
  mallopt(M_MMAP_THRESHOLD, kLargestKeptBuffer);
  mallopt(M_TRIM_THRESHOLD, kKeptForEachCore);
  // One more than the cores also covers an unknown core count, reported as 0, which would
  // otherwise not set a limit.
  mallopt(M_ARENA_MAX, static_cast<int>(std::thread::hardware_concurrency()) + 1);
}

MapService::MapService(const ServiceOptions& options, Varn::Server::TraceHandlerQ8 trace)
    : options_(options), image_memory_(options.image_memory) {
  KeepImageBuffersForReuse();
  processor_.Trace.push_back(std::move(trace));
  // This handler stays for the life of the service, while reports come and go; without one, it
  // drops the trace.
  processor_.Trace.push_back([this](std::string_view text, Varn::Server::TraceTypeQ8 type) {
    if (report_) report_->Hear(text, type);
  });
  if (IsFolder(_gbaGetPlugPath())) processor_.LoadFuncPlugs();
  if (!LoadMaps()) throw Varn::Server::MapProcessorQ8Exception("Deploy-Map.xml is refused; the warning says why.");
}

bool MapService::LoadMaps() {
  LoadReport report;
  // Declared after the report, so that it is destroyed first and the trace handler never sees a
  // report that is gone.
  const Hearing hearing(*this, report);
  if (!processor_.LoadData("")) return false;

  // The new maps are served from here on, also when caching them fails.
  const std::vector<std::string> replaced = std::exchange(map_names_, report.maps());
  // Taken now in case caching throws, and again at the end, because layers left out are heard of
  // only while caching.
  summary_ = report.Summary();
  // Frees only maps that left the deployment. Names are compared without case, so a map whose name
  // changed from "Roads" to "roads" is not freed.
  for (const std::string& name : replaced) {
    const auto names_it = [&](const std::string& map) { return EqualsUnicodeNoCase(map, name); };
    if (std::ranges::none_of(map_names_, names_it)) processor_.FreeCacheMap(name);
  }
  processor_.BuildTraceAnalyCache();
  for (const std::string& name : map_names_) processor_.CacheMap(name, options_.symbols, options_.high_quality);
  summary_ = report.Summary();
  return true;
}

MapService::Hearing::Hearing(MapService& service, LoadReport& report) : service_(service) {
  service_.report_ = &report;
}

MapService::Hearing::~Hearing() {
  service_.report_ = nullptr;
  // The allocator keeps freed memory below its top, which a reload of many maps leaves scattered.
  malloc_trim(0);
}

std::vector<MapQuery> MapService::Overviews() const {
  std::vector<MapQuery> views;
  for (const std::string& name : map_names_) {
    const CPipeDocument* const document = processor_.Documents().GetDocument(name);
    // A map that did not open has no document, and one without data has no range; both are passed
    // over.
    if (D_RECT range; document && CXGetRange(document->GetQelData(), &range))
      views.push_back(MapQuery::Overview(name, range));
  }
  return views;
}

// The particular exceptions must stand before std::exception, their base, or they would all be
// answered as internal errors.
HttpResponse MapService::Respond(const HttpRequest& request) {
  try {
    return Route(request);
  } catch (const std::invalid_argument& failure) {
    return Error(HttpResponse::kBadRequest, ErrInvalidRequest, failure.what());
  } catch (const std::bad_alloc&) {
    return Error(HttpResponse::kBusy, ErrServerBusy, "服务器内存不足");
  } catch (const std::exception& failure) {
    return Error(HttpResponse::kInternalError, ErrGisOprExcp, failure.what());
  } catch (...) {  // A plug-in may throw anything.
    return Error(HttpResponse::kInternalError, ErrGisOprExcp, "未知错误");
  }
}

HttpResponse MapService::Route(const HttpRequest& request) {
  // A request that was refused while being read is answered before its path or method is looked
  // at.
  if (request.refused != HttpResponse::kOk) {
    return Error(request.refused, request.refused == HttpResponse::kBusy ? ErrServerBusy : ErrInvalidRequest,
                 WhyRefused(request.refused));
  }

  if (request.path == "/request") {
    if (request.method == "POST") return AskPlugIn(request.body);
  } else if (MapQuery::IsImagePath(request.path)) {
    // The method first: arguments that a request may not send at all are not worth reading.
    if (request.method == "GET" || request.method == "HEAD") return DrawImage(*MapQuery::Parse(request), request.begun);
  } else {
    return Error(HttpResponse::kNotFound, ErrInvalidRequest, "只提供 GET /maps/NAME.png 和 POST /request");
  }
  return Error(HttpResponse::kMethodNotAllowed, ErrInvalidRequest, "该地址不接受此方法");
}

// The handler at the end covers the whole body, so the memory share has already gone back to the
// budget when the error is made. An out_of_range from anywhere in the drawing is answered as an
// unknown map.
HttpResponse MapService::DrawImage(const MapQuery& query, std::chrono::steady_clock::time_point begun) try {
  // The wait counts from the request's beginning: with a patience of 10 seconds, a request that
  // already spent 4 in the queue waits at most 6 more.
  std::unique_ptr<MemoryBudget::Share> memory = image_memory_.Take(MemoryFor(query), begun + options_.patience);
  if (!memory) return Error(HttpResponse::kBusy, ErrServerBusy, kBusyText);

  std::string png;
  {
    // The drawn result ends with this block, before the budget is told that only the PNG remains.
    // Note that DrawMap takes both x values before the y values, unlike D_RECT.
    const D_RECT& extent = query.extent;
    DrawMapResult result(processor_.DrawMap(query.map_name, extent.xmin, extent.xmax, extent.ymin, extent.ymax,
                                            query.width, query.height, /*dpi=*/96, query.states, query.themes));
    png = EncodePng(result.Managed(), MapProcessorQ8::Transparency());
  }
  // The capacity, not the size, is what the string really occupies.
  memory->ShrinkTo(png.capacity());
  return {HttpResponse::kOk, "image/png", std::move(png), std::move(memory)};
} catch (const std::out_of_range& failure) {
  return Error(HttpResponse::kNotFound, ErrMapName, failure.what());
}

// Parsing has its own handler so that malformed text gets its own error code; an invalid_argument
// from the plug-in's processing goes on to Respond instead.
HttpResponse MapService::AskPlugIn(std::string_view request_text) {
  std::optional<Varn::Server::RequestQ8> request;
  try {
    request = processor_.ParseRequest(request_text);
  } catch (const std::invalid_argument& failure) {
    return Error(HttpResponse::kBadRequest, ErrXmlDeserialize, failure.what());
  }

  return {HttpResponse::kOk, "text/plain; charset=GBK", processor_.ProcessRequest(*request)};
}

HttpResponse MapService::Error(HttpResponse::Status status, Varn::Server::ErrorCodeQ8 code,
                               std::string_view message) const {
  return {status, "application/xml; charset=UTF-8", processor_.MakeErrorResponse(code, message)};
}

}  // namespace lumbra
