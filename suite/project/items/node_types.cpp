/*
 * Derives the type name of a layer's node, and from that name its drawing rank and menu file. The
 * layer's own class decides first, then the file type, and last the kind and geometry of the
 * opened class. One ordered table serves both as the drawing order and as the list of valid layer
 * types.
 */
#include "suite/project/items/node_types.h"

#include <algorithm>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

/// From the bottom of a map to its top. What may hold shapes of any kind lies between the regions and the lines.
constexpr std::string_view kDrawingOrder[] = {
    "OCLS",     kServiceNode,      "RCAT",  "RDS",        "MAPSET",   "SFCLSREG", "67REG", "FCLS", kGroupNode,
    "SFCLSLIN", kNetworkLinesNode, "67LIN", kNetworkNode, "SFCLSPNT", "NETSPNT",  "67PNT", "ACLS"};

std::string_view NodeTypeOfFile(I6XFileLayer& layer) {
  enum_6XFileType type{};
  layer.Get6XFileType(&type);
  return type == PNT_FILE ? "67PNT" : type == LIN_FILE ? "67LIN" : type == REG_FILE ? "67REG" : kUnknownNode;
}

// Only points and lines have types of their own inside a network; other shapes get the same type
// in or out of one.
std::string_view NodeTypeOfShapes(int16_t geometry_type, bool in_network) {
  switch (geometry_type) {
    case SimpleGeometry::kPoint:
      return in_network ? "NETSPNT" : "SFCLSPNT";
    case SimpleGeometry::kLine:
      return in_network ? kNetworkLinesNode : "SFCLSLIN";
    case SimpleGeometry::kRegion:
      return "SFCLSREG";
    default:
      return "FCLS";
  }
}

std::string_view NodeTypeOfClass(CStoredCls& opened_class, bool in_network) {
  switch (opened_class.GetSpaceType()) {
    case SpaceKind::kSimpleFeatureClass:
      // The cast is to a reference, so a class that reports this kind without being a CSpatialCls
      // throws std::bad_cast.
      return NodeTypeOfShapes(dynamic_cast<CSpatialCls&>(opened_class).GetGeomType(), in_network);
    case SpaceKind::kAnnotationClass:
      return "ACLS";
    case SpaceKind::kObjectClass:
      return "OCLS";
    case SpaceKind::kNetwork:
      return kNetworkNode;
    case SpaceKind::kRasterCatalog:
      return "RCAT";
    case SpaceKind::kRasterDataset:
      return "RDS";
    case SpaceKind::kMapSet:
      return "MAPSET";
    default:
      return "FCLS";
  }
}

}  // namespace

std::string_view NodeTypeOf(IMapLayer& layer, CStoredCls* opened_class, bool in_network) {
  const Guid class_id = LayerClassOf(layer);
  if (class_id == CLSID_GroupLayer) return kGroupNode;
  if (class_id == CLSID_ImageLayer) return kServiceNode;
  // Asked before the opened class, because a file layer can come with the class of its first
  // shapes, which would hide that it is a file.
  if (const auto file = As<I6XFileLayer>(&layer)) return NodeTypeOfFile(*file);
  return opened_class ? NodeTypeOfClass(*opened_class, in_network) : kUnknownNode;
}

bool IsLayerNodeType(std::string_view text) { return DrawingRankOf(text) < std::ssize(kDrawingOrder); }

// Ranks run from 0 for "OCLS" to 16 for "ACLS". A name outside the table gets 17, which is how
// IsLayerNodeType tells that it is no layer type.
int DrawingRankOf(std::string_view node_type) {
  return static_cast<int>(std::ranges::find(kDrawingOrder, node_type) - std::begin(kDrawingOrder));
}

std::string MenuFileOf(std::string_view node_type) { return "menu-" + ToLower(node_type) + ".xml"; }

}  // namespace lumbra
