#pragma once

#include "platform/storage/storage.h"

namespace lumbra {

/// An object that can be created again by its class ID.
struct IPersist : Interface<"0000010C-0000-0000-C000-000000000046"_guid> {
  virtual HRESULT GetClassID(Guid* class_id) = 0;
};

/// An object that keeps its state in a stream.
struct IPersistStream : Interface<"00000109-0000-0000-C000-000000000046"_guid, IPersist> {
  /// S_OK when the object changed since it was saved, else S_FALSE.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clear_dirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* /*size*/) { return E_NOTIMPL; }
};

/// As `IPersistStream`, for an object that is told when it starts without stored state.
struct IPersistStreamInit : Interface<"7FD52380-4E07-101B-AE2D-08002B2EC713"_guid, IPersist> {
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clear_dirty) = 0;
  virtual HRESULT InitNew() { return S_OK; }
};

/// An object that keeps its state in a storage of its own.
struct IPersistStorage : Interface<"0000010A-0000-0000-C000-000000000046"_guid, IPersist> {
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStorage* storage) = 0;
  virtual HRESULT Save(IStorage* storage, bool same_as_load) = 0;

  // No object holds on to its storage, so these have nothing to do.
  virtual HRESULT InitNew(IStorage* /*storage*/) { return S_OK; }
  virtual HRESULT SaveCompleted(IStorage* /*storage*/) { return S_OK; }
  virtual HRESULT HandsOffStorage() { return S_OK; }
};

}  // namespace lumbra
