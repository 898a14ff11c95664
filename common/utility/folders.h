#pragma once

#include <string>
#include <string_view>

// Where the suite keeps things. All of it lies in the open site; each folder exists and ends in no separator.

namespace lumbra {

/// Holds the templates.
std::string CRGetInstallPath();
std::string CRGetTempPath();

/// Holds the databases that were installed without a file of their own choosing.
std::string CRGetWorkPath();
bool CRGetWorkPath(std::string* folder);

/// Replaces "$[MainRoot]" by the site and "$[ConfigRoot]" by its settings folder, each with a separator at its end, and
/// gives a native path. A text without these variables comes back as it is.
std::string CRResolveEnvVariable(std::string_view text);
/// Whether there was a variable to replace.
bool CRResolveEnvVariable(std::string_view text, std::string* resolved);

/// The settings key whose values are the rules.
inline constexpr std::string_view kRulesKey = "SOFTWARE\\Korvel\\FrameWork70\\Rules";

/// The text of a rule; empty when the site has none of that name.
std::string CRGetPythonRule(std::string_view name);

}  // namespace lumbra
