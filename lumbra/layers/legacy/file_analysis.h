#pragma once

#include <string_view>
#include <vector>

#include "lumbra/document/interfaces/map_layer.h"

// Turns a data file into layers whose classes lie in the temporary database, and writes such a class back. The classes
// last as long as the process.

namespace lumbra {

enum class AnalyzeKind : int32_t {
  kPointFile = 1,
  kLineFile = 2,
  kRegionFile = 3,
  kTextsOfPointFile = 4,
  kMapProject = 5,
  kPointBackup = 6,
  kLineBackup = 7,
  kRegionBackup = 8,
  kAnnotationBackup = 9,
  kDatabase = 10,  ///< Accepted, and nothing is done.
};

enum class AnalyzeResult : int32_t { kDone = 0, kFailed = 1 };
enum class ExchangeMode : int32_t { kWriteFromLayer = 0, kReadToLayer = 1 };

/// Makes the layers of a file, also when its data cannot be read. A point file gives its points, then its texts. A kind
/// that makes no layers leaves `layers` alone, and is no failure.
AnalyzeResult AnalyzeDataFile(std::string_view path, AnalyzeKind kind, std::vector<Ref<IMapLayer>>* layers);

/// Reads the file for a layer that has not connected yet, or writes the layer's class back. Writing an older-format
/// file starts with a copy under its path and "~", which stays only after a failure; the file itself then stays whole.
AnalyzeResult ExchangeAnalyzeData(ExchangeMode mode, IUnknown* layer, std::string_view path, AnalyzeKind kind);

}  // namespace lumbra
