#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/geodb/classes/stored_class.h"

namespace lumbra {

struct IUnknown;

/// The class of a geodatabase that the URL names, whatever its kind; null when it does not open, and then `why`
/// says why, naming the database, its file or the class. It says nothing of a URL of another protocol.
std::unique_ptr<CStoredCls> OpenClassAt(std::string_view url, std::string* why = nullptr);

/// The URL of what a layer shows, without a login; empty for a layer that has none.
std::string DataUrlOf(IUnknown* layer);

}  // namespace lumbra
