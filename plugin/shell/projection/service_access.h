#pragma once

#include "lumbra/document/interfaces/image_layer.h"
#include "suite/project/services/service_settings.h"

// Talking to a map server by named values. Every function takes a null server, and then fails.

namespace lumbra {

/// An empty text when there is no server.
Variant GetServerInfo(IMapServer* server, std::string_view name);
bool PutServerInfo(IMapServer* server, std::string_view name, const Variant& value = Variant::Missing());

// Between the map's coordinates and degrees. After a failure `out` is as it was.
bool XyToLb(IMapServer* server, D_DOT point, D_DOT* out);
bool LbToXy(IMapServer* server, D_DOT point, D_DOT* out);

/// Empty for a server that does not say.
std::string ServiceTypeOf(IMapServer* server);

// These three send nothing, and fail, unless the server is of the type that takes settings.
bool ReadServiceSettings(IMapServer* server, ServiceSettings* settings);
/// The server uses them at once, but does not store them.
bool WriteServiceSettings(IMapServer* server, const ServiceSettings& settings);
bool SendConfigCommand(IMapServer* server, std::string_view command, const Variant& value = Variant::Missing());

}  // namespace lumbra
