#pragma once

#include "platform/object/class_registry.h"

// The entry points that a host finds by name. Loading the library is enough to make its classes creatable.

namespace lumbra {

/// The settings keys under which the host lists layer types, and the layer types that open files. Each has a subkey for
/// each ProgID, whose default value is the class ID.
inline constexpr std::string_view kLayerTypesKey = R"(SOFTWARE\Korvel\FrameWork70\Layers)";
inline constexpr std::string_view kFileLayerTypesKey = R"(SOFTWARE\Korvel\FrameWork70\ConfigOptions\OpenLayerInfo)";

extern "C" {

/// S_OK when no counted object is alive.
HRESULT DllCanUnloadNow();
/// CLASS_E_CLASSNOTAVAILABLE for a class of another library.
HRESULT DllGetClassObject(const Guid& class_id, const ClassEntry** entry);

/// Enters the layer types in the settings of the open site, and takes them out again.
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

}  // namespace lumbra
