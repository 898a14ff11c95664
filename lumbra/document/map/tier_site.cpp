/*
 * Holds an ordered list of tier objects, draws them, and keeps them in one storage within the
 * document. Each object that can persist becomes a stream or a storage named after its class, and
 * carries its class id so that loading can create it again. Loading inserts each new object before
 * reading its state and takes it out again if that fails. Insertion, removal and loading all find
 * objects by identity through the same search.
 */
#include "lumbra/document/map/tier_site.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/object/class_registry.h"
#include "platform/storage/archive.h"
#include "platform/storage/persist.h"

namespace lumbra {
namespace {

constexpr std::string_view kSiteStorage = "SiteRootV1.0";

Guid TierClassOf(ITierObject& object) {
  Guid class_id;
  object.GetTierCLSID(&class_id);
  return class_id;
}

std::string ElementName(const Guid& class_id) {
  // The sign is dropped and nothing is padded: data1 0xFFFFFFF0 is -16 and gives "10", so with
  // data2 0x12 and data3 0xA the name is "TIER1012a". The 64-bit type lets std::abs take
  // 0x80000000, whose positive value does not fit 32 bits. Different ids can share a name, so the
  // class is never read back from it.
  const int64_t first = static_cast<int32_t>(class_id.data1);
  return fmt::format("TIER{:x}{:x}{:x}", std::abs(first), class_id.data2, class_id.data3);
}

template <class Persist>
bool SaveIntoStream(IStorage& site, std::string_view name, const Guid& class_id, Persist& object) {
  Ref<IStream> stream;
  // The class id goes in front of the object's own data, and LoadStreamElement reads it off before
  // it passes the stream on.
  return site.CreateStream(name, &stream) == S_OK && WriteFields(*stream, class_id) &&
         object.Save(stream.get(), /*clear_dirty=*/true) == S_OK;
}

bool SaveIntoStorage(IStorage& site, std::string_view name, const Guid& class_id, IPersistStorage& object) {
  Ref<IStorage> storage;
  return site.CreateStorage(name, &storage) == S_OK && storage->SetClass(class_id) == S_OK &&
         object.Save(storage.get(), /*same_as_load=*/false) == S_OK;
}

/// An object that keeps no state writes nothing, and that is no failure.
bool SaveTierObject(IStorage& site, std::string_view name, ITierObject& object) {
  const Guid class_id = TierClassOf(object);

  // The order matters for an object that offers several interfaces: the first match decides
  // whether it becomes a stream or a storage, and LoadFromStream tries the two stream interfaces
  // in this same order.
  if (const auto persist = As<IPersistStream>(&object)) return SaveIntoStream(site, name, class_id, *persist);
  if (const auto persist = As<IPersistStorage>(&object)) return SaveIntoStorage(site, name, class_id, *persist);
  if (const auto persist = As<IPersistStreamInit>(&object)) return SaveIntoStream(site, name, class_id, *persist);
  return true;
}

HRESULT LoadFromStream(ITierObject* object, IStream* stream) {
  if (const auto persist = As<IPersistStream>(object)) return persist->Load(stream);
  if (const auto persist = As<IPersistStreamInit>(object)) return persist->Load(stream);
  return E_NOINTERFACE;
}

}  // namespace

HRESULT ITierSiteImpl::get_Site(Ref<ITierSite>* site) {
  if (!site) return E_POINTER;
  return site_ ? Give(site, site_) : S_FALSE;
}

HRESULT ITierSiteImpl::put_Site(ITierSite* site) {
  site_ = site;
  return S_OK;
}

HRESULT ITierSiteImpl::EnumObjects(Ref<ITierEnum>* objects) {
  std::vector<Variant> snapshot;
  // The enumerator walks this list, so objects inserted or removed later do not show up in it.
  for (const Ref<ITierObject>& object : objects_) snapshot.push_back(Variant::Unknown(object.get()));
  return Give(objects, MakeSnapshotEnumerator(std::move(snapshot)), E_POINTER);
}

HRESULT ITierSiteImpl::InsertObject(ITierObject* object, ITierObject* after) {
  if (!object) return S_FALSE;
  // An object already held stays where it is, whatever place is asked for.
  if (Find(object) != objects_.end()) return S_OK;

  const auto before = Find(after);
  // With A and B held, C after A gives A, C, B. When the object to follow is not found, C goes to
  // the end, which is how loading keeps the order of the elements.
  objects_.insert(before == objects_.end() ? before : before + 1, object);
  object->put_Site(this);
  return S_OK;
}

HRESULT ITierSiteImpl::RemoveObject(ITierObject* object) {
  const auto held = Find(object);
  if (held == objects_.end()) return S_FALSE;

  objects_.erase(held);
  return S_OK;
}

HRESULT ITierSiteImpl::FindObject(const Guid& id, Ref<ITierObject>* object) {
  if (!object) return E_POINTER;

  for (const Ref<ITierObject>& held : objects_) {
    Guid iid;
    held->GetTierIID(&iid);
    const Guid class_id = TierClassOf(*held);

    if (iid.IsNull() || class_id.IsNull()) break;
    if (iid == id || class_id == id) return Give(object, held);
  }
  return S_FALSE;
}

void ITierSiteImpl::DrawTierObjects(IDisplay* display) {
  // Walks a copy, so an object may insert or remove others while it draws, and each stays
  // referenced until the loop ends.
  for (const Ref<ITierObject>& object : std::vector(objects_)) {
    if (const auto drawable = object.As<ITierDraw>()) drawable->DrawTier(display);
  }
}

HRESULT ITierSiteImpl::SaveTierObjects(IStorage& document) {
  Ref<IStorage> site;
  if (document.CreateStorage(kSiteStorage, &site) != S_OK) return S_FALSE;

  bool complete = true;
  std::map<std::string, int> uses_of_name;
  for (const Ref<ITierObject>& object : objects_) {
    std::string name = ElementName(TierClassOf(*object));
    // Counted under the plain name: three objects that share it get no suffix, "_2" and "_3".
    if (const int use = ++uses_of_name[name]; use > 1) name += fmt::format("_{}", use);
    complete &= SaveTierObject(*site, name, *object);
  }
  return OkOrFalse(complete);
}

void ITierSiteImpl::LoadTierObjects(IStorage& document) {
  Ref<IStorage> site;
  if (document.OpenStorage(kSiteStorage, &site) != S_OK) return;

  // Shorter names first, as a compound file orders them, so that "_10" follows "_9".
  std::vector<STATSTG> elements = site->EnumElements();
  // The sort is stable, so names of equal length keep the order in which the storage listed them.
  std::ranges::stable_sort(elements, {}, [](const STATSTG& element) { return element.name.size(); });

  for (const STATSTG& element : elements) {
    if (element.is_storage) {
      LoadStorageElement(*site, element.name);
    } else {
      LoadStreamElement(*site, element.name);
    }
  }
}

void ITierSiteImpl::LoadStorageElement(IStorage& site, std::string_view name) {
  Ref<IStorage> storage;
  if (site.OpenStorage(name, &storage) != S_OK) return;
  const auto object = CreateInstance<ITierObject>(storage->Stat().class_id);
  // A class that cannot be created gives null, which InsertObject answers with S_FALSE, and the
  // element is skipped. Inserting before Load means that the object has its site while it reads
  // its state.
  if (InsertObject(object.get(), nullptr) != S_OK) return;

  const auto persist = object.As<IPersistStorage>();
  if (!persist || persist->Load(storage.get()) != S_OK) RemoveObject(object.get());
}

void ITierSiteImpl::LoadStreamElement(IStorage& site, std::string_view name) {
  Ref<IStream> stream;
  Guid class_id;
  if (site.OpenStream(name, &stream) != S_OK || !ReadFields(*stream, class_id)) return;
  const auto object = CreateInstance<ITierObject>(class_id);
  if (InsertObject(object.get(), nullptr) != S_OK) return;

  if (LoadFromStream(object.get(), stream.get()) != S_OK) RemoveObject(object.get());
}

std::vector<Ref<ITierObject>>::iterator ITierSiteImpl::Find(ITierObject* object) {
  return std::ranges::find_if(objects_, [&](const Ref<ITierObject>& held) { return IsSameObject(held.get(), object); });
}

}  // namespace lumbra
