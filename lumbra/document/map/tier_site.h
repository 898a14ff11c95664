#pragma once

#include <vector>

#include "platform/framework/carto/tier.h"
#include "platform/object/object.h"

namespace lumbra {

struct IStorage;

/// The tier objects of a document, and the document's own face as a tier object.
class ITierSiteImpl : public Implements<ITierSite> {
 public:
  HRESULT GetTierIID(Guid* iid) override { return Give(iid, iid_); }
  HRESULT GetTierCLSID(Guid* class_id) override { return Give(class_id, class_id_); }
  HRESULT get_Site(Ref<ITierSite>* site) override;
  HRESULT put_Site(ITierSite* site) override;

  HRESULT EnumObjects(Ref<ITierEnum>* objects) override;
  HRESULT InsertObject(ITierObject* object, ITierObject* after) override;
  HRESULT RemoveObject(ITierObject* object) override;
  HRESULT FindObject(const Guid& id, Ref<ITierObject>* object) override;

 protected:
  ITierSiteImpl(const Guid& iid, const Guid& class_id) : iid_(iid), class_id_(class_id) {}

  void DrawTierObjects(IDisplay* display);

  /// Replaces the site's sub-storage. Writes all that it can, and answers S_FALSE when that is not everything.
  HRESULT SaveTierObjects(IStorage& document);
  /// Adds the stored objects that can be created and loaded.
  void LoadTierObjects(IStorage& document);

 private:
  std::vector<Ref<ITierObject>>::iterator Find(ITierObject* object);
  void LoadStorageElement(IStorage& site, std::string_view name);
  void LoadStreamElement(IStorage& site, std::string_view name);

  Guid iid_;
  Guid class_id_;
  ITierSite* site_ = nullptr;
  std::vector<Ref<ITierObject>> objects_;
};

}  // namespace lumbra
