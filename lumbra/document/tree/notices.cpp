#include "lumbra/document/tree/notices.h"

#include "lumbra/document/interfaces/layer_state.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

Ref<IHostDocumentEvents> SinkOf(IDocumentItem* item) { return FindHostDocument(item).As<IHostDocumentEvents>(); }

}  // namespace

Ref<IHostDocument> FindHostDocument(IDocumentItem* item) {
  if (auto document = As<IHostDocument>(item)) return document;

  Ref<IDocumentItem> top = item;
  while (const auto parent = ParentOf(top.get())) top = parent;
  return top.As<IHostDocument>();
}

HRESULT NotifyPropertyChanged(IDocumentItem* item, std::string_view name, const Variant& value) {
  const auto sink = SinkOf(item);
  if (!sink) return S_FALSE;
  if (value.type() != VT_I4 || !EqualsNoCase(name, kStateProperty))
    return sink->OnItemPropertyChanged(item, name, value);

  const auto word = LayerStateWord(static_cast<uint32_t>(value.Low16()));
  return word ? sink->OnItemPropertyChanged(item, name, Variant::Text(*word)) : S_FALSE;
}

HRESULT NotifyDocumentItemInserted(IDocumentItem* item, IDocumentGroupItem* parent) {
  const auto sink = SinkOf(item);
  return sink ? sink->OnItemInserted(item, parent) : S_FALSE;
}

HRESULT NotifyDocumentItemRemoved(IDocumentItem* item, IDocumentGroupItem* parent) {
  const auto sink = SinkOf(item);
  return sink ? sink->OnItemRemoved(item, parent) : S_FALSE;
}

}  // namespace lumbra
