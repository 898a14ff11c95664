#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mapserver/trace.h"
#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"
#include "platform/server/request_record.h"

namespace lumbra {
class CMapDocMng;
class CMapProcessorQ8;
}  // namespace lumbra

namespace Varn::Server {

using Bitmap = lumbra::Image;

enum class ErrorCodeQ8 : int32_t {
  ErrInvalidRequest = 0,
  ErrServerBusy = 1,
  ErrXmlSerialize = 2,
  ErrXmlDeserialize = 3,
  ErrServerLanched = 4,
  ErrGisOprExcp = 5,
  ErrMapName = 6,
};

/// For a host's own failures. The processor throws the standard exceptions.
class MapProcessorQ8Exception : public std::runtime_error {
 public:
  explicit MapProcessorQ8Exception(const std::string& message = "") : runtime_error(message) {}
};

/// A parsed request.
class RequestQ8 {
 public:
  const std::string& TypeName() const { return record_.type_name; }
  const std::string& Code() const { return record_.code; }
  const std::string& UserID() const { return record_.user_id; }
  const std::string& IPAddr() const { return record_.ip_address; }
  const std::string& UserName() const { return record_.user_name; }
  const std::string& Password() const { return record_.password; }
  const std::string& MapName() const { return record_.map_name; }
  const std::string& IOString() const { return record_.io_string; }
  const std::string& URL() const { return record_.url; }

 private:
  friend class MapProcessorQ8;
  explicit RequestQ8(lumbra::CBaseSerialOper record) : record_(std::move(record)) {}

  lumbra::CBaseSerialOper record_;
};

/// Holds a drawn image.
class DrawMapResult {
 public:
  explicit DrawMapResult(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
  Bitmap& Managed() { return bitmap_; }

 private:
  Bitmap bitmap_;
};

/// The map server as its host uses it.
///
/// The host starts it with `LoadFuncPlugs`, `LoadData`, `BuildTraceAnalyCache` and `CacheMap` for each map. After that,
/// any thread may draw and process requests; drawings run one at a time. One thread loads the maps anew in the same
/// order while the others go on: drawings use the earlier cache of a map until its new one is stored, and a request
/// the maps that were served when it began.
///
/// Failures are thrown: what the client got wrong as `std::invalid_argument`, a map without a cache as
/// `std::out_of_range`, the rest as `std::runtime_error`.
class MapProcessorQ8 {
 public:
  static constexpr int kLongestSide = 8192;

  MapProcessorQ8();
  ~MapProcessorQ8();

  /// Every handler hears every message.
  std::vector<TraceHandlerQ8> Trace;

  /// False when a plug-in was skipped.
  bool LoadFuncPlugs();
  /// Opens the deployed maps that the filter names, separated by commas, or all of them, and serves them. False when
  /// the deployment was refused, and the earlier maps stay.
  bool LoadData(std::string_view map_filter);
  void BuildTraceAnalyCache();
  /// The served documents, as the plug-ins see them. For the thread that loads the maps.
  const lumbra::CMapDocMng& Documents() const;

  /// From the served maps. With `huanyuan` the map is drawn with its symbols, else with thin lines and
  /// small marks. Drawings go on from the earlier cache while the new one is built. When that fails, the map has no
  /// cache.
  void CacheMap(std::string_view map_name, bool huanyuan, bool high_quality);
  void FreeCacheMap(std::string_view map_name);

  RequestQ8 ParseRequest(std::string_view request_text) const;
  /// The response, in GBK.
  std::string ProcessRequest(const RequestQ8& request);
  std::string MakeErrorResponse(ErrorCodeQ8 code, std::string_view message) const;

  /// Draws on the background colour. `states` and `themes` go by project item: a state of 0 hides the layer, and a name
  /// chooses its theme. Layers beyond the lists are drawn whatever their state in the project, with the theme that is
  /// switched on.
  Bitmap DrawMap(std::string_view map_name, double xmin, double xmax, double ymin, double ymax, int width, int height,
                 int dpi, const std::vector<int>& states, const std::vector<std::string>& themes);

  static void FillBackgroud(Bitmap& bitmap);
  /// Pixels of the background colour become transparent.
  static void MakeTransparent(Bitmap& bitmap);
  /// What `MakeTransparent` does, for an encoder that makes the background transparent as it writes the image.
  static lumbra::ColorChange Transparency();

 private:
  void OnTrace(std::string_view text, TraceTypeQ8 type) const;

  /// Holds the locks of the maps, of their caches and of parsing.
  std::unique_ptr<lumbra::CMapProcessorQ8> core_;
};

}  // namespace Varn::Server
