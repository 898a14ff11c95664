/*
 * Registers the listed-class and map-set layers under their class ids, so that CreateInstance can
 * make them.
 */
#include "platform/object/class_registry.h"
#include "suite/project/layers/map_set_layer.h"

namespace lumbra {
namespace {

const Module kProjectLayers{
    ClassOf<CListedClassLayer>(CLSID_ListedClassLayer),
    ClassOf<CMapSetLayer>(CLSID_MapSetLayer),
};

}  // namespace
}  // namespace lumbra
