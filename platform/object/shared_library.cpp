#include "platform/object/shared_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace lumbra {
namespace {

/// The suite's libraries lie side by side, so the folder of this one is the folder of all.
std::filesystem::path LibraryFolder() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&LibraryFolder), &info);
  return std::filesystem::path(info.dli_fname).parent_path();
}

/// The loader gives only a text, so the file is opened once more to learn the system's number.
int OpeningError(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return errno;
  close(file);
  return ENOEXEC;
}

}  // namespace

std::optional<SharedLibrary> SharedLibrary::Load(const std::string& path_or_name, std::string* error, int* error_code) {
  const bool is_path = path_or_name.find('/') != std::string::npos;
  const std::string path = is_path ? path_or_name : (LibraryFolder() / ("lib" + path_or_name + ".so")).string();
  if (void* handle = dlopen(path.c_str(), RTLD_NOW)) return SharedLibrary(handle);

  if (error) *error = dlerror();
  if (error_code) *error_code = OpeningError(path);
  return std::nullopt;
}

void SharedLibrary::Unload(SharedLibrary library) { dlclose(library.handle_); }

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace lumbra
