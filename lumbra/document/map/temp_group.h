#pragma once

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/object/class_registry.h"
#include "platform/object/object.h"

namespace lumbra {

/// The scratch layers of a map, in a group that has neither name nor parent.
class TempGroup : public Implements<ITempGroupLayer> {
 public:
  HRESULT CreateLayer(const Guid& class_id, Ref<IMapLayer>* layer) override;
  HRESULT DelLayer(IMapLayer* layer) override { return group_->Delete(layer); }
  HRESULT get_LayerNum(int32_t* count) override { return group_->get_LayerCount(count); }
  HRESULT GetLayer(int32_t index, Ref<IMapLayer>* layer) override { return group_->get_Layer(index, layer); }
  HRESULT Clear() override { return group_->Clear(); }

 protected:
  /// The object must not be handed out unless this succeeded.
  HRESULT CreateTempGroup() { return CreateInstance(CLSID_GroupLayer, &group_); }

 private:
  Ref<IGroupLayer> group_;
};

}  // namespace lumbra
