#include "plugin/shell/projection/service_access.h"

#include <fmt/format.h>

#include "platform/object/text.h"

namespace lumbra {
namespace {

bool TakesSettings(IMapServer* server) { return ServiceTypeOf(server) == kConfigurableService; }

bool Convert(IMapServer* server, std::string_view conversion, D_DOT point, D_DOT* out) {
  const Variant answer = GetServerInfo(server, fmt::format("{}:{:f},{:f}", conversion, point.x, point.y));
  const std::vector<std::string> fields = Split(answer.ToText().value_or(""), ',');
  if (fields.size() < 2) return false;

  *out = {LeadingDouble(fields[0]), LeadingDouble(fields[1])};
  return true;
}

}  // namespace

Variant GetServerInfo(IMapServer* server, std::string_view name) {
  if (!server) return Variant::Text("");

  Variant value;
  server->GetInfo(name, &value);
  return value;
}

bool PutServerInfo(IMapServer* server, std::string_view name, const Variant& value) {
  return server && !Failed(server->PutInfo(name, value));
}

bool XyToLb(IMapServer* server, D_DOT point, D_DOT* out) { return Convert(server, "xytolb", point, out); }

bool LbToXy(IMapServer* server, D_DOT point, D_DOT* out) { return Convert(server, "lbtoxy", point, out); }

std::string ServiceTypeOf(IMapServer* server) { return GetServerInfo(server, "type").ToText().value_or(""); }

bool ReadServiceSettings(IMapServer* server, ServiceSettings* settings) {
  if (!TakesSettings(server)) return false;

  settings->pairs.clear();
  for (const auto& [key, old_value] : settings->Values()) settings->Set(key, GetServerInfo(server, key));
  return true;
}

bool WriteServiceSettings(IMapServer* server, const ServiceSettings& settings) {
  if (!TakesSettings(server)) return false;

  for (const auto& [key, value] : settings.Values()) PutServerInfo(server, key, value);
  PutServerInfo(server, "!updateconfig");
  return true;
}

bool SendConfigCommand(IMapServer* server, std::string_view command, const Variant& value) {
  return TakesSettings(server) && PutServerInfo(server, command, value);
}

}  // namespace lumbra
