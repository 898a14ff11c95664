#pragma once

#include <string>
#include <string_view>

#include "common/utility/url_login.h"
#include "platform/framework/host_document.h"

// A layer over a file stores its "file:///" URL and also the way to the file from the document, so that both can be
// moved together. Whatever cannot be worked out leaves the caller's text as it was.

namespace lumbra {

/// The nearest document above the item, or null.
Ref<IHostDocumentRoot> FindOwningDocument(IUnknown* item);

/// The way from the item's document to the file of `url`, such as ".\data\a.wl" or "..\a.wl".
void MakeDocumentRelativePath(IUnknown* item, std::string_view url, std::string* relative);

/// When `url` names no file, but `relative` leads to one from the document that the item was loaded from, makes `url`
/// name that one. "..\" climbs no higher than a folder that is itself in a folder, as a drive stops it; a path too long
/// to store leaves `url` as it was.
void ResolveDocumentRelativePath(IUnknown* item, std::string_view relative, std::string* url);

}  // namespace lumbra
