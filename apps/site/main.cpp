/*
 * Reads the command line, opens the site and adds one map to it, either an imaginary town or the
 * tables of a GeoPackage. The folder is listed before the site is opened, so a failure at any
 * later step can be undone by deleting what appeared since. Success prints the project's path; an
 * exception prints its message and ends with status 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>

#include "apps/site/folder_snapshot.h"
#include "apps/site/site_builder.h"
#include "platform/os/progress.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

/// Says once a second how far the work is. Short work stays silent.
class ConsoleProgress final : public ProgressView {
 public:
  explicit ConsoleProgress(std::string_view title) : title_(title) {}

  bool Show(int64_t done, int64_t total) override {
    // The total is checked because it divides below. The clock starts when the view is made, so
    // nothing is printed in the first second.
    if (Clock::now() - last_report_ >= std::chrono::seconds(1) && total > 0) {
      fmt::print(stderr, "{}: {}%\n", title_, 100 * done / total);
      last_report_ = Clock::now();
    }
    return true;
  }

 private:
  using Clock = std::chrono::steady_clock;

  std::string title_;
  Clock::time_point last_report_ = Clock::now();
};

}  // namespace
}  // namespace lumbra

int main(int argc, char** argv) {
  std::string site = lumbra::DefaultSiteFolder();
  std::string name = "city";
  int64_t pipes = 0;
  std::string geopackage;

  CLI::App app(
      "Adds a map to a site, which is created when it is missing: its database, its project and its deployment.");
  app.add_option("--site", site, "The site folder")->type_name("DIR")->capture_default_str();
  app.add_option("--name", name, "The map's name")->type_name("NAME")->capture_default_str();
  CLI::Option_group* const source = app.add_option_group("What the map shows");
  source->add_option("--sample", pipes, "An imaginary town with about that many pipes")
      ->type_name("PIPES")
      ->check(CLI::Range(1, 50'000'000).description(""));
  source->add_option("--from", geopackage, "The feature tables of a GeoPackage, which stays where and as it is")
      ->type_name("FILE.gpkg");
  // Exactly one source must be given. As --sample accepts no less than 1, pipes stays 0 only with
  // --from, and that is how the choice is made below.
  source->require_option(1);
  CLI11_PARSE(app, argc, argv);

  // What this run adds to the site is its alone: when no map gets into it, all that goes again.
  const lumbra::FolderSnapshot before(site);
  try {
    lumbra::OpenSite(site);
    lumbra::StartProgressView.Set(
        [](std::string_view title) { return std::make_unique<lumbra::ConsoleProgress>(title); });
    const auto project = pipes > 0 ? lumbra::AddSampleMap(name, pipes) : lumbra::AddGeoPackageMap(name, geopackage);
    fmt::print("Deployed the map \"{}\". Its project is {}\n", name, project.string());
  } catch (const std::exception& failure) {
    fmt::print(stderr, "lumbra-site: {}\n", failure.what());
    // By now the stack is unwound and the NewMap destroyed, so its databases are closed before
    // files are deleted.
    before.RemoveWhatIsNew();
    return 1;
  }
}
