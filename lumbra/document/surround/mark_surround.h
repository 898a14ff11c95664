#pragma once

#include <array>
#include <map>
#include <vector>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/surround/element_set.h"
#include "lumbra/document/surround/mark_tour.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/object/events.h"
#include "platform/object/weak_ref.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// The marks of a map. It listens to each of them and passes their changes on to its own listeners.
class CMarkSurround final : public Object<CMarkSurround, IMarkSurround, IPersistStorage, IMarkSurroundEventsPoster,
                                          MultiDispatch, EventSource> {
 public:
  CMarkSurround() : EventSource(DIID__IMarkSurroundEvents) {}

  HRESULT CreateMarkElement(const Guid& class_id, Ref<IMarkElement>* mark) override;
  HRESULT AddElement(IMarkElement* mark) override;
  HRESULT Clear() override;
  HRESULT DelElement(IMarkElement* mark) override;
  HRESULT EnumElement(Enum_Layer_Travel step, Ref<IMarkElement>* mark, int16_t* position) override;
  HRESULT get_ElementCount(uint32_t* count) override { return Give(count, static_cast<uint32_t>(Marks().size())); }
  HRESULT get_element(int32_t index, Ref<IMarkElement>* mark) override;
  HRESULT GetMarkEnumerator(Ref<IMarkEnumerator>* marks) override;
  HRESULT OnDispMessage(int32_t message, const Variant& name, const Variant& value, IMarkElement* sender) override;
  HRESULT put_Map(IMap* map) override;
  HRESULT get_Map(Ref<IMap>* map) override;
  HRESULT Draw(IDisplay* display) override;

  HRESULT StartRamble(uint32_t interval_ms, int32_t wait_first, int32_t only_visible) override;
  HRESULT PauseRamble() override;
  HRESULT ContinueRamble() override;
  HRESULT StopRamble() override;

  HRESULT PostPropertyChange(IMap* map, IMarkElement* mark, std::string_view name, const Variant& value) override;
  HRESULT PostMarkInsert(IMap* map, IMarkElement* mark) override;
  HRESULT PostMarkRemove(IMap* map, IMarkElement* mark) override;

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_MarkSurround); }
  HRESULT IsDirty() override { return OkOrFalse(modified_); }
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, bool same_as_load) override;

 protected:
  std::span<const DispatchMember> DispatchTable() const override;

 private:
  /// Stored and read back whole, and never looked at.
  static constexpr std::array<char, 260> kNewHeader{'M', 'S', '7', '3'};

  /// In the order of their IDs.
  std::vector<Ref<IMarkElement>> Marks() const;
  void Hold(IMarkElement& mark, const Guid& class_id);
  void ListenTo(IMarkElement& mark);

  WeakRef<IMap> map_;
  CCartoElementSet elements_{CLSID_MarkSurround, kNewHeader};
  std::map<uint32_t, Subscription> subscriptions_;  ///< By the mark's ID.
  MarkTour tour_{*this};
  bool modified_ = false;
};

}  // namespace lumbra
