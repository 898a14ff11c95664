#include "lumbra/layers/annotation/annotation_layer.h"

#include "lumbra/document/class_ids.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

void AnnotationOptions::ReadFrom(IDocumentItem& layer) {
  growth.ReadFrom(layer);
  axis_points.ReadFrom(layer);
}

void AnnotationOptions::PublishTo(IDocumentItem& layer) const {
  growth.PublishTo(layer);
  axis_points.PublishTo(layer);
}

HRESULT CAnnotationLayer::FinalConstruct() {
  CStoredCls* const cls = CreateOwnClass();
  if (!cls) return E_OUTOFMEMORY;
  AttachAttributeSpace(cls);
  CreateSelection();  // The layer works on without the array of `GetSelDataSet`.
  options_.PublishTo(*this);
  return S_OK;
}

void CAnnotationLayer::FinalRelease() {
  AttachAttributeSpace(nullptr);
  renderer_.Introduce(nullptr);
}

LayerTraits CAnnotationLayer::Traits() const {
  return {
      .class_id = CLSID_AnnotationLayer, .ui_prog_id = "PaneKit.AnnotationLayerUI.1", .shows_file_layer_parent = true};
}

ConnectionRules CAnnotationLayer::Rules() const {
  return {.class_kind = SpaceKind::kAnnotationClass,
          .connecting_needs_answer = true,
          .composed_database_width = 31,
          .reads_data_type = false,
          .adopted_class_counts_unopened = true};
}

void CAnnotationLayer::OnClassChanged(CStoredCls* cls) {
  AttachAttributeSpace(cls);
  SetClassTag(cls ? cls->GetClassTag() : kNoClassTag);
  KeepSelectionOnlyOf(cls);
  renderer_.Introduce(this);
}

CAnnotationCls* CAnnotationLayer::OpenedClass() {
  ConnectDataSource();
  return DataClassAs<CAnnotationCls>();
}

std::vector<EditEntry> CAnnotationLayer::EditEntries() {
  if (!OpenedClass()) return {};
  return {{IdentityOf(this), kEditAnnotations}};
}

HRESULT CAnnotationLayer::get_AnnotationClass(CAnnotationCls** opened_class) { return GiveDataClass(opened_class); }

HRESULT CAnnotationLayer::get_SymbolScale(double* scale) { return GiveSymbolScaleOfClass(scale); }

HRESULT CAnnotationLayer::SetProperty(std::string_view name, const Variant& value) {
  const HRESULT result = IDocumentItemImpl::SetProperty(name, value);
  if (EqualsNoCase(name, kDetachSetProperty)) selection_->Detach();
  if (EqualsNoCase(name, kCustomRenderProperty)) renderer_.Install(value, this);
  return result;
}

}  // namespace lumbra
