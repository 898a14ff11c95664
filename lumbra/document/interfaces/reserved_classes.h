#pragma once

#include "platform/object/dispatch.h"

// The interfaces of classes that are registered and have no operations.

namespace lumbra {

struct IFoucsObjPool : Interface<"0E7B41D6-9A52-4C83-B6F9-25D8C3A7E104"_guid, IDispatch> {};
struct ISelection : Interface<"A3C69F20-47EB-4D15-8072-E1B95D4C6A38"_guid> {};
struct IAnnotateMap : Interface<"58D2B7E3-06C4-49AF-9E31-7C4A80F5D96B"_guid> {};
struct IClassify : Interface<"DB4096A8-E175-43C2-A58D-93F6270BE4C1"_guid> {};

}  // namespace lumbra
