/*
 * Keeps a map's page frames in one named stream of the storage it is given, and passes drawing on
 * to the frame manager.
 */
#include "lumbra/document/map/map_frames.h"

#include "lumbra/document/class_ids.h"
#include "lumbra/document/persistence/storage_holder.h"

namespace lumbra {
namespace {

Ref<IStream> OpenFrameStream(IStorage* storage) {
  // Loading asks for creation as well; where no stream comes back, both callers answer S_FALSE.
  return CStorageHolder(storage, CLSID_Map).OpenStream("LumbraFrame", /*create=*/true);
}

}  // namespace

HRESULT MapFrames::Draw(IDisplay* display) {
  frames_.Draw(display);
  return S_OK;
}

HRESULT MapFrames::Load(IStorage* storage) {
  const Ref<IStream> stream = OpenFrameStream(storage);
  return OkOrFalse(stream && frames_.Load(*stream));
}

HRESULT MapFrames::Save(IStorage* storage) {
  const Ref<IStream> stream = OpenFrameStream(storage);
  return OkOrFalse(stream && frames_.Save(*stream));
}

}  // namespace lumbra
