#pragma once

#include <string_view>

#include "platform/framework/host_document.h"

// How items tell their document of changes. Each notice answers what the document answered, or S_FALSE when the item is
// in no document that listens.

namespace lumbra {

/// The item itself or its topmost ancestor, when that is a document.
Ref<IHostDocument> FindHostDocument(IDocumentItem* item);

/// A "STATE" given as VT_I4 is told as its word, and not at all when it has none.
HRESULT NotifyPropertyChanged(IDocumentItem* item, std::string_view name, const Variant& value);
HRESULT NotifyDocumentItemInserted(IDocumentItem* item, IDocumentGroupItem* parent);
HRESULT NotifyDocumentItemRemoved(IDocumentItem* item, IDocumentGroupItem* parent);

}  // namespace lumbra
