/*
 * Finds classes by ID or ProgID among the living modules and creates objects from them. A module
 * enters the list at the front and leaves it when destroyed, so a search meets the newest first.
 * The mutex is held only during the search: the entry is copied out, and its create function runs
 * unlocked.
 */
#include "platform/object/class_registry.h"

#include <algorithm>
#include <mutex>

#include "platform/object/text.h"

namespace lumbra {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<const Module*> newest_first;
};

Registry& TheRegistry() {
  // Made on first use, so modules at namespace scope can register in whatever order their source
  // files are initialised.
  static Registry registry;
  return registry;
}

template <class Predicate>
std::optional<ClassEntry> FindClass(Predicate matches) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  for (const Module* module : registry.newest_first) {
    const auto classes = module->classes();
    if (const auto found = std::ranges::find_if(classes, matches); found != classes.end()) return *found;
  }
  return std::nullopt;
}

std::optional<ClassEntry> FindClassById(const Guid& class_id) {
  return FindClass([&](const ClassEntry& entry) { return entry.class_id == class_id; });
}

}  // namespace

Module::Module(std::initializer_list<ClassEntry> classes) : classes_(classes) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.newest_first.insert(registry.newest_first.begin(), this);
}

Module::~Module() {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  std::erase(registry.newest_first, this);
}

std::optional<Guid> ClassIdFromProgId(std::string_view prog_id) {
  // Entries without a ProgID hold empty texts, which an empty name would match.
  if (prog_id.empty()) return std::nullopt;
  const auto found = FindClass([&](const ClassEntry& entry) {
    return EqualsNoCase(entry.prog_id, prog_id) || EqualsNoCase(entry.unversioned_prog_id, prog_id);
  });
  return found ? std::optional(found->class_id) : std::nullopt;
}

HRESULT CreateInstance(const Guid& class_id, IUnknown* outer, Ref<IUnknown>* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const auto found = FindClassById(class_id);
  return found ? found->create(outer, object) : REGDB_E_CLASSNOTREG;
}

}  // namespace lumbra
