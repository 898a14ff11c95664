/*
 * Supplies tier objects, marks and queries for tests of a map. The three tier classes share their
 * text and behaviour through TextTier and differ in the interface by which they are saved, so a
 * test can send each kind through a storage. AddTier puts them into a map and TierTextsOf lists
 * them again. MapTest joins a viewed map with a module of these classes.
 */
#pragma once

#include <gmock/gmock.h>

#include "lumbra/document/persistence/storage_holder.h"
#include "platform/framework/carto/frame_manager.h"
#include "platform/framework/carto/tier.h"
#include "platform/storage/archive.h"
#include "platform/storage/persist.h"
#include "suite/elements/pin_mark.h"
#include "tests/support/probe_layer.h"
#include "tests/support/viewed_map.h"

namespace lumbra {

/// A tier object whose whole state is a text.
template <class Self, class Persistence>
class TextTier : public Object<Self, ITierObject, ITierDraw, Persistence> {
 public:
  // A test may change the interface id through the field, while the class id is fixed by the
  // derived class.
  HRESULT GetTierIID(Guid* out) override { return Give(out, iid); }
  HRESULT GetTierCLSID(Guid* out) override { return Give(out, Self::kClassId); }
  HRESULT GetClassID(Guid* out) override { return GetTierCLSID(out); }
  HRESULT get_Site(Ref<ITierSite>* out) override { return Give(out, site); }
  HRESULT put_Site(ITierSite* value) override { return Keep(site, value); }
  HRESULT IsDirty() override { return S_FALSE; }

  HRESULT DrawTier(IDisplay*) override {
    // Lets a test act in the middle of a drawing. Calling an empty std::function would throw,
    // hence the check.
    if (on_draw) on_draw();
    return S_OK;
  }

  std::string text;
  Guid iid = ITierDraw::kIid;
  // A plain pointer: the tier does not keep its site alive.
  ITierSite* site = nullptr;
  std::function<void()> on_draw;

 protected:
  /// The text "bad" is saved, but does not load.
  HRESULT Read(IStream& stream) { return OkOrFalse(ReadFields(stream, CountedText(text)) && text != "bad"); }
  HRESULT Write(IStream& stream) { return OkOrFalse(WriteFields(stream, CountedText(text))); }
};

template <class Persistence, Guid ClassId>
class StreamedTier final : public TextTier<StreamedTier<Persistence, ClassId>, Persistence> {
 public:
  static constexpr Guid kClassId = ClassId;
  // Both stream interfaces declare Load and Save alike, so one body serves either. The base
  // depends on a template parameter, so its members are found only through this.
  HRESULT Load(IStream* stream) override { return this->Read(*stream); }
  HRESULT Save(IStream* stream, bool) override { return this->Write(*stream); }
};

using StreamTier = StreamedTier<IPersistStream, "F3A10EA1-0001-00AB-8000-000000000001"_guid>;
using StreamInitTier = StreamedTier<IPersistStreamInit, "10000000-1002-1000-8000-000000000002"_guid>;

class StorageTier final : public TextTier<StorageTier, IPersistStorage> {
 public:
  static constexpr Guid kClassId = "20000000-1003-1000-8000-000000000003"_guid;
  // The text has a stream of its own inside the storage that the tier is given.
  HRESULT Load(IStorage* storage) override { return Read(*OpenOrCreateStream(*storage, "Text")); }
  HRESULT Save(IStorage* storage, bool) override { return Write(*OpenOrCreateStream(*storage, "Text")); }
};

template <class Tier>
Ref<Tier> AddTier(IMap& map, std::string_view text, ITierObject* after = nullptr) {
  const Ref<Tier> tier = Tier::Create();
  // Set before the insertion, so the map never meets the tier without its text.
  tier->text = text;
  As<ITierSite>(&map)->InsertObject(tier.get(), after);
  return tier;
}

inline std::vector<std::string> TierTextsOf(IMap& map) {
  Ref<ITierEnum> objects;
  As<ITierSite>(&map)->EnumObjects(&objects);

  std::vector<std::string> texts;
  for (Variant next; objects->Next(&next) == S_OK;) {
    IUnknown* const object = next.object().get();
    // The three classes are final, so at most one cast succeeds. Objects of other classes are left
    // out.
    if (auto* tier = dynamic_cast<StreamTier*>(object)) texts.push_back(tier->text);
    if (auto* tier = dynamic_cast<StreamInitTier*>(object)) texts.push_back(tier->text);
    if (auto* tier = dynamic_cast<StorageTier*>(object)) texts.push_back(tier->text);
  }
  return texts;
}

inline Ref<IMarkElement> AddMark(IMarkSurround& marks, std::string_view name, D_DOT at = {100, 100}) {
  const auto mark = CreateInstance<IMarkElement>(CLSID_PinMark);
  mark->put_Name(name);
  mark->put_DispEnvelope(D_RECT::Around(at, 50));
  marks.AddElement(mark.get());
  return mark;
}

inline CFrameManager& FramesOf(IMap& map) {
  CFrameManager* frames = nullptr;
  As<ILumbraFrame>(&map)->get_FrameManager(&frames);
  return *frames;
}

inline std::string OutlineOf(IMap& map) {
  Ref<IMapLayer> root;
  // The basic layer must be a group, because the overload for groups builds the outline.
  map.get_BasicLayer(&root);
  return OutlineOf(*root.As<IGroupLayer>());
}

/// What a getter writes.
template <class Value, class I>
Value Ask(const auto& object, HRESULT (I::*getter)(Value*)) {
  // The getter's result code is dropped. One that writes nothing gives zero or an empty value.
  Value value{};
  (object.template As<I>().get()->*getter)(&value);
  return value;
}

class MapTest : public testing::Test, public ViewedMap {
 protected:
  // S_FALSE is a success code too, so only a comparison with S_OK tells a changed map from an
  // unchanged one.
  bool IsDirty() const { return map.As<IPersistStorage>()->IsDirty() == S_OK; }
  // The false says that this is not the storage the map was loaded from.
  HRESULT SaveInto(const Ref<IStorage>& storage) const { return map.As<IPersistStorage>()->Save(storage.get(), false); }

 private:
  // Offers the tier classes by class id, which a map needs to create them on loading. The map sits
  // in a base class, so it is made before this module and destroyed after it.
  Module tiers_{ClassOf<StreamTier>(StreamTier::kClassId), ClassOf<StreamInitTier>(StreamInitTier::kClassId),
                ClassOf<StorageTier>(StorageTier::kClassId)};
};

}  // namespace lumbra
