#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Each adds a deployed map to the open site and answers its project file, or throws and adds nothing.

namespace lumbra {

/// An imaginary town whose water network has about that many pipes.
std::filesystem::path AddSampleMap(const std::string& name, int64_t pipes);

/// One layer for each feature table of a GeoPackage: regions, then lines, then points; a network's tables through a
/// network layer graded by diameter, and annotations on top. A line table with a diameter field that belongs to no
/// network is copied into a database of the site's own, named after the map with "-network", and shown through a
/// network built there of the copy, graded alike. The file stays as it is.
std::filesystem::path AddGeoPackageMap(const std::string& name, const std::filesystem::path& file);

}  // namespace lumbra
