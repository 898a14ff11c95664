#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumbra/document/interfaces/data_layer.h"
#include "lumbra/document/interfaces/map_layer.h"
#include "suite/shell/view/current_layer.h"

class QMenu;

namespace lumbra {

class MapView;

/// One layer number of older data, as the layers behind a tree item list it.
struct LayerNumber {
  int32_t number = 0;
  bool on = true;
  std::string name;

  friend bool operator==(const LayerNumber&, const LayerNumber&) = default;
};

/// The layer numbers of the layers of older data behind one item of the tree: the layer itself when it answers for its
/// numbers, the two inner layers of a CAD class, or the children of an older-format file. Each change goes to all of
/// them, through their own operations.
class LayerNumbers {
 public:
  explicit LayerNumbers(IMapLayer& layer);

  /// False when the item has no layer numbers at all.
  bool Any() const { return !layers_.empty(); }

  /// Read anew from the data, ascending, each number once; the first layer that lists one says whether it is on.
  std::vector<LayerNumber> List() const;
  /// The number for new elements, as the first layer has it.
  int32_t Current() const;

  void TurnOnOffAll(bool on) const;
  void SetCurrent(int32_t number) const;
  /// Gives every element numbered `old_number` the new one.
  void Replace(int32_t old_number, int32_t new_number) const;
  /// Gives each selected element the number. Answers how many there were.
  int64_t RenumberSelected(int32_t number) const;

 private:
  std::vector<Ref<IDataLayer>> layers_;
};

/// A layer number as typed; nothing for other text.
std::optional<int32_t> ParseLayerNumber(std::string_view text);
/// Two numbers, the old and the new, separated by blanks, a comma or "->".
std::optional<std::pair<int32_t, int32_t>> ParseRenumbering(std::string_view text);

/// The layer numbers of older data behind the tree's current layer. Changing them changes the data, which an
/// older-format file keeps only once the project is saved.
void FillLayerNumberMenu(QMenu& menu, MapView& view, CurrentPath current);

}  // namespace lumbra
