/*
 * Declares the module's two classes, pairing each tile server class with a GUID and a program
 * identifier.
 */
#include "platform/object/class_registry.h"
#include "suite/tiles/tile_server.h"

namespace lumbra {
namespace {

const Module kModule{
    ClassOf<CQelBMS>("6B1F0C52-93AD-4E78-8C26-D4A7E5390F1B"_guid, kBmsProgId),
    ClassOf<CQelOGC>("D28E47A9-5C03-41B6-A7F4-19B60E8C3D75"_guid, kOgcProgId),
};

}  // namespace
}  // namespace lumbra
