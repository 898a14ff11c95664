#pragma once

#include <string>
#include <vector>

namespace lumbra {

class CQelMapCache;
class CQelProject;

/// The items of the project whose layers the project could not give their data, apart from images, which the map
/// cache never draws.
std::vector<int> ItemsWithoutData(CQelProject* project);

/// A line for each layer that the cache does not draw, with where its data is and why.
std::vector<std::string> LayersLeftOut(CQelProject* project, const CQelMapCache& cache);

}  // namespace lumbra
