#include "lumbra/document/surround/map_surround.h"

#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

void ReplaceField(std::string& field, std::optional<std::string_view> text, size_t width) {
  if (text) field = CutToGbkSize(*text, width - 1);
}

}  // namespace

HRESULT CMapSurround::GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login,
                                    std::string* password, int32_t* dress_class_id) {
  Give(server, settings_.server);
  Give(database_id, settings_.database_id);
  Give(login, settings_.login);
  Give(password, settings_.password);
  Give(dress_class_id, settings_.dress_class_id);
  return OkOrFalse(server && database_id && login && password && dress_class_id);
}

HRESULT CMapSurround::SetGDBLogInfo(std::optional<std::string_view> server, int32_t database_id,
                                    std::optional<std::string_view> login, std::optional<std::string_view> password,
                                    int32_t dress_class_id) {
  ReplaceField(settings_.server, server, tag_MapSurroundHead::kServerWidth);
  ReplaceField(settings_.login, login, tag_MapSurroundHead::kLoginWidth);
  ReplaceField(settings_.password, password, tag_MapSurroundHead::kPasswordWidth);
  settings_.database_id = database_id;
  settings_.dress_class_id = dress_class_id;
  return S_OK;
}

HRESULT CMapSurround::CreateCartoElement(const Guid& class_id, Ref<ICartoElement>* element) {
  const Ref<IUnknown> object = CreateInstance(class_id);
  if (!object) return S_FALSE;

  const auto created = object.As<ICartoElement>();
  Give(element, created);
  if (!created) return S_FALSE;

  elements_.Add(created.get(), class_id);
  if (element) dirty_ = true;
  return S_OK;
}

/// Unlike `CreateCartoElement`, keeps whatever the class makes: the standard elements come from outside, and a
/// stand-in without `ICartoElement` still belongs to the surround.
HRESULT CMapSurround::CreateStandard(const Guid& class_id, Ref<ICartoElement>* element) {
  if (!element) return S_FALSE;

  *element = nullptr;
  const Ref<IUnknown> object = CreateInstance(class_id);
  if (!object) return S_FALSE;

  elements_.Add(object.get(), class_id);
  dirty_ = true;
  *element = object.As<ICartoElement>();
  return S_OK;
}

HRESULT CMapSurround::Clear() {
  elements_.Clear();
  elements_.Rewind();
  return S_OK;
}

HRESULT CMapSurround::DelElement(ICartoElement* element) {
  if (elements_.Remove(element) == 0) return S_FALSE;

  dirty_ = true;
  return S_OK;
}

HRESULT CMapSurround::EnumElement(Enum_Layer_Travel step, Ref<ICartoElement>* element, int16_t* position) {
  if (!element) return S_FALSE;

  const Ref<IUnknown> next = elements_.Step(step);
  *element = next.As<ICartoElement>();

  const bool found = static_cast<bool>(*element);
  const bool at_end = CCartoElementSet::IsForward(step) && !next;
  Give(position, at_end ? int16_t{0} : elements_.ReportedPosition(found));
  return OkOrFalse(found);
}

HRESULT CMapSurround::get_ElementCount(uint32_t* count) {
  return Give(count, static_cast<uint32_t>(elements_.GetIds().size()));
}

HRESULT CMapSurround::Load(IStorage* storage) {
  elements_.Load(storage);
  elements_.GetHeader(&settings_);
  dirty_ = false;
  return S_OK;
}

HRESULT CMapSurround::Save(IStorage* storage, bool /*same_as_load*/) {
  tag_MapSurroundHead stored = settings_;
  stored.password.clear();
  elements_.SetHeader(stored);
  if (elements_.Save(storage) == 0) return S_FALSE;

  dirty_ = false;
  return S_OK;
}

}  // namespace lumbra
