/*
 * Sets up a simple-feature layer, keeps its parts in step with the class it shows, and releases
 * them. The selection, appearance and published options are made once at construction, while
 * OnClassChanged passes each new class, or null, to the attributes, themes and selection.
 * SetProperty stores a value and then carries it to the selection, the renderer and the
 * configuration node.
 */
#include "lumbra/feature/simple/simple_feature_layer.h"

#include "lumbra/document/class_ids.h"
#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {
namespace {

// Points share the default branch with any unlisted geometry value.
uint32_t EditKindsOf(int16_t geometry) {
  switch (geometry) {
    case SimpleGeometry::kLine:
      return kEditLines;
    case SimpleGeometry::kRegion:
      return kEditRegions;
    case SimpleGeometry::kMixed:
      return kEditAllShapes;
    default:
      return kEditPoints;
  }
}

}  // namespace

HRESULT CSFeatureLayer::FinalConstruct() {
  // A failure here ends construction before the appearance is created or the options are
  // published.
  if (const HRESULT result = CreateSelection(); Failed(result)) return result;

  info_.tag = {'S', 'F', '7', '4'};
  CreateAppearance();
  options_.PublishTo(*this);
  return S_OK;
}

void CSFeatureLayer::FinalRelease() {
  // The class and the layer are withdrawn from the attributes, themes and renderer first, and the
  // appearance is released last.
  AttachAttributeSpace(nullptr);
  BindThemes(nullptr);
  options_.renderer.Introduce(nullptr);
  ReleaseAppearance();
}

LayerTraits CSFeatureLayer::Traits() const {
  return {.class_id = CLSID_SFeatureLayer, .ui_prog_id = "PaneKit.SFeatureLayerUI.1", .shows_file_layer_parent = true};
}

ConnectionRules CSFeatureLayer::Rules() const {
  return {.class_kind = SpaceKind::kSimpleFeatureClass,
          .logs_in_anywhere = false,
          .reads_catalog_at_save = true,
          .adopted_class_counts_unopened = true};
}

// With a null class the same steps run and the tag becomes kNoClassTag. The renderer is introduced
// last, when the themes and selection already follow the new class.
void CSFeatureLayer::OnClassChanged(CStoredCls* cls) {
  AttachAttributeSpace(cls);
  SetClassTag(cls ? cls->GetClassTag() : kNoClassTag);
  BindThemes(cls);
  KeepSelectionOnlyOf(cls);
  options_.renderer.Introduce(this);
}

HRESULT CSFeatureLayer::get_SFeatureClass(CSFeatureCls** opened_class) { return GiveDataClass(opened_class); }

int16_t CSFeatureLayer::Geometry() const {
  const auto* const cls = DataClassAs<CSFeatureCls>();
  return cls ? cls->GetGeomType() : 0;
}

std::vector<EditEntry> CSFeatureLayer::EditEntries() {
  const auto* const cls = dynamic_cast<CSFeatureCls*>(OpenClassToHandOut());
  if (!cls) return {};
  return {{IdentityOf(this), EditKindsOf(cls->GetGeomType())}};
}

// The steps after the base call run whatever it returned, and its result is what the caller gets.
HRESULT CSFeatureLayer::SetProperty(std::string_view name, const Variant& value) {
  const HRESULT result = IDocumentItemImpl::SetProperty(name, value);
  if (EqualsNoCase(name, kDetachSetProperty)) selection_->Detach();
  if (EqualsNoCase(name, kCustomRenderProperty)) options_.renderer.Install(value, this);
  WriteDisplaySettingToNode(*this, name, value);
  return result;
}

HRESULT CSFeatureLayer::put_UserValue(int32_t value) {
  // This is the field that get_UserValue reads, and it is stored with the layer's notes.
  notes_.flag = value;
  modified_ = true;
  return S_OK;
}

HRESULT CSFeatureLayer::SetUserInfo(std::string_view name, int16_t a, int32_t b, int16_t c, int32_t d) {
  notes_.Set(name, a, b, c, d);
  return S_OK;
}

HRESULT CSFeatureLayer::GetUserInfo(std::string* name, int16_t* a, int32_t* b, int16_t* c, int32_t* d) {
  return notes_.Get(name, a, b, c, d);
}

}  // namespace lumbra
