/*
 * Keeps the URL of a layer's class and the class opened from it. put_URL opens at once, while Load
 * only restores the URL and the display settings; OpenedClass opens on demand from the stored URL.
 */
#include "suite/project/layers/listed_class_layer.h"

#include "lumbra/document/layer/data_source_path.h"
#include "suite/project/layers/class_url.h"

namespace lumbra {

HRESULT ListedClassLayerBase::put_URL(std::string_view url) {
  // Opens by the full URL, since url_ below loses the login.
  class_ = OpenClassAt(url);
  valid_ = class_ != nullptr;
  url_ = UrlWithoutLogin(url);
  modified_ = true;
  return OkOrFalse(valid_);
}

CStoredCls* ListedClassLayerBase::OpenedClass() {
  if (!class_ && valid_) class_ = OpenClassAt(url_);
  valid_ = class_ != nullptr;
  return class_.get();
}

HRESULT ListedClassLayerBase::GetLayerBound(D_RECT* /*bound*/, int32_t* valid) {
  Give(valid, 0);
  return S_FALSE;
}

HRESULT ListedClassLayerBase::Load(IStream* stream) {
  tag_LayerDispInfo info;
  // Reads into locals, so a stream that ends early changes nothing in the layer.
  std::string url;
  if (!stream || !ReadFields(*stream, info, CountedText(url))) return S_FALSE;

  info_ = std::move(info);
  url_ = std::move(url);
  modified_ = false;
  return S_OK;
}

HRESULT ListedClassLayerBase::Save(IStream* stream, bool clear_dirty) {
  if (!stream || !WriteFields(*stream, info_, CountedText(url_))) return S_FALSE;

  if (clear_dirty) modified_ = false;
  return S_OK;
}

}  // namespace lumbra
