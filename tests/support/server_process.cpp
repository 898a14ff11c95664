/*
 * Runs the server as a child process whose standard output and error share one pipe. The
 * constructor and `Reload` read that pipe up to an announcement line, and `Stop` reads the rest to
 * its end; all of it gathers in `output_`. The first announcement also supplies the URL that
 * `Picture` asks.
 */
#include "tests/support/server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <utility>

#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/support/http_client.h"

namespace lumbra {

ServerProcess::ServerProcess(std::vector<std::string> options, const std::filesystem::path& program) {
  // Port 0 lets the system choose a free port, so the address is known only from the announcement.
  options.insert(options.begin(), {program, "--site", SiteFolder(), "--listen", "127.0.0.1:0"});
  std::vector<char*> arguments;
  // These pointers lead into the strings of `options`, which must stay unchanged until the spawn.
  for (std::string& option : options) arguments.push_back(option.data());
  arguments.push_back(nullptr);

  int ends[2] = {};
  // The child keeps only the duplicates made below, as `dup2` clears the close-on-exec flag on
  // them.
  EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  if (posix_spawn(&process_, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
    throw std::runtime_error("lumbra-server is not built");
  }
  posix_spawn_file_actions_destroy(&actions);
  // While this end stayed open here, reading to the end of the pipe would never finish.
  close(ends[1]);

  printed_ = fdopen(ends[0], "r");
  AwaitAnnouncement();
}

ServerProcess::~ServerProcess() {
  if (printed_) Stop();
}

void ServerProcess::Stop() {
  Signal(SIGTERM);
  // Reads before waiting, since a child blocked on a full pipe could not exit.
  for (int c; (c = std::fgetc(printed_)) != EOF;) output_ += static_cast<char>(c);
  std::fclose(std::exchange(printed_, nullptr));

  int status = -1;
  waitpid(process_, &status, 0);
  // Death by a signal also gives a nonzero status, so the server has to handle SIGTERM and return
  // 0.
  EXPECT_EQ(status, 0) << output_;
}

void ServerProcess::Signal(int signal) const { kill(process_, signal); }

int64_t ServerProcess::ResidentBytes() const {
  // The second number is the resident page count: "5000 1200" with pages of 4096 bytes gives
  // 4915200.
  const std::string pages = ReadFile("/proc/" + std::to_string(process_) + "/statm").value_or("0 0");
  return int64_t{LeadingInteger(Split(pages, ' ').at(1))} * getpagesize();
}

void ServerProcess::Reload() {
  Signal(SIGHUP);
  AwaitAnnouncement();
}

void ServerProcess::AwaitAnnouncement() {
  constexpr std::string_view kAnnouncement = "Serving on ";
  for (char line[4096]; std::fgets(line, sizeof line, printed_);) {
    output_ += line;
    if (!std::string_view(line).starts_with(kAnnouncement)) continue;
    if (url_.empty()) url_ = Trim(line + kAnnouncement.size());
    return;
  }
  ADD_FAILURE() << "The server ended:\n" << output_;
}

Image ServerProcess::Picture(std::string_view path) const {
  const HttpClient::Reply reply = HttpClient(url_).Get(path);
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&png, reply.body.data(), reply.body.size())) {
    ADD_FAILURE() << path << " gave " << reply.status << " " << reply.body;
    return {};
  }

  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // Must be set between the two calls, as it selects the layout that the second one writes.
  png.format = PNG_FORMAT_RGBA;
  EXPECT_TRUE(png_image_finish_read(&png, nullptr, image.row(0), 0, nullptr));
  return image;
}

}  // namespace lumbra
