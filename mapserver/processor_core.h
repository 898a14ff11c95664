#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mapserver/trace.h"
#include "platform/server/plug_in.h"
#include "suite/project/served_documents.h"

namespace lumbra {

class CQelMapCache;
struct CMapItem;

/// The core of the map server: its plug-ins, its opened maps and their caches.
///
/// One thread makes the start-up calls, in the order in which they stand here, and loads the maps anew while requests
/// go on: a request uses the maps that were served when it began, to its end. Failures are thrown: what the client got
/// wrong as `std::invalid_argument`, a map without a cache as `std::out_of_range`, the rest as `std::runtime_error`.
class CMapProcessorQ8 final : public CBaseGisOpr {
 public:
  explicit CMapProcessorQ8(Varn::Server::TraceHandlerQ8 trace);
  ~CMapProcessorQ8();

  /// False when a file was skipped. Throws when there is no plug-in folder.
  bool LoadFuncPlugs();
  /// Opens the deployed maps that `map_filter` names, separated by commas; all when it names none. A map that does not
  /// open is traced and left out. The requests that begin from now on are given the maps that it opened; those that
  /// it replaces, and the trace analysers over them, are closed once no request uses them. False, with a warning, when
  /// the deployment is refused: one that cannot be read, or none while maps are served. The earlier maps then stay.
  bool LoadData(std::string_view map_filter);
  /// Adds the trace analysers of the served maps.
  void BuildTraceAnalyCache();

  /// From the served map of that name, spelled as it was deployed. Null when there is none or it is not open. The
  /// layers that it leaves out are traced as warnings, with why.
  std::unique_ptr<CQelMapCache> CreateCacheMap(std::string_view map_name, bool huanyuan, bool high_quality);

  // A cache is kept under the name in capitals, so that names match without regard to case. A replaced or removed
  // cache is deleted once no drawing uses it.
  /// Also a null one, which leaves the map without a cache. True.
  bool ReplaceMapCache(std::string_view map_name, std::unique_ptr<CQelMapCache> cache);
  /// Whether a cache was deleted.
  bool RemoveMapCache(std::string_view map_name);
  /// Calls `use` with the map's cache, which lasts until it returns. Throws when the map has no cache.
  void UseMapCache(std::string_view map_name, const std::function<void(const CQelMapCache&)>& use) const;

  /// One at a time, as the host expects. Throws `std::invalid_argument` for a text that is no request.
  CBaseSerialOper ParseRequest(std::string_view request_text) const;
  /// What the plug-in of the request's function code answers, followed by the result file that it names.
  std::string ProcessRequest(const CBaseSerialOper& request);

  /// Within a request the maps that it began with, else those that are served.
  const CMapDocMng& documents() const override;

 private:
  /// One loading of the maps, with the trace analysers that were built over them.
  struct OpenedMaps {
    CMapDocMng documents;
    std::shared_ptr<const void> analysers;  // Destroyed first: they point into the documents.
  };

  /// Answers the problem; nothing when the plug-in was loaded.
  std::optional<std::string> LoadPlug(const std::filesystem::path& file);
  void LoadMap(const CMapItem& item, CMapDocMng& documents);
  /// Hands these maps to the requests that begin from now on.
  void Serve(std::shared_ptr<OpenedMaps> maps);
  std::string ResultFileOf(std::string_view record_text) const;

  Varn::Server::TraceHandlerQ8 trace_;
  /// Only the loading thread changes it. Requests read it under its lock.
  std::shared_ptr<OpenedMaps> served_ = std::make_shared<OpenedMaps>();
  mutable std::mutex served_mutex_;
  /// Taken only while `ParseRequest` parses.
  mutable std::mutex parsing_mutex_;
  std::vector<std::unique_ptr<CGisBasePlug>> plugs_;
  std::map<std::string, CGisBasePlug*> plug_by_function_code_;

  /// The one lock of the caches, taken only by the three functions above. A drawing holds it for as long as it uses its
  /// cache, so drawings run one at a time and none meets a cache that is being replaced; no reference to a cache
  /// leaves it. A cache that is taken out is deleted after it is let go of, so that the drawings go on meanwhile.
  mutable std::mutex caches_mutex_;
  std::map<std::string, std::unique_ptr<CQelMapCache>> caches_;
};

}  // namespace lumbra
