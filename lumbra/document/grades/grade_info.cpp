#include "lumbra/document/grades/grade_info.h"

#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, GradeEntry& entry) {
  ar(entry.symbols.point, entry.symbols.line, entry.symbols.region, Reserved<3>(), entry.visible);
}

HRESULT CGradeInfo::Clear() {
  grades_.clear();
  return S_OK;
}

HRESULT CGradeInfo::SetDisplayInfo(int32_t grade_id, DisplayInfoRecord info) {
  if (!info.point || !info.line || !info.region) return E_POINTER;

  grades_[grade_id].symbols = {*info.point, *info.line, *info.region};
  return S_OK;
}

HRESULT CGradeInfo::GetDisplayInfo(int32_t grade_id, DisplayInfoRecord* info) {
  if (!info) return E_POINTER;

  GradeEntry* const entry = Find(grade_id);
  info->point = entry ? &entry->symbols.point : nullptr;
  info->line = entry ? &entry->symbols.line : nullptr;
  info->region = entry ? &entry->symbols.region : nullptr;
  return S_OK;
}

HRESULT CGradeInfo::get_Visiable(int32_t grade_id, int32_t* visible) {
  if (!visible) return E_POINTER;

  const GradeEntry* const entry = Find(grade_id);
  *visible = entry ? entry->visible : 0;
  return OkOrFalse(entry != nullptr);
}

HRESULT CGradeInfo::put_Visiable(int32_t grade_id, int32_t visible) {
  GradeEntry* const entry = Find(grade_id);
  if (!entry) return S_FALSE;

  entry->visible = visible;
  return S_OK;
}

HRESULT CGradeInfo::ReadFromStream(IStream* stream) {
  if (!stream) return S_FALSE;

  Reader reader(*stream);
  for (auto count = reader.Read<uint32_t>(); count > 0 && reader.ok(); --count) {
    int32_t grade_id = 0;
    if (GradeEntry entry; reader(grade_id, entry)) grades_[grade_id] = entry;
  }
  return OkOrFalse(reader.ok());
}

HRESULT CGradeInfo::WriteToStream(IStream* stream) {
  Writer writer;
  writer(static_cast<uint32_t>(grades_.size()));
  for (const auto& [grade_id, entry] : grades_) writer(grade_id, entry);
  return OkOrFalse(stream && writer.WriteTo(*stream));
}

GradeEntry* CGradeInfo::Find(int32_t grade_id) {
  const auto found = grades_.find(grade_id);
  return found == grades_.end() ? nullptr : &found->second;
}

}  // namespace lumbra
