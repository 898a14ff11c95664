#include "lumbra/feature/shared/symbolization.h"

#include "platform/display/themes/renderer.h"
#include "platform/storage/archive.h"

namespace lumbra {

HRESULT SaveSymbolizationToStream(IStream* stream, ISymbolization* symbolization) {
  if (!stream) return STG_E_INVALIDPOINTER;
  if (!symbolization) {
    WriteFields(*stream, GUID_NULL);
    return S_FALSE;
  }

  Guid class_id;
  const HRESULT asked = symbolization->GetSymbolizationClassID(&class_id);
  if (class_id.IsNull()) return asked;
  return WriteFields(*stream, class_id) ? symbolization->Save(stream, true) : STG_E_WRITEFAULT;
}

HRESULT LoadSymbolizationFromStream(IStream* stream, Ref<ISymbolization>* loaded, IUnknown* owner) {
  if (!stream || !loaded || !owner) return E_FAIL;
  *loaded = nullptr;

  const auto symbolization = As<ISymbolization>(owner);
  Guid class_id;
  const HRESULT asked = symbolization ? symbolization->GetSymbolizationClassID(&class_id) : S_OK;
  if (class_id.IsNull()) return asked;

  if (Guid stored; !ReadFields(*stream, stored) || stored != class_id) return E_FAIL;
  const HRESULT result = symbolization->Load(stream);
  if (result == S_OK) *loaded = symbolization;
  return result;
}

}  // namespace lumbra
