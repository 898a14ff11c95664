#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/raster/image.h"
#include "platform/os/site.h"

namespace lumbra {

/// The real server program on the test's site and a free port.
class ServerProcess {
 public:
  /// Returns once it serves.
  explicit ServerProcess(std::vector<std::string> options = {},
                         const std::filesystem::path& program = ExecutableFolder() / "lumbra-server");
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  /// Stops it, unless that was done.
  ~ServerProcess();

  const std::string& url() const { return url_; }
  /// All that it has printed, up to its latest announcement.
  const std::string& output() const { return output_; }

  /// Sends SIGHUP, and returns once the maps are loaded again.
  void Reload();
  void Signal(int signal) const;
  /// Sends SIGTERM and expects a clean exit. `output` then holds all that it printed.
  void Stop();
  int64_t ResidentBytes() const;
  pid_t id() const { return process_; }

  /// The answer, decoded by an outside library. Empty, and a test failure, when it is no picture.
  Image Picture(std::string_view path) const;

 private:
  void AwaitAnnouncement();

  pid_t process_ = 0;
  std::FILE* printed_ = nullptr;
  std::string output_;
  std::string url_;
};

}  // namespace lumbra
