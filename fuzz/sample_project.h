#pragma once

#include <filesystem>

#include "platform/geodb/classes/cad_class.h"
#include "tests/support/older_files.h"
#include "tests/support/sample_database.h"

namespace lumbra {

/// A saved project with a layer of every class over the sample database, with grades, a theme and labels; its CAD
/// layer shows the sample drawing, and its older-format layer the file of the blocks.
struct SampleProject {
  SampleProject();

  SampleDatabase data;
  CCADCls drawing;
  OlderFiles older{data};
  std::filesystem::path file;
};

}  // namespace lumbra
