#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the two network wizards do. Each operation is done whole or not at all, and tells the user what came of it.

namespace lumbra {

class CGeomNetCls;
class CQelProject;
class CSFeatureCls;

/// Line ends this close together, in map units, share a node unless the user says otherwise.
inline constexpr double kDefaultNodeTolerance = 0.01;

/// The project's first network, which stays the project's; null when it has none.
CGeomNetCls* _cpGetCurGeomNetCls(CQelProject* project);

/// Builds a network of point and line classes of one database, in the dataset of the first. Answers its URL, or an
/// empty text.
std::string BuildNetwork(std::string_view name, double tolerance, std::span<const std::string> class_urls);

/// Appends a CAD class's points and lines, but not its decorations, to two members of the network, with their symbols
/// and with the attributes that the members have fields for. A null member leaves those objects out.
bool AddDrawingToNetwork(std::string_view drawing_url, CGeomNetCls& network, CSFeatureCls* points, CSFeatureCls* lines);

}  // namespace lumbra
