// How a feature layer is stored; see "docs/formats/feature-layer.md".

#include "lumbra/feature/topological/feature_layer.h"

namespace lumbra {

// Reading and writing share this one list, so its order and widths are the stored layout. A field
// moved or resized here makes layers stored before unreadable as they were meant.
template <class Archive>
void CFeatureLayer::TransferOwnFields(Archive& ar) {
  constexpr size_t kDatabaseNameWidth = 221;
  ar(GbkText<kUrlWidth>(url_), data_type_, reserved_.before_name, GbkText<kDatabaseNameWidth>(database_name_));
  ar(reserved_.before_flag, symbol_flag_, reserved_.after_flag, symbol_scale_, notes_);
}

// The layer stays marked as modified when a part cannot be written, since the mark is lowered only
// after the last one.
HRESULT CFeatureLayer::Save(IStream* stream, bool) {
  if (!stream) return STG_E_INVALIDPOINTER;
  if (!WriteRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;
  if (!WriteFields(*stream, reserved_.after_record) || !SaveAppearance(*stream)) return S_FALSE;

  modified_ = false;
  return S_OK;
}

HRESULT CFeatureLayer::Load(IStream* stream) {
  if (!stream) return STG_E_INVALIDPOINTER;
  if (!ReadRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;
  if (!ReadFields(*stream, reserved_.after_record)) return S_FALSE;

  modified_ = false;
  LoadAppearance(*stream);
  return S_OK;
}

}  // namespace lumbra
