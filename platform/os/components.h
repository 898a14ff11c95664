#pragma once

#include <filesystem>
#include <string>

// Libraries from outside the suite whose classes a site wants. The suite's own need no registration.

namespace lumbra {

/// Notes the library in the site's settings, if it loads.
bool RegisterComponents(const std::filesystem::path& library, std::string* error);

/// Loads every library that was noted, which registers its classes.
void LoadRegisteredComponents();

}  // namespace lumbra
