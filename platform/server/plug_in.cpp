/*
 * Wraps errors as serialised records for plug-ins, and derives the plug-in and configuration
 * folders from the site open at the time of the call, creating neither.
 */
#include "platform/server/plug_in.h"

#include "platform/os/site.h"

namespace lumbra {

std::string CBaseGisOpr::G_Result_Error(std::string_view error_name, std::string_view message) const {
  return serializer_.Serialize(
      {.type_name = "Error", .code = std::string(error_name), .io_string = std::string(message)});
}

std::filesystem::path _gbaGetPlugPath() { return SiteFolder() / "plugins"; }

std::filesystem::path _gbaGetConfPath() { return SiteFolder(); }

}  // namespace lumbra
