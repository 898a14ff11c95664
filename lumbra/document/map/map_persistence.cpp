/*
 * Saves and loads a map as parts within one document storage: tier objects, a Config stream, the
 * two surrounds, the layers and the frames. Saving tries each part even after another has failed;
 * loading goes through the parts in the same order and answers with the layers' result alone. The
 * fields behind the header in Config carry no names, so SaveConfig and LoadConfig must agree on
 * their order and widths.
 */
#include "lumbra/document/map/map.h"
#include "lumbra/document/persistence/group_container.h"
#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/document/persistence/tagged_record_stream.h"
#include "lumbra/document/tree/property_names.h"

namespace lumbra {
namespace {

constexpr std::string_view kConfigStream = "Config";
constexpr std::string_view kHeaderTag = "MAPH";
constexpr std::string_view kMapSurroundStorage = "MapSurround";
constexpr std::string_view kMarkSurroundStorage = "MarkSurround";
constexpr std::string_view kFrameStorage = "LumbraFrameS";
constexpr std::string_view kPictureSizeProperty = "PICTURESIZE";

/// A storage with this state bit is read without connecting to any data.
constexpr uint32_t kDoNotConnectBit = 1;

bool SavePart(IUnknown* part, const CStorageHolder& holder, std::string_view name, bool same_as_load) {
  const Ref<IStorage> storage = holder.OpenStorage(name, /*create=*/true);
  return storage && As<IPersistStorage>(part)->Save(storage.get(), same_as_load) == S_OK;
}

}  // namespace

HRESULT CLumbra::IsDirty() {
  return OkOrFalse(modified_ || IsObjectDirty(root_.get()) || IsObjectDirty(map_surround_.get()) ||
                   IsObjectDirty(mark_surround_.get()));
}

HRESULT CLumbra::Save(IStorage* storage, bool same_as_load) {
  if (!storage) return S_FALSE;
  const CStorageHolder holder(storage, CLSID_Map);

  bool complete = SaveTierObjects(*storage) == S_OK;
  complete &= SaveConfig(holder);
  complete &= SavePart(map_surround_.get(), holder, kMapSurroundStorage, same_as_load);
  // The root group writes into the document storage itself, not into a named storage within it as
  // the surrounds do.
  const HRESULT layers = root_.As<IPersistStorage>()->Save(storage, same_as_load);
  complete &= SavePart(mark_surround_.get(), holder, kMarkSurroundStorage, same_as_load);
  complete &= Frames()->Save(holder.OpenStorage(kFrameStorage, /*create=*/true).get()) == S_OK;

  // A failure of the layers is returned as it is, while a failure of another part turns S_OK into
  // S_FALSE. Either way modified_ ends up set, so the map still counts as dirty.
  const HRESULT result = layers == S_OK ? OkOrFalse(complete) : layers;
  modified_ = result != S_OK;
  return result;
}

bool CLumbra::SaveConfig(const CStorageHolder& holder) {
  const Variant size = PropertyOf(this, kPictureSizeProperty);
  // A property of any type but VT_I4 is stored as 0.
  const auto picture_size = static_cast<int32_t>(size.type() == VT_I4 ? size.integer() : 0);

  const Ref<IStream> stream = holder.OpenEmptiedStream(kConfigStream);
  return CTaggedRecordStream<MapHeader>(stream.get(), kHeaderTag).Write(header_) > 0 &&
         WriteFields(*stream, framed_, picture_size, StoredAs<uint8_t>(visible_));
}

HRESULT CLumbra::Load(IStorage* storage) {
  if (!storage) return S_FALSE;
  const CStorageHolder holder(storage, CLSID_Map);

  LoadTierObjects(*storage);
  LoadConfig(holder);
  LoadMapSurround(holder, storage->Stat().state_bits);

  // Set before the layers are loaded, so that the root group has the path by then.
  SetPropertyOf(root_.get(), kDocumentPathProperty, PropertyOf(this, kDocumentPathProperty));
  const HRESULT layers = root_.As<IPersistStorage>()->Load(storage);

  mark_surround_.As<IPersistStorage>()->Load(holder.OpenStorage(kMarkSurroundStorage, /*create=*/true).get());
  Frames()->Load(holder.OpenStorage(kFrameStorage, /*create=*/true).get());
  // Has to follow the loading of the layers, whose tree it walks.
  FindActiveLayer();
  return layers;
}

void CLumbra::LoadConfig(const CStorageHolder& holder) {
  const Ref<IStream> stream = holder.OpenStream(kConfigStream, /*create=*/true);
  if (!stream) return;

  CTaggedRecordStream<MapHeader>(stream.get(), kHeaderTag).Read(&header_);

  // The stream may end before any of the fields behind the header.
  Reader trailer(*stream);
  // Each field has its own fallback. A stream that ends right after this one gives picture size 0
  // and a visible map; one that ends before it also leaves framed_ as it was.
  if (int32_t framed = 0; trailer(framed)) framed_ = framed;
  int32_t picture_size = 0;
  SetProperty(kPictureSizeProperty, Variant::I4(trailer(picture_size) ? picture_size : 0));
  uint8_t visible = 0;
  visible_ = !trailer(visible) || visible != 0;
}

void CLumbra::LoadMapSurround(const CStorageHolder& holder, uint32_t state_bits) {
  if (const Ref<IStorage> storage = holder.OpenStorage(kMapSurroundStorage, /*create=*/true)) {
    InheritStateBits(*storage, state_bits);
    map_surround_.As<IPersistStorage>()->Load(storage.get());
  }
  // State bits 1 or 3 skip the connection and 0 or 2 make it, whether or not the storage above
  // could be opened.
  if (!(state_bits & kDoNotConnectBit)) map_surround_->ConnectData(nullptr);
}

void CLumbra::FindActiveLayer() {
  for (const Ref<IMapLayer>& layer : AllLayersOf(*root_)) {
    int32_t active = 0;
    layer->get_Active(&active);
    // The walk goes on after a match, so with several active layers the last one is kept.
    if (active) active_layer_ = layer;
  }
}

}  // namespace lumbra
