/*
 * Keeps a process-wide list of trace analysers, one for each network class found among a project's
 * items, and lends them out with a count of users. One mutex guards every access to the list.
 * Adding and updating fill it, getting and releasing move an entry's count, and freeing or
 * retiring empties it whatever the counts say.
 */
#include "mapcache/trace_analyser_cache.h"

#include <algorithm>
#include <list>
#include <mutex>

#include "common/data/classes/class_helpers.h"
#include "platform/geodb/classes/network.h"
#include "platform/geodb/tools/trace_analyser.h"
#include "suite/project/items/data_item.h"
#include "suite/project/project_library.h"

namespace lumbra {
namespace {

struct tagQelTraceAnalyCacheObject {
  CClnTraceAnaly analyser;
  int32_t references = 0;
};

using Entries = std::list<tagQelTraceAnalyCacheObject>;

// A server's plug-ins use the list while the server loads its maps anew.
std::mutex entries_mutex;
// A list, since callers hold pointers to its analysers: adding or removing other entries, or
// swapping the whole list, leaves those addresses valid.
Entries entries;

auto IsFor(CGeomNetCls* network) {
  return
      [network](const tagQelTraceAnalyCacheObject& entry) { return CSEqualXCls(entry.analyser.GetNetCls(), network); };
}

std::vector<CGeomNetCls*> NetworksOf(CQelProject* project) {
  std::vector<CGeomNetCls*> networks;
  for (int index = 0; index < CXGetItemCount(project); ++index) {
    const tagQelDataItem& item = *CXGetItemInfo(project, index);
    if (CGeomNetCls* const network = CSCastToGeomNetCls(item.object, item.type_code)) networks.push_back(network);
  }
  return networks;
}

}  // namespace

int AddTraceAnalyCacheObject(CQelProject* project) {
  const std::lock_guard lock(entries_mutex);
  for (CGeomNetCls* network : NetworksOf(project)) {
    if (std::ranges::none_of(entries, IsFor(network))) entries.emplace_back().analyser.SetNetCls(network);
  }
  return 1;
}

int UpdateTraceAnalyCacheObject(CQelProject* project) {
  {
    // Held for this block only, as `AddTraceAnalyCacheObject` locks the same mutex, which one
    // thread must not lock twice.
    const std::lock_guard lock(entries_mutex);
    for (CGeomNetCls* network : NetworksOf(project)) entries.remove_if(IsFor(network));
  }
  return AddTraceAnalyCacheObject(project);
}

int FreeTraceAnalyCacheObject(CQelProject*) {
  // The returned list is dropped at once, after the lock has been released, so the analysers are
  // destroyed outside it.
  RetireTraceAnalyCacheObjects();
  return 1;
}

std::shared_ptr<const void> RetireTraceAnalyCacheObjects() {
  auto retired = std::make_shared<Entries>();
  const std::lock_guard lock(entries_mutex);
  retired->swap(entries);
  return retired;
}

CClnTraceAnaly* GetTraceAnalyCacheObject(CGeomNetCls* network) {
  const std::lock_guard lock(entries_mutex);
  const auto entry = std::ranges::find_if(entries, IsFor(network));
  if (entry == entries.end()) return nullptr;
  ++entry->references;
  return &entry->analyser;
}

int32_t ReleaseTraceAnalyCacheObject(CClnTraceAnaly* analyser) {
  const std::lock_guard lock(entries_mutex);
  // Compares addresses only, so an analyser that is no longer listed is left untouched and gives
  // 0.
  const auto entry = std::ranges::find(entries, analyser, [](auto& listed) { return &listed.analyser; });
  if (entry == entries.end()) return 0;

  analyser->ClearFlag();
  analyser->ClearBarrier();
  return entry->references = std::max(0, entry->references - 1);
}

}  // namespace lumbra
