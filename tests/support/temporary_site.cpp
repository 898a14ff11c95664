/*
 * Creates a uniquely named folder, opens it as the site and deletes it at the end.
 */
#include "tests/support/temporary_site.h"

#include "platform/object/guid.h"
#include "platform/os/site.h"

namespace lumbra {

TemporarySite::TemporarySite()
    : folder_(std::filesystem::temp_directory_path() / ("lumbra-" + Guid::Create().ToString().substr(1, 13))) {
  std::filesystem::create_directories(folder_);
  OpenSite(folder_);
}

TemporarySite::~TemporarySite() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace lumbra
