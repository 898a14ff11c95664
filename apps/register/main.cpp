#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "platform/os/components.h"
#include "platform/os/site.h"

int main(int argc, char** argv) {
  std::string site = lumbra::DefaultSiteFolder();
  std::string library;

  CLI::App arguments("Makes a site's desktop load a library of components, such as another tile service.");
  arguments.add_option("--site", site, "The site folder")->type_name("DIR")->capture_default_str();
  arguments.add_option("library", library, "The library")->type_name("FILE")->required();
  CLI11_PARSE(arguments, argc, argv);

  lumbra::OpenSite(site);
  if (std::string error; !lumbra::RegisterComponents(library, &error)) {
    fmt::print(stderr, "qelreg: {}\n", error);
    return 1;
  }
  return 0;
}
