#pragma once

#include "platform/object/unknown.h"

// The desktop's own property pages. That of `CLSID_GeneralLayerPage` is created by its class ID.

namespace lumbra {

Ref<IUnknown> CreateMapPage();
Ref<IUnknown> CreateDisplayPage();
Ref<IUnknown> CreateLabelPage();
Ref<IUnknown> CreateFilterPage();
Ref<IUnknown> CreateNotePage();
Ref<IUnknown> CreateLoginPage();

}  // namespace lumbra
