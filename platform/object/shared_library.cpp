#include "platform/object/shared_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace lumbra {
namespace {

/// The suite's libraries lie side by side, so the folder of this one is the folder of all.
std::filesystem::path LibraryFolder() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&LibraryFolder), &info);
  return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace

std::optional<SharedLibrary> SharedLibrary::Load(const std::string& path_or_name, std::string* error) {
  const bool is_path = path_or_name.find('/') != std::string::npos;
  const std::string path = is_path ? path_or_name : (LibraryFolder() / ("lib" + path_or_name + ".so")).string();
  if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE)) return SharedLibrary(handle);

  if (error) *error = dlerror();
  return std::nullopt;
}

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace lumbra
