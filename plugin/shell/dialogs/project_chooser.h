#pragma once

#include <string>

namespace lumbra {

enum class ProjectSource { kPool = 1, kOfflineTasks = 2 };

/// The file of the project that the user chooses; empty when they cancel.
std::string ChooseProject(ProjectSource source);

}  // namespace lumbra
