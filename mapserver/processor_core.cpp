/*
 * Loads the plug-ins, opens the deployed maps, keeps a drawing cache for each and answers
 * requests. The maps of one loading live together in a shared `OpenedMaps`: `LoadData` fills a new
 * one aside and `Serve` swaps it in, while a running request keeps the one it took. Function codes
 * lead to plug-ins through a table that `LoadFuncPlugs` fills, and the plug-ins call back through
 * `documents()`, which a thread-local pointer directs to the maps of their request. Caches have a
 * lock of their own, held through a whole drawing.
 */
#include "mapserver/processor_core.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "common/utility/letter_case.h"
#include "common/utility/strings.h"
#include "mapcache/info_cache.h"
#include "mapcache/map_cache.h"
#include "mapcache/trace_analyser_cache.h"
#include "mapserver/layers_left_out.h"
#include "platform/geodb/servers/logins.h"
#include "platform/object/shared_library.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/server/deployment.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using Varn::Server::TraceTypeQ8;

/// By name, so that it is the same on every machine which of two plug-ins serves a function code.
std::vector<fs::path> SearchDirectoryForFiles(const fs::path& folder,
                                              std::initializer_list<std::string_view> wildcards) {
  std::vector<fs::path> files;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    const auto matches = [&](std::string_view wildcard) { return MatchesWildcard(file.filename().string(), wildcard); };
    if (std::ranges::any_of(wildcards, matches)) files.push_back(file);
  }
  // The directory iterator promises no order. Since a later plug-in takes over a code that is
  // already in the table, OXL_B.so wins over OXL_A.so.
  std::ranges::sort(files);
  return files;
}

/// The maps of the request that this thread is answering.
thread_local const CMapDocMng* request_documents = nullptr;

/// Attaches, initialises and asks for the functions; what the plug-in throws passes through.
std::map<std::string, KorvelOpr> StartPlug(CGisBasePlug& plug, CBaseGisOpr* host) {
  // The host comes first, so that a plug-in can already use it while it initialises and lists its
  // functions.
  plug.AttachHost(host);
  plug.Initialise();
  std::map<std::string, KorvelOpr> operations;
  plug.FillOperationTable(operations);
  return operations;
}

// Throws the exception again to learn its type; whatever does not derive from `std::exception`
// gets a general text.
std::string WhatOf(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "未知错误";
  }
}

// Points this thread at the maps of its request and clears the pointer on every way out,
// exceptions included. It clears to null, not to an earlier value, so scopes must not be nested on
// one thread. A copy would clear the pointer too early, hence none is allowed.
struct ScopedRequestDocuments {
  explicit ScopedRequestDocuments(const CMapDocMng& documents) { request_documents = &documents; }
  ~ScopedRequestDocuments() { request_documents = nullptr; }
  ScopedRequestDocuments(const ScopedRequestDocuments&) = delete;
  ScopedRequestDocuments& operator=(const ScopedRequestDocuments&) = delete;
};

}  // namespace

CMapProcessorQ8::CMapProcessorQ8(Varn::Server::TraceHandlerQ8 trace) : trace_(std::move(trace)) {}

// The body runs before any member is destroyed, so the trace analysers are dealt with while
// `served_` still holds the documents that they point into.
CMapProcessorQ8::~CMapProcessorQ8() {
  caches_.clear();
  FreeTraceAnalyCacheObject(nullptr);
}

bool CMapProcessorQ8::LoadFuncPlugs() {
  if (!IsFolder(_gbaGetPlugPath())) throw std::runtime_error("GIS 服务器功能插件目录不存在");

  std::vector<std::string> problems;
  // A file that fails adds a line to the problems and the loop goes on, so one bad plug-in costs
  // only its own functions.
  for (const fs::path& file : SearchDirectoryForFiles(_gbaGetPlugPath(), {"OXL_*.dll", "OXL_*.so"})) {
    if (const std::optional<std::string> problem = LoadPlug(file)) problems.push_back(*problem);
  }
  if (!problems.empty()) trace_("加载插件时发生以下问题: \n" + Join(problems, "\n"), TraceTypeQ8::Debug);
  return problems.empty();
}

// Loads the library, lets its factory create the plug-in, starts it and only then enters it in
// `plugs_` and the table. A plug-in that throws while starting therefore leaves no pointer behind.
// The library is unloaded on the failing ways only, because a loaded plug-in runs its code.
std::optional<std::string> CMapProcessorQ8::LoadPlug(const fs::path& file) {
  const auto no_plug_in = [&](std::string_view what) {
    return fmt::format("(已跳过) 加载 {} {}失败, 该文件不是有效的 GIS 服务器插件, 请删除", file.string(), what);
  };

  std::string reason;
  int error_code = 0;
  const std::optional<SharedLibrary> library = SharedLibrary::Load(file, &reason, &error_code);
  if (!library) return fmt::format("(已跳过) 加载 {} 失败, 错误码: 0x{:08X} ({})", file.string(), error_code, reason);

  auto* const create = library->Find<decltype(Create_GisOperPlugObj)>("Create_GisOperPlugObj");
  std::unique_ptr<CGisBasePlug> created;
  try {
    // The factory's return value is not looked at: what counts is whether it handed over an
    // object. The message below tells a missing entry point from a factory that created nothing.
    if (create) create(&created);
    if (!created) {
      SharedLibrary::Unload(*library);
      return no_plug_in(create ? "类型库" : "入口点");
    }
    std::map<std::string, KorvelOpr> operations = StartPlug(*created, this);
    // The table keeps plain pointers. They stay valid when `plugs_` grows, since the vector moves
    // its `unique_ptr`s and not the plug-ins themselves.
    CGisBasePlug& plug = *plugs_.emplace_back(std::move(created));
    for (const auto& [code, operation] : operations) plug_by_function_code_[code] = &plug;
    return std::nullopt;
  } catch (...) {     // A plug-in may throw anything, and one that does must not stop the others or the maps.
    created.reset();  // Its code goes with its library.
    SharedLibrary::Unload(*library);
    return fmt::format("(已跳过) 加载 {} 失败, 插件在初始化时发生异常: {}", file.string(),
                       WhatOf(std::current_exception()));
  }
}

bool CMapProcessorQ8::LoadData(std::string_view map_filter) {
  // Read once: a file that changed between two reads would decide the maps by its second version.
  CDeployMapConf deployment;
  const fs::path file = _gbaGetConfPath() / "Deploy-Map.xml";
  std::vector<std::string> served_names;
  // Whether maps are served now decides below if a missing deployment file is refused or taken as
  // a site without maps.
  served_->documents.GetDocumentNameLst(&served_names);
  if (!deployment.Read()) {
    trace_(deployment.error(), TraceTypeQ8::Warn);
    return false;
  }
  // Without the file a site has no maps; while maps are served, its absence is more likely a moment in its rewriting.
  if (!served_names.empty() && !deployment.found()) {
    trace_(fmt::format("{}: 文件不存在, 仍提供此前的地图", file.string()), TraceTypeQ8::Warn);
    return false;
  }

  std::vector<std::string> wanted;
  CTSplitString(map_filter, ",", &wanted);
  const std::vector<CMapItem> items = deployment.GetMapItemList();
  // Filled aside, so requests go on with the earlier maps however long the loading takes.
  auto opened = std::make_shared<OpenedMaps>();
  for (auto item = items.begin(); item != items.end(); ++item) {
    const auto names_item = [&](const std::string& name) { return EqualsUnicodeNoCase(name, item->name); };
    if (!wanted.empty() && !std::ranges::any_of(wanted, names_item)) continue;
    // Names match without regard to case: of two that differ only in it, one would hide the other.
    const auto later =
        std::find_if(item + 1, items.end(), [&](const CMapItem& other) { return names_item(other.name); });
    if (later != items.end()) {
      trace_(fmt::format("地图 {} 与 {} 的名称只差大小写, 只提供后者", item->name, later->name), TraceTypeQ8::Warn);
      continue;
    }
    LoadMap(*item, opened->documents);
  }
  // Reached also when some or all of the maps failed to open, so true means that the deployment
  // was accepted, not that each map is there.
  Serve(std::move(opened));
  return true;
}

void CMapProcessorQ8::LoadMap(const CMapItem& item, CMapDocMng& documents) {
  trace_(fmt::format("正在加载数据 {}...", item.name), TraceTypeQ8::Info);
  const auto start = std::chrono::steady_clock::now();
  // The logins are handed over before `Open`, so that they are in place when the project opens its
  // data.
  for (const _DATA_DSN& login : item.logins) AppendLoginInfo(login.data_source, login.user_name, login.password);

  auto document = std::make_unique<CPipeDocument>();
  document->SetDocumentFstFlg(true);
  document->Set67Plug(&older_plug_);
  if (std::string why; !document->Open(item.project.string(), &why)) {
    trace_(fmt::format("加载数据 {} 失败", item.name), TraceTypeQ8::Warn);
    // Leaves before `AddDocument`: the map is missing from this loading, and `LoadData` goes on
    // with the next.
    return trace_(fmt::format("工程文件 {} {}", item.project.string(), why), TraceTypeQ8::Warn);
  }

  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // Layers without data do not keep a map from being served; they only turn the success message
  // into a warning.
  const size_t without_data = ItemsWithoutData(document->GetQelData()).size();
  if (without_data == 0) {
    trace_(fmt::format("加载数据 {} 成功, 用时 {:.4f} ms", item.name, elapsed.count()), TraceTypeQ8::Debug);
  } else {
    trace_(fmt::format("加载数据 {} 时有 {} 个图层的数据无法打开, 用时 {:.4f} ms", item.name, without_data,
                       elapsed.count()),
           TraceTypeQ8::Warn);
  }
  documents.AddDocument(item.name, std::move(document));
}

// The replaced maps live on in the pointers of the requests that took them, and whoever lets go
// last closes them. The analysers must be put into the outgoing object before the exchange, as
// `served_` means the new one afterwards. The new maps have no analysers until
// `BuildTraceAnalyCache` runs.
void CMapProcessorQ8::Serve(std::shared_ptr<OpenedMaps> maps) {
  std::shared_ptr<OpenedMaps> replaced;  // Closed after the lock is let go of.
  const std::lock_guard lock(served_mutex_);
  // A request that began before may still hold an analyser; it is destroyed with the maps, when they are let go of.
  served_->analysers = RetireTraceAnalyCacheObjects();
  replaced = std::exchange(served_, std::move(maps));
}

void CMapProcessorQ8::BuildTraceAnalyCache() {
  // Read without the lock, which is sound only on the loading thread, the one that changes
  // `served_`.
  const CMapDocMng& served = served_->documents;
  std::vector<std::string> names;
  served.GetDocumentNameLst(&names);
  for (const std::string& name : names) {
    if (const CPipeDocument* const document = served.GetDocument(name); document && document->GetQelData())
      AddTraceAnalyCacheObject(document->GetQelData());
  }
}

const CMapDocMng& CMapProcessorQ8::documents() const {
  // The pointer belongs to the thread that runs `ProcessRequest`. Any other thread gets the maps
  // served at the moment, read without the lock, so that branch is meant for the loading thread.
  return request_documents ? *request_documents : served_->documents;
}

std::unique_ptr<CQelMapCache> CMapProcessorQ8::CreateCacheMap(std::string_view map_name, bool huanyuan,
                                                              bool high_quality) {
  // Spelled as given: the served documents would find it in any case, but the caller names one as it was deployed.
  std::vector<std::string> names;
  served_->documents.GetDocumentNameLst(&names);
  // For a map deployed as Roads, the name ROADS counts 0 and the answer is null, although
  // `GetDocument` would have found it.
  const CPipeDocument* const document =
      std::ranges::count(names, map_name) ? served_->documents.GetDocument(map_name) : nullptr;
  if (!document || !document->GetQelData()) return nullptr;

  auto cache = std::make_unique<CQelMapCache>();
  // Builds without holding `caches_mutex_`, so drawings continue from the earlier cache during
  // this long step.
  if (!cache->Cache(document->GetQelData(), huanyuan, high_quality)) return nullptr;

  const std::vector<std::string> left_out = LayersLeftOut(document->GetQelData(), *cache);
  if (!left_out.empty()) {
    trace_(fmt::format("地图 {} 的以下 {} 个图层无法缓存, 绘制时略去:\n{}", map_name, left_out.size(),
                       Join(left_out, "\n")),
           TraceTypeQ8::Warn);
  }
  return cache;
}

bool CMapProcessorQ8::ReplaceMapCache(std::string_view map_name, std::unique_ptr<CQelMapCache> cache) {
  std::unique_ptr<CQelMapCache> replaced;  // Deleted after the lock is let go of.
  const std::lock_guard lock(caches_mutex_);
  // For a new name `operator[]` first makes a null entry, so first and repeated caching go the
  // same way. A null `cache` leaves its entry in the map, which `UseMapCache` treats like a
  // missing one.
  replaced = std::exchange(caches_[UnicodeUpper(map_name)], std::move(cache));
  return true;
}

bool CMapProcessorQ8::RemoveMapCache(std::string_view map_name) {
  std::unique_ptr<CQelMapCache> removed;  // Deleted after the lock is let go of.
  const std::lock_guard lock(caches_mutex_);
  auto entry = caches_.extract(UnicodeUpper(map_name));
  // Moved out because `entry` is declared after the lock and would otherwise delete the cache
  // while the lock is still held. An entry that held null gives false.
  if (entry) removed = std::move(entry.mapped());
  return removed != nullptr;
}

void CMapProcessorQ8::UseMapCache(std::string_view map_name,
                                  const std::function<void(const CQelMapCache&)>& use) const {
  const std::lock_guard lock(caches_mutex_);
  const auto found = caches_.find(UnicodeUpper(map_name));
  if (found == caches_.end() || !found->second) throw std::out_of_range("没有缓存该地图数据");
  // Runs under the lock, which is not recursive: `use` must not call any of the cache functions,
  // or the thread would wait for itself. It must not keep the reference either.
  use(*found->second);
}

CBaseSerialOper CMapProcessorQ8::ParseRequest(std::string_view request_text) const {
  std::string reason;
  std::unique_ptr<CBaseSerialOper> record;
  {
    const std::lock_guard lock(parsing_mutex_);
    record = serializer().Deserialize(request_text, &reason);
  }
  if (!record) throw std::invalid_argument("反序列化时发生异常: " + reason);
  return std::move(*record);
}

std::string CMapProcessorQ8::ProcessRequest(const CBaseSerialOper& request) {
  // The table is read without a lock, so `LoadFuncPlugs` has to be finished before the first
  // request.
  const auto found = plug_by_function_code_.find(request.code);
  if (found == plug_by_function_code_.end()) throw std::invalid_argument("无效的请求, 不识别功能码");

  // Copied under the lock, then used without it: the copy keeps the documents open to the end of
  // the request, even if `Serve` replaces them meanwhile. It is declared before `scope`, so the
  // thread's pointer is cleared before the maps are let go of.
  std::shared_ptr<const OpenedMaps> maps;
  {
    const std::lock_guard lock(served_mutex_);
    maps = served_;
  }
  const ScopedRequestDocuments scope(maps->documents);

  std::string response;
  // No lock is held here, so one plug-in may be answering several requests on different threads at
  // once.
  found->second->ProcessRequest(request, response);
  if (response.empty()) throw std::runtime_error("服务器未返回任何信息");

  // Without a '#' the response goes back as it is and no file is read. Otherwise the text before
  // the first '#' is parsed as a record, and the file is added to the whole response: "R#", where
  // the record R names a file holding "abc", becomes "R##abc".
  const size_t record_end = response.find('#');
  return record_end == response.npos ? response : response + ResultFileOf(response.substr(0, record_end));
}

std::string CMapProcessorQ8::ResultFileOf(std::string_view record_text) const {
  std::string reason;
  const std::unique_ptr<CBaseSerialOper> record = serializer().Deserialize(record_text, &reason);
  if (!record) throw std::runtime_error("返回串反序列化出错, 原因: " + reason);
  if (record->result_file.empty()) return "";

  const std::optional<std::string> content = ReadFile(NativePath(record->result_file));
  if (!content) throw std::runtime_error("无法读取结果文件");
  // Brings the file to UTF-8 like the rest of the response, because `MapProcessorQ8` converts the
  // whole of it to GBK afterwards. Plain ASCII counts as UTF-8 and passes unchanged.
  return "#" + (IsUtf8(*content) ? *content : FromGbk(*content));
}

}  // namespace lumbra
