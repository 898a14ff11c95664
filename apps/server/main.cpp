#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "apps/server/map_service.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

void Say(std::string_view line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

void PrintTrace(std::string_view text, Varn::Server::TraceTypeQ8 type) {
  Say(type <= Varn::Server::TraceTypeQ8::Warn ? fmt::format("warning: {}", text) : std::string(text));
}

/// Keeps these signals from every thread that starts later, so that the main thread can wait for them.
sigset_t BlockControlSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Announce(const MapService& service, const HttpServer& server) {
  const std::vector<MapQuery> views = service.Overviews();
  const LoadSummary& summary = service.summary();
  if (views.empty() && summary.maps_served + summary.maps_not_loaded == 0) {
    Say(fmt::format("{} has no map to show; lumbra-site deploys one.", SiteFolder().string()));
  } else if (views.empty()) {
    Say("No map has data to show; the warnings above say why.");
  }
  for (const MapQuery& view : views) Say(fmt::format("{}: {}{}", view.map_name, server.url(), view.Address()));
  Say(fmt::format("Maps served: {}, not loaded: {}; layers left out: {}", summary.maps_served, summary.maps_not_loaded,
                  summary.layers_left_out));
  Say(fmt::format("Serving on {}", server.url()));
}

/// Loads the maps anew on a thread of its own, so that the thread that waits for signals is free to stop the server
/// meanwhile. Asking while it loads makes one more loading, unless the server stops first.
class Reloader {
 public:
  Reloader(MapService& service, const HttpServer& server)
      : service_(service), server_(server), thread_([this](const std::stop_token& stop) { LoadWhenAsked(stop); }) {}

  void Ask() {
    const std::lock_guard lock(mutex_);
    asked_ = true;
    changed_.notify_all();
  }

 private:
  void LoadWhenAsked(const std::stop_token& stop) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        // A loading asked for after the stop has not begun, and would only delay the end.
        if (!changed_.wait(lock, stop, [this] { return asked_; }) || stop.stop_requested()) return;
        asked_ = false;
      }
      try {
        service_.LoadMaps();
      } catch (const std::exception& failure) {
        PrintTrace(failure.what(), Varn::Server::TraceTypeQ8::Warn);
      }
      Announce(service_, server_);
    }
  }

  MapService& service_;
  const HttpServer& server_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool asked_ = false;
  std::jthread thread_;  // Last, so that it ends before the rest goes.
};

void Serve(const std::string& address, const ServiceOptions& options) {
  const sigset_t signals = BlockControlSignals();
  std::signal(SIGPIPE, SIG_IGN);

  MapService service(options, PrintTrace);
  HttpServer server(address, [&](const HttpRequest& request) { return service.Respond(request); });
  Announce(service, server);

  Reloader reloader(service, server);
  for (int signal = 0; sigwait(&signals, &signal) == 0 && signal == SIGHUP;) reloader.Ask();
  // At once, also while the maps load; the loading then ends before the requests in flight are awaited.
  server.StopListening();
}

}  // namespace
}  // namespace lumbra

int main(int argc, char** argv) {
  std::string site = lumbra::DefaultSiteFolder();
  std::string address = "127.0.0.1:8080";
  lumbra::ServiceOptions options;

  CLI::App app("Serves the deployed maps of a site as images. SIGHUP loads them anew.");
  app.add_option("--site", site, "The site folder")->type_name("DIR")->capture_default_str();
  app.add_option("--listen", address, "Where to listen")->type_name("HOST:PORT")->capture_default_str();
  app.add_flag("--high-quality", options.high_quality, "Draw smooth edges, at some cost in speed");
  app.add_flag_callback(
      "--no-symbols", [&] { options.symbols = false; }, "Draw thin lines, small marks and plain fills");
  CLI11_PARSE(app, argc, argv);

  try {
    lumbra::OpenSite(site);
    lumbra::Serve(address, options);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "lumbra-server: {}\n", failure.what());
    return 1;
  }
}
