#pragma once

#include <string>
#include <vector>

#include "apps/server/http_server.h"
#include "apps/server/load_report.h"
#include "apps/server/map_query.h"
#include "apps/server/memory_budget.h"
#include "mapserver/map_processor.h"

namespace lumbra {

struct ServiceOptions {
  bool high_quality = false;
  bool symbols = true;
  /// For all images that are being drawn, encoded or sent. It holds one of the largest size.
  size_t image_memory = size_t{1} << 30;
  /// How long a request waits for memory, from when its head was read, before it is told that the server is busy.
  std::chrono::milliseconds patience = std::chrono::seconds(10);
};

/// Left to itself, the allocator hands an image's buffers back to the system after every request, and fetching them
/// anew page by page costs more than drawing. This keeps a bounded amount for each core, for the whole process; a
/// `MapService` asks for it.
void KeepImageBuffersForReuse();

/// Answers HTTP requests from the open site's maps and plug-ins.
class MapService {
 public:
  /// Loads the plug-ins, then the maps. Throws when the site's deployment file is refused.
  MapService(const ServiceOptions& options, Varn::Server::TraceHandlerQ8 trace);

  /// Opens and caches the deployed maps anew, while requests go on and wait for nothing. False, and nothing changes,
  /// when the deployment file is refused. The memory of the maps that it replaces goes back to the system.
  bool LoadMaps();
  /// What the latest loading that was not refused served. For the thread that loads the maps.
  const LoadSummary& summary() const { return summary_; }

  /// A view of the whole of each map that has data. For the thread that loads the maps.
  std::vector<MapQuery> Overviews() const;

  /// For any number of threads.
  HttpResponse Respond(const HttpRequest& request);

 private:
  /// Lets the report hear the traces of one loading, however it ends.
  class Hearing {
   public:
    Hearing(MapService& service, LoadReport& report);
    ~Hearing();
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;

   private:
    MapService& service_;
  };

  HttpResponse Route(const HttpRequest& request);
  HttpResponse DrawImage(const MapQuery& query, std::chrono::steady_clock::time_point begun);
  HttpResponse AskPlugIn(std::string_view request_text);
  HttpResponse Error(HttpResponse::Status status, Varn::Server::ErrorCodeQ8 code, std::string_view message) const;

  ServiceOptions options_;
  Varn::Server::MapProcessorQ8 processor_;
  MemoryBudget image_memory_;
  std::vector<std::string> map_names_;
  LoadSummary summary_;
  /// Set while the maps load; only the thread that loads them traces.
  LoadReport* report_ = nullptr;
};

}  // namespace lumbra
