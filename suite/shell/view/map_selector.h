#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumbra/document/interfaces/layer_selection.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"
#include "platform/geodb/sets/object_set.h"

namespace lumbra {

/// How a pick changes the selection: a plain one replaces it, with Shift it adds, and with Ctrl it takes away.
SelectType SelectTypeFor(bool shift, bool control);

/// A point picks what lies this many pixels from it.
inline constexpr double kPickPixels = 4;

/// A selected record's fields, as texts.
struct IdentifiedRecord {
  ObjectId id = 0;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct IdentifiedLayer {
  std::string name;
  std::vector<IdentifiedRecord> records;
};

/// The map's selection, as the desktop's selection tools change and show it. Every selection goes through the map,
/// which asks each selectable layer to select; the layers keep what they selected, and highlight it.
class MapSelector {
 public:
  /// Null does nothing.
  explicit MapSelector(IMap* map);

  void AtPoint(D_DOT point, double distance, SelectType type);
  void InRect(const D_RECT& rect, SelectType type);
  /// A ring of fewer than three points selects nothing.
  void InPolygon(std::span<const D_DOT> ring, SelectType type);
  /// Why the text selects nothing, with nothing changed: it is no condition, or no selectable layer has the fields
  /// that it names. Nothing when it selected.
  std::optional<std::string> Where(std::string_view condition, SelectType type);
  void Clear();
  /// Makes these objects the whole selection, as the layer's.
  void SelectObjects(ILayerSelection& layer, CObjectSet& objects);
  /// What the layer has selected, in no particular order; nothing when it has no selection.
  static std::optional<std::vector<ObjectId>> SelectedIn(ILayerSelection& layer);

  /// Whether a selection would ask any layer at all.
  bool HasSelectableLayer() const;
  /// The layers that took part in the last selection.
  int32_t LayerCount() const;
  std::vector<Ref<ILayerSelection>> Selections() const;
  /// The records that a point pick finds, at most `most` of each layer; the selection stays as it was.
  std::vector<IdentifiedLayer> IdentifyAt(D_DOT point, double distance, size_t most);

  /// On a picture of the map, as the display's transformation shows it. A layer keeps the records of its last select
  /// after its selection was emptied, and a select that it refuses (as with all its layer numbers off) leaves it
  /// empty among the map's selections; so only the layers that hold a selection are highlighted and flashed.
  void Highlight(IDisplay& display) const;
  void Erase(IDisplay& display) const;
  void Flash(IDisplay& display) const;

 private:
  struct KeptSelection;

  std::vector<Ref<ILayerSelection>> HoldingRecords() const;
  /// The selected records of each layer that took part, at most `most` of each.
  std::vector<IdentifiedLayer> Identify(size_t most) const;
  std::vector<KeptSelection> Keep() const;
  void Restore(const std::vector<KeptSelection>& kept);

  Ref<IMap> map_;
  Ref<IMapSelection> selection_;
  Ref<IMapSelectTool> tool_;
};

}  // namespace lumbra
