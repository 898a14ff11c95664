#pragma once

#include <filesystem>

#include "tests/support/sample_database.h"

namespace lumbra {

/// A saved project with a layer of every class over the sample database, with grades, a theme and labels.
struct SampleProject {
  SampleProject();

  SampleDatabase data;
  std::filesystem::path file;
};

}  // namespace lumbra
