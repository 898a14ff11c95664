#pragma once

#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/carto/frame_manager.h"
#include "platform/object/object.h"

namespace lumbra {

/// A map's `ILumbraFrame`. It is an inner object of the map, whose own `Draw` and `Load` have the same signatures.
class MapFrames final : public Object<MapFrames, ILumbraFrame> {
 public:
  HRESULT get_FrameManager(CFrameManager** frames) override { return Give(frames, &frames_); }
  HRESULT Draw(IDisplay* display) override;
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage) override;

 private:
  CFrameManager frames_;
};

}  // namespace lumbra
