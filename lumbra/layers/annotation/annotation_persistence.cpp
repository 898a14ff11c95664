// How an annotation layer is stored; see "docs/formats/annotation-layer.md".

#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/layers/annotation/annotation_layer.h"

namespace lumbra {
namespace {

/// What follows the layer's record.
struct Trailer {
  AnnotationOptions& options;
  std::string& relative_path;
  StoredRenderer renderer;
};

template <class Archive>
void Transfer(Archive& ar, Trailer& trailer) {
  ar(trailer.options.growth, trailer.options.axis_points);
  ar(GbkText<ConnectedLayer::kUrlWidth>(trailer.relative_path), trailer.renderer);
}

}  // namespace

template <class Archive>
void CAnnotationLayer::TransferOwnFields(Archive& ar) {
  constexpr size_t kStoredUrlWidth = 512;
  ar(GbkText<kStoredUrlWidth>(url_), symbol_flag_, reserved_, symbol_scale_);
}

HRESULT CAnnotationLayer::Save(IStream* stream, bool) {
  if (!stream || !WriteRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;

  options_.ReadFrom(*this);
  MakeDocumentRelativePath(this, url_, &relative_path_);
  if (!WriteFields(*stream, Trailer{options_, relative_path_, renderer_.Stored()})) return S_FALSE;

  modified_ = false;
  return S_OK;
}

HRESULT CAnnotationLayer::Load(IStream* stream) {
  if (!stream || !ReadRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;

  Trailer trailer{options_, relative_path_};
  ReadOver(Reader(*stream).Bytes(ToBytes(trailer).size()), trailer);

  options_.PublishTo(*this);
  SetProperty(kCustomRenderProperty, Variant::Unknown(trailer.renderer.Create().get()));
  return S_OK;
}

}  // namespace lumbra
