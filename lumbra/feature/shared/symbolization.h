#pragma once

#include "platform/object/unknown.h"

// The block in which layers of formats before 74 keep their renderer: its class ID, then its own bytes.

namespace lumbra {

struct IStream;
struct ISymbolization;

/// Without a symbolization, writes a null class ID and answers S_FALSE.
HRESULT SaveSymbolizationToStream(IStream* stream, ISymbolization* symbolization);

/// Reads into the symbolization that `owner` answers. E_FAIL when the block is that of another class.
HRESULT LoadSymbolizationFromStream(IStream* stream, Ref<ISymbolization>* loaded, IUnknown* owner);

}  // namespace lumbra
