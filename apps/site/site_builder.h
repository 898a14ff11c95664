#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Each adds a deployed map to the open site and answers its project file, or throws and adds nothing.

namespace lumbra {

/// An imaginary town whose water network has about that many pipes.
std::filesystem::path AddSampleMap(const std::string& name, int64_t pipes);

/// One layer for each feature table of a GeoPackage: regions, then lines, then points; a network's tables through a
/// network layer graded by diameter, and annotations on top. `ungraded` learns the line tables that have a diameter
/// field but belong to no network, and so show all their pipes at every scale.
std::filesystem::path AddGeoPackageMap(const std::string& name, const std::filesystem::path& file,
                                       std::vector<std::string>* ungraded = nullptr);

}  // namespace lumbra
