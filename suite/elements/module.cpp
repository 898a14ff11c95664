/*
 * Ties the class ID of each of the four map elements to its class, so that they can be created by
 * ID.
 */
#include "platform/object/class_registry.h"
#include "suite/elements/legend.h"
#include "suite/elements/north_arrow.h"
#include "suite/elements/pin_mark.h"
#include "suite/elements/scale_bar.h"

namespace lumbra {
namespace {

const Module kElements{
    ClassOf<CNorthArrow>(CLSID_NorthArrow),
    ClassOf<CLegend>(CLSID_Legend),
    ClassOf<CScaleBar>(CLSID_ScaleBar),
    ClassOf<CPinMark>(CLSID_PinMark),
};

}  // namespace
}  // namespace lumbra
