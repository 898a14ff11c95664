#pragma once

#include <string>
#include <string_view>

namespace lumbra {

class CStoredCls;
struct IMapLayer;

// The keys of a project's nodes, beside those that maps and layers write themselves.

/// The node's type, which chooses its context menu and its icon. The root has none.
inline constexpr std::string_view kNodeTypeKey = "CLASS";
/// The plain name of the file that the node's context menu is written to.
inline constexpr std::string_view kMenuKey = "COMARGS";
/// The class ID of the node's layer.
inline constexpr std::string_view kLayerClassKey = "CLASSID";
/// The layer number that a node of the type "SUBTYPE" stands for.
inline constexpr std::string_view kSubCodeKey = "SUBCODE";
/// Whether the tree shows the node's children. Changing it leaves the project clean.
inline constexpr std::string_view kExpandedKey = "EXPANDED";

inline constexpr std::string_view kGroupNode = "GROUP";
inline constexpr std::string_view kNetworkNode = "QELNCLS";
/// The line layer of a network.
inline constexpr std::string_view kNetworkLinesNode = "NETSLIN";
inline constexpr std::string_view kServiceNode = "IMG";
inline constexpr std::string_view kSubTypeNode = "SUBTYPE";
inline constexpr std::string_view kUnknownNode = "UNKNOWNLAYER";

/// The type of the node of a layer that shows `opened_class`, which may be null.
std::string_view NodeTypeOf(IMapLayer& layer, CStoredCls* opened_class, bool in_network);

bool IsLayerNodeType(std::string_view text);

/// Layers whose types have a lower rank belong under those with a higher one.
int DrawingRankOf(std::string_view node_type);

std::string MenuFileOf(std::string_view node_type);

}  // namespace lumbra
