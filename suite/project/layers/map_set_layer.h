#pragma once

#include <vector>

#include "suite/project/layers/listed_class_layer.h"

namespace lumbra {

inline constexpr Guid CLSID_MapSetLayer = "7A43D0E9-18BC-4657-8F2D-B96C5E3107A4"_guid;

/// What a map-set layer draws of each sheet.
enum class MapSetMode : int32_t { kGraph = 0, kFrame = 1, kFrameAndGraph = 3 };

struct IMapSetLayer : Interface<"3A5A5390-32BF-4C88-92EA-0EBDAEFFC720"_guid> {
  /// The class stays the layer's. Null and S_FALSE when it does not open.
  virtual HRESULT get_MapSet(CMapSet** map_set) = 0;
  virtual HRESULT get_DisplayMode(MapSetMode* mode) = 0;
  virtual HRESULT put_DisplayMode(MapSetMode mode) = 0;
};

/// Shows a map set. Its sheets are the classes with shapes that lie in its dataset; a sheet's frame is its range.
class CMapSetLayer final : public Object<CMapSetLayer, ListedClassLayerBase, IMapSetLayer> {
 public:
  HRESULT get_MapSet(CMapSet** map_set) override;
  HRESULT get_DisplayMode(MapSetMode* mode) override { return Give(mode, mode_); }
  HRESULT put_DisplayMode(MapSetMode mode) override;

  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

 private:
  struct Sheet {
    std::unique_ptr<CStoredCls> contents;
    D_RECT frame;
  };

  LayerTraits Traits() const override { return {.class_id = CLSID_MapSetLayer}; }
  /// Those that hold anything, as the database has them now.
  std::vector<Sheet> Sheets();

  MapSetMode mode_ = MapSetMode::kGraph;
};

}  // namespace lumbra
