/*
 * Holds a mark in two parts: the record, which is saved and whose setters announce each change,
 * and the pixel rectangles, which serve drawing alone. The occupied rectangles have to be set
 * before Draw, which leaves the plate's place behind for GetDrawnRect to hand out.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/framework/carto/mark_element.h"
#include "platform/geometry/rect.h"
#include "platform/object/events.h"
#include "platform/object/weak_ref.h"
#include "platform/os/handler.h"
#include "platform/storage/persist.h"

namespace lumbra {

inline constexpr Guid CLSID_PinMark = "5F2E8C16-7D43-4A9B-B6E0-84C1A3D79F25"_guid;

/// A pin in the middle of the extent that it remembers, under a name plate that climbs out of the way of earlier marks.
class CPinMark final : public Object<CPinMark, IMarkElement, IMarkPlacement, IPersistStream, EventSource> {
 public:
  CPinMark() : EventSource(DIID_IMarkEvents) {}

  HRESULT put_Map(IMap* map) override;
  HRESULT ShowMarkWizard() override;
  HRESULT AdjustEnv() override;
  HRESULT Draw(IDisplay* display) override;

  HRESULT get_DispEnvelope(D_RECT* envelope) override { return Give(envelope, record_.envelope); }
  HRESULT put_DispEnvelope(const D_RECT& envelope) override;
  HRESULT get_Name(std::string* name) override { return Give(name, record_.name); }
  HRESULT put_Name(std::string_view name) override;
  HRESULT get_Visible(bool* visible) override { return Give(visible, record_.visible); }
  HRESULT put_Visible(bool visible) override;

  HRESULT SetOccupiedRects(std::span<const D_RECT> occupied) override;
  // Covers the plate alone, without pin or stem, and is current only after Draw has placed it.
  HRESULT GetDrawnRect(D_RECT* drawn) override { return Give(drawn, plate_); }

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_PinMark); }
  HRESULT IsDirty() override { return OkOrFalse(dirty_); }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

 private:
  // What a stream holds of a mark. A field added here must also go into Transfer, or saving loses
  // it.
  struct Record {
    std::string name = "书签";
    D_RECT envelope;
    bool visible = true;
  };

  template <class Archive>
  friend void Transfer(Archive& ar, Record& record);

  HRESULT Announce(std::string_view property, const Variant& value);
  D_RECT PlacePlate(D_DOT pin) const;

  Record record_;
  // Weak, so the mark does not keep its map alive; AdjustEnv locks it and gives up when there is
  // no view.
  WeakRef<IMap> map_;
  bool dirty_ = false;

  // In window pixels.
  std::vector<D_RECT> occupied_;
  D_RECT plate_;
};

}  // namespace lumbra
