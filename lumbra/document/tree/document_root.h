#pragma once

#include "platform/framework/host_document.h"

namespace lumbra {

/// The events of a document made by `CreateHostDocument`, for a `Subscription`. Items come as `Variant::Unknown`.
inline constexpr Guid kHostDocumentEvents = IHostDocumentEvents::kIid;
inline constexpr DISPID kItemPropertyChangedEvent = 1;  ///< item, name, value
inline constexpr DISPID kItemInsertedEvent = 2;         ///< item, parent
inline constexpr DISPID kItemRemovedEvent = 3;          ///< item, parent

/// An empty document, which needs no window. It is also an `IHostDocument` and the `IDocumentGroupItem` into which maps
/// are inserted, and it passes the notices of all items below it on to its subscribers. It shows marks.
Ref<IHostDocumentRoot> CreateHostDocument();

}  // namespace lumbra
