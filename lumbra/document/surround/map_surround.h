#pragma once

#include "lumbra/document/class_ids.h"
#include "lumbra/document/surround/element_set.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// The login of a map surround's geodatabase; 460 bytes.
struct tag_MapSurroundHead {
  static constexpr size_t kServerWidth = 256;
  static constexpr size_t kLoginWidth = 128;
  static constexpr size_t kPasswordWidth = 64;

  uint32_t reserved = 0;
  std::string server;
  std::string login;
  std::string password;
  int32_t database_id = 0;
  int32_t dress_class_id = 0;
};

template <class Archive>
void Transfer(Archive& ar, tag_MapSurroundHead& head) {
  using Head = tag_MapSurroundHead;
  ar(head.reserved, GbkText<Head::kServerWidth>(head.server), GbkText<Head::kLoginWidth>(head.login));
  ar(GbkText<Head::kPasswordWidth>(head.password), head.database_id, head.dress_class_id);
}

/// The carto elements of a map. Only creating and deleting one makes the surround dirty.
class CMapSurround final : public Object<CMapSurround, IMapSurround, IPersistStorage> {
 public:
  HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                        int32_t* dress_class_id) override;
  HRESULT SetGDBLogInfo(std::optional<std::string_view> server, int32_t database_id,
                        std::optional<std::string_view> login, std::optional<std::string_view> password,
                        int32_t dress_class_id) override;
  HRESULT ConnectData(int16_t*) override { return S_OK; }

  HRESULT CreateCartoElement(const Guid& class_id, Ref<ICartoElement>* element) override;
  HRESULT CreateNorthArrow(Ref<ICartoElement>* element) override { return CreateStandard(CLSID_NorthArrow, element); }
  HRESULT CreateLegend(Ref<ICartoElement>* element) override { return CreateStandard(CLSID_Legend, element); }
  HRESULT CreateScaleBar(Ref<ICartoElement>* element) override { return CreateStandard(CLSID_ScaleBar, element); }
  HRESULT Clear() override;
  HRESULT DelElement(ICartoElement* element) override;
  HRESULT EnumElement(Enum_Layer_Travel step, Ref<ICartoElement>* element, int16_t* position) override;
  HRESULT get_ElementCount(uint32_t* count) override;

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_MapSurround); }
  HRESULT IsDirty() override { return OkOrFalse(dirty_); }
  HRESULT Load(IStorage* storage) override;
  HRESULT Save(IStorage* storage, bool same_as_load) override;
  HRESULT InitNew(IStorage*) override { return E_NOTIMPL; }
  HRESULT SaveCompleted(IStorage*) override { return E_NOTIMPL; }
  HRESULT HandsOffStorage() override { return E_NOTIMPL; }

 private:
  HRESULT CreateStandard(const Guid& class_id, Ref<ICartoElement>* element);

  tag_MapSurroundHead settings_;
  CCartoElementSet elements_{CLSID_MapSurround, settings_};
  bool dirty_ = false;
};

}  // namespace lumbra
