#pragma once

#include <optional>
#include <string>

namespace lumbra {

/// A library loaded at run time. It stays loaded for the life of the process, since its classes and objects may, unless
/// it is given back as of no use.
class SharedLibrary {
 public:
  /// Loads a file by its path, or one of the suite's own libraries by its bare name ("PluginDravel"). On failure,
  /// `error` says why and `error_code` is the system's number for it (ENOEXEC for a file that is no library).
  static std::optional<SharedLibrary> Load(const std::string& path_or_name, std::string* error = nullptr,
                                           int* error_code = nullptr);
  /// Unloads a library of which nothing is in use.
  static void Unload(SharedLibrary library);

  /// An `extern "C"` function of the library, or null.
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* FindSymbol(const char* name) const;

  void* handle_;
};

}  // namespace lumbra
