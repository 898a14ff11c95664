#pragma once

#include "platform/object/enumerator.h"

namespace lumbra {

struct IDisplay;
struct ITierSite;

/// Walks tier objects.
using ITierEnum = IEnumVARIANT;

/// An object that the host attaches to a map: it lives with the map, is saved inside it and is drawn over its layers.
struct ITierObject : Interface<"D1E590C5-109B-4C0F-B37D-74B84359C47B"_guid> {
  /// The interface and the class by which `ITierSite::FindObject` finds the object.
  virtual HRESULT GetTierIID(Guid* iid) = 0;
  virtual HRESULT GetTierCLSID(Guid* class_id) = 0;
  virtual HRESULT get_Site(Ref<ITierSite>* site) = 0;
  /// The site is not counted: it owns its objects.
  virtual HRESULT put_Site(ITierSite* site) = 0;

  virtual HRESULT Reserved7(int32_t) { return S_FALSE; }
  virtual HRESULT Reserved8(int32_t, int32_t, int32_t, int32_t) { return S_FALSE; }
  virtual HRESULT Reserved9(int32_t) { return S_FALSE; }
  virtual HRESULT Reserved10(int32_t, int32_t) { return S_FALSE; }
};

/// Holds tier objects in order, each once.
struct ITierSite : Interface<"2FBCDDB3-BA40-4ED3-BB4F-0C47665A1C9D"_guid, ITierObject> {
  /// Walks the objects that are held now.
  virtual HRESULT EnumObjects(Ref<ITierEnum>* objects) = 0;
  /// Places `object` behind `after`, or last when that is not held.
  virtual HRESULT InsertObject(ITierObject* object, ITierObject* after) = 0;
  virtual HRESULT RemoveObject(ITierObject* object) = 0;
  /// The first object whose interface or class is `id`. The search ends at an object that leaves either unnamed.
  virtual HRESULT FindObject(const Guid& id, Ref<ITierObject>* object) = 0;
};

/// A tier object that can be seen.
struct ITierDraw : Interface<"D1E590C6-109B-4C0F-B37D-74B84359C47B"_guid> {
  virtual HRESULT DrawTier(IDisplay* display) = 0;
};

}  // namespace lumbra
