#pragma once

#include <array>

#include "platform/object/unknown.h"

namespace lumbra {

class CAttStatistic;

/// What a feature layer offers its host beyond `IFeatureLayer`.
struct IFeatureLayerOperations : Interface<"7C52E9B4-3A68-4D1F-B0C7-95E4D2A6F813"_guid> {
  using HitResult = std::array<int32_t, 3>;

  /// 0 at first, and not saved. Any other mode also switches symbols on, and 0 switches them off. A change is announced
  /// with `kLayerSettingChangedMessage` before it is kept.
  virtual HRESULT put_DisplayMode(int32_t mode) = 0;
  virtual HRESULT get_DisplayMode(int32_t* mode) = 0;
  /// S_OK, with `result` as it was, in the modes that take clicks themselves; else S_FALSE and zeros.
  virtual HRESULT ModeHitTest(int32_t x, int32_t y, HitResult* result) = 0;

  /// The statistics stay the layer's.
  virtual HRESULT get_AttStatistic(CAttStatistic** statistic) = 0;

  /// The operations that the layer accepts from older hosts and does nothing for, counted from 0. Each has a constant
  /// answer.
  virtual HRESULT CallReserved(int32_t operation) = 0;
};

}  // namespace lumbra
