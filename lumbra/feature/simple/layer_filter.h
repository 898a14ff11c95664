#pragma once

#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/geodb/conditions/condition_object.h"
#include "platform/object/object.h"

namespace lumbra {

struct IStream;

/// A condition that a layer keeps and stores for others. The layer's own drawing does not apply it.
class LayerFilterImpl : public Implements<ILayerFilter> {
 public:
  HRESULT SetAttCondition(std::string_view condition) override;
  HRESULT SetSpaCondition(const CPolygon* region, int16_t mode) override;
  HRESULT SetSpaRectCondition(const D_RECT* rectangle, int16_t mode, int16_t flag) override;

  HRESULT GetClauseLen(int16_t* length) override;
  HRESULT GetAttCondition(std::string* condition) override { return Give(condition, filter_.GetAttCondition()); }
  // These write nothing when the area has the other form, or none.
  HRESULT GetSpaCondition(CPolygon* region, int16_t* mode) override;
  HRESULT GetSpaRectCondition(D_RECT* rectangle, int16_t* mode, int16_t* flag) override;

 protected:
  /// An empty filter writes nothing.
  bool SaveFilter(IStream& stream) const;
  /// Anything but a whole, sound section leaves the filter as it is.
  void LoadFilter(IStream& stream);

 private:
  CConditionOBJ filter_;
};

}  // namespace lumbra
