#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumbra {

/// Lets the user choose data, and answers their URLs in the order shown; none when they cancel.
///
/// `filter` has the form "label|patterns|label|patterns||". Patterns are separated by ";": wildcards for files, type
/// words for classes, "gdb" for databases and "ds" for datasets. The dialog opens on `start_url`.
std::vector<std::string> BrowseForData(std::string_view filter, bool multiple, std::string_view start_url = {});

}  // namespace lumbra
