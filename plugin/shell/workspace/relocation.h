#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/object/text.h"

namespace lumbra {

class CQelProject;

/// The databases that the project's layers use, as URLs without a login, each in the spelling met first.
std::vector<std::string> DatabasesUsedBy(CQelProject* project);

/// From the URL of a database to that of its replacement.
using Relocations = std::map<std::string, std::string, LessNoCase>;

/// Points every layer of those databases at the class of the same name in the replacement, and marks the project
/// changed.
void Relocate(CQelProject* project, const Relocations& relocations);

}  // namespace lumbra
