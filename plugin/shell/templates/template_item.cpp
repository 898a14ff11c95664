#include "plugin/shell/templates/template_item.h"

#include "common/data/naming/data_url.h"

namespace lumbra {

CQelDataTmplItem* CQelDataTmplItem::AddItemFromUrl(std::string_view url) {
  const CQelDataUrl parts(url);
  if (!parts.IsValid()) return nullptr;

  CQelDataTmplItem& item = items.Add();
  item.name.value = parts.dataset.empty() ? parts.class_name : parts.dataset + '/' + parts.class_name;
  item.source_url = url;
  return &item;
}

std::optional<std::string> CQelDataTmplItem::GroupName() const {
  const size_t slash = name.value.rfind('/');
  return slash == std::string::npos ? std::nullopt : std::optional(name.value.substr(0, slash));
}

std::string CQelDataTmplItem::ShortName() const { return name.value.substr(name.value.rfind('/') + 1); }

}  // namespace lumbra
