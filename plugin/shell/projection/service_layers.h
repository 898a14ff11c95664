#pragma once

#include <string_view>

namespace lumbra {

/// Has the registration program register a library that lies beside this program, and loads what is then registered.
/// True when the program ran and ended in time, whatever it found.
bool RegisterAssembly(std::string_view library_file);

}  // namespace lumbra
