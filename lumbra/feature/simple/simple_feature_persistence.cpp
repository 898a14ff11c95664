// How a simple-feature layer is stored; see "docs/formats/simple-feature-layer.md".

#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/feature/simple/simple_feature_layer.h"

namespace lumbra {
namespace {

IStorage* StoragePointOf(IUnknown* layer) { return PropertyOf(layer, kStoragePointProperty).address<IStorage>(); }

/// A storage has no room for all of a GUID's text.
std::string NewStreamName() {
  constexpr size_t kLength = 29;
  return Guid::Create().ToString().substr(1, kLength);
}

}  // namespace

template <class Archive>
void CSFeatureLayer::TransferOwnFields(Archive& ar) {
  constexpr size_t kStreamNameWidth = 251;
  ar(GbkText<kUrlWidth>(url_), data_type_, GbkText<kStreamNameWidth>(options_stream_name_));
  ar(symbol_flag_, reserved_, symbol_scale_, notes_);
}

HRESULT CSFeatureLayer::Save(IStream* stream, bool) {
  if (!stream) return S_FALSE;

  const bool saved = SaveDisplayOptions() && WriteRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); }) &&
                     SaveAppearance(*stream) && SaveFilter(*stream);
  if (saved) modified_ = false;
  return OkOrFalse(saved);
}

HRESULT CSFeatureLayer::Load(IStream* stream) {
  IStorage* const storage = StoragePointOf(this);
  if (!stream || !ReadRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;
  modified_ = false;

  // The options come first: they hold the way to a file that has moved, and the themes open the class.
  if (storage) LoadDisplayOptions(*storage);
  LoadAppearance(*stream);
  LoadFilter(*stream);
  return S_OK;
}

bool CSFeatureLayer::SaveDisplayOptions() {
  if (options_stream_name_.empty()) options_stream_name_ = NewStreamName();
  IStorage* const storage = StoragePointOf(this);
  if (!storage) return true;

  options_.ReadFrom(*this);
  MakeDocumentRelativePath(this, url_, &relative_path_);
  const Ref<IStream> stream = OpenOrCreateStream(*storage, options_stream_name_);
  return stream && stream->Write(options_.Store(relative_path_)) == S_OK;
}

void CSFeatureLayer::LoadDisplayOptions(IStorage& storage) {
  if (Ref<IStream> stream; storage.OpenStream(options_stream_name_, &stream) == S_OK) {
    options_.Restore(BytesOf(*stream), *this, &relative_path_);
  }
  options_.PublishTo(*this);
}

}  // namespace lumbra
