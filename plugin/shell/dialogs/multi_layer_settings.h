#pragma once

#include <vector>

#include "lumbra/document/interfaces/map_layer.h"

namespace lumbra {

/// Display settings for several layers at once. They start as those of the first layer that has them, and only the
/// ticked ones are written.
class MultiLayerSettings {
 public:
  template <class T>
  struct Setting {
    bool ticked = false;
    T value{};
  };

  /// A display scale at which a simple-feature layer draws differently.
  struct Threshold {
    bool on = false;
    double scale = 0;
  };

  /// The first layer's state is none of those that can be chosen. Ticked, it is written as invisible.
  static constexpr int32_t kNoState = -1;

  /// A group stands for the layers inside it. A layer given twice is written twice.
  explicit MultiLayerSettings(const std::vector<Ref<IMapLayer>>& layers);

  size_t layer_count() const { return layers_.size(); }
  /// Whether any of the layers has thresholds.
  bool HasSimpleFeatureLayer() const;

  void Write() const;

  Setting<int32_t> state{.value = kNoState};
  Setting<double> min_scale;
  Setting<double> max_scale;
  Setting<double> symbol_scale{.value = 1};
  Setting<Threshold> no_symbols;
  Setting<Threshold> constant_size;

 private:
  void AddLayers(const std::vector<Ref<IMapLayer>>& layers);
  void Read();

  std::vector<Ref<IMapLayer>> layers_;
};

}  // namespace lumbra
