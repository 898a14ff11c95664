#include "lumbra/layers/cad/dress_layer.h"

#include "lumbra/document/class_ids.h"
#include "lumbra/document/edit_layers.h"
#include "lumbra/document/layer/draw_gate.h"
#include "platform/display/display.h"
#include "platform/framework/messages.h"
#include "platform/geodb/servers/server.h"
#include "platform/object/class_registry.h"
#include "platform/os/credentials.h"

namespace lumbra {

HRESULT CDressLayer::FinalConstruct() {
  features_ = CreateInstance<ISFeatureLayer>(CLSID_SFeatureLayer);
  annotations_ = CreateInstance<IAnnotationLayer>(CLSID_AnnotationLayer);
  if (features_) features_->put_Editable(true);
  if (annotations_) annotations_->put_Editable(true);
  return S_OK;
}

LayerTraits CDressLayer::Traits() const { return {CLSID_DressLayer, "PaneKit.DressLayerUI.1"}; }

ConnectionRules CDressLayer::Rules() const {
  return {.class_kind = SpaceKind::kCadClass,
          .uses_temporary_database = false,
          .takes_database_id = false,
          .adopted_class_renames_open_layer = true};
}

void CDressLayer::OnSettingChanged(LayerSetting setting) {
  modified_ = true;
  if (setting == LayerSetting::kName || setting == LayerSetting::kState) {
    MGR_API_SendMessage(kLayerChangedMessage, Variant::Unknown(this));
  }
}

HRESULT CDressLayer::put_SymbolScale(double scale) {
  modified_ = true;
  return ClassLayerBase::put_SymbolScale(scale);
}

HRESULT CDressLayer::put_DataSource(OptionalText server) {
  modified_ = modified_ || server;
  return LoginAccessors::put_DataSource(server);
}

HRESULT CDressLayer::SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                                   int32_t class_id) {
  modified_ = true;
  return LoginAccessors::SetGDBLogInfo(server, database_id, login, password, class_id);
}

HRESULT CDressLayer::Attach_XClsHandle(CObjectSpace* opened_class) {
  const HRESULT result = ConnectedLayer::Attach_XClsHandle(opened_class);
  modified_ = modified_ || (result == S_OK && opened_class);
  return result;
}

HRESULT CDressLayer::put_SpatialReference(int32_t reference_id) {
  modified_ = true;
  return ConnectedLayer::put_SpatialReference(reference_id);
}

HRESULT CDressLayer::put_URL(std::string_view url) {
  modified_ = true;
  return ConnectedLayer::put_URL(url);
}

// The inner layers.

void CDressLayer::OnClassChanged(CStoredCls* cls) {
  case_set_.reset();
  AttachInnerLayers(dynamic_cast<CCADCls*>(cls));
}

void CDressLayer::AttachInnerLayers(CCADCls* cls) {
  if (features_) features_->Attach_XClsHandle(cls ? cls->GetSFeatureCls() : nullptr);
  if (annotations_) annotations_->Attach_XClsHandle(cls ? cls->GetAnnotationCls() : nullptr);
}

void CDressLayer::ConnectInnerLayers() {
  ConnectDataSource();
  AttachInnerLayers(DataClassAs<CCADCls>());  // The owner of an adopted class may have opened it since.
}

HRESULT CDressLayer::get_SFeatureLayer(Ref<ISFeatureLayer>* layer) {
  if (!layer || !features_) return S_FALSE;

  ConnectInnerLayers();
  return Give(layer, features_);
}

HRESULT CDressLayer::get_AnnoLayer(Ref<IAnnotationLayer>* layer) {
  if (!layer || !annotations_) return S_FALSE;

  ConnectInnerLayers();
  return Give(layer, annotations_);
}

std::vector<EditEntry> CDressLayer::EditEntries() {
  ConnectInnerLayers();

  std::vector<EditEntry> entries;
  if (annotations_) entries.push_back({IdentityOf(annotations_.get()), kEditAnnotations, IdentityOf(this)});
  // The simple features enter each list once for each kind of shape.
  for (const uint32_t kind : {kEditPoints, kEditLines, kEditRegions}) {
    if (features_) entries.push_back({IdentityOf(features_.get()), kind, IdentityOf(this)});
  }
  return entries;
}

HRESULT CDressLayer::RemoveFromAllViews() {
  removeFromAllMapView(annotations_.get());
  removeFromAllMapView(features_.get());
  return S_OK;
}

// Drawing and the case.

HRESULT CDressLayer::GetLayerBound(D_RECT* bound, int32_t* valid) {
  ConnectDataSource();
  auto* const cls = DataClassAs<CCADCls>();
  const bool has_bound = cls && cls->GetClsRange(bound);
  Give(valid, has_bound);
  return OkOrFalse(has_bound);
}

HRESULT CDressLayer::Draw(int16_t, IDisplay* display, ICancel* cancel) {
  ConnectDataSource();
  if (!PassesDrawGate(info_, display)) return S_FALSE;

  ReportDrawResult(DrawDrawing(display), cancel);
  return S_OK;
}

DrawResult CDressLayer::DrawDrawing(IDisplay* display) {
  const auto cad_display = As<ICADDisplay>(display);
  auto* const cls = DataClassAs<CCADCls>();
  if (!cad_display || !cls) return kNothingDrawn;
  if (!HasCase()) return cad_display->DrawClass(cls);

  if (case_type() == CaseType::kText) return kDrawDone;

  CCADSet set;
  SelectCaseOf(*cls, set);  // A select that failed leaves the set empty, and so it draws nothing.
  cad_display->DrawSet(cls, &set);
  return kDrawDone;
}

int64_t CDressLayer::SelectCaseOf(CCADCls& cls, CCADSet& set) const {
  if (case_type() == CaseType::kText) return 0;
  return cls.Select([this](CAttributeSpace& part, CObjectSet* found) { return SelectCase(part, found); }, set);
}

HRESULT CDressLayer::SetCaseRegion(std::span<const D_DOT> points, std::span<const int32_t> part_point_counts,
                                   int16_t mode) {
  return LayerCaseImpl::SetCaseRegion(points, part_point_counts, static_cast<uint8_t>(mode));
}

HRESULT CDressLayer::ClearCase() {
  case_set_.reset();
  return LayerCaseImpl::ClearCase();
}

HRESULT CDressLayer::get_CaseSet(CCADSet** set) {
  if (!set) return S_FALSE;

  if (auto* const cls = DataClassAs<CCADCls>(); cls && !case_set_) {
    case_set_ = std::make_unique<CCADSet>();
    if (SelectCaseOf(*cls, *case_set_) == 0) case_set_.reset();
  }
  *set = case_set_.get();
  return OkOrFalse(*set);
}

// Persistence.

template <class Archive>
void CDressLayer::TransferOwnFields(Archive& ar) {
  ar(GbkText<kUrlWidth>(url_), reserved_, symbol_scale_);
}

/// Earlier writers of this layer did not scramble it.
std::string CDressLayer::DecodePassword(const PasswordField& field) const {
  std::string password;
  Reader({field.data(), field.size()})(GbkText<tag_LayerDispInfo::kPasswordWidth>(password));
  return password;
}

HRESULT CDressLayer::Save(IStream* stream, bool) {
  if (!stream) return S_FALSE;

  // It is looked up under the name that the server is defined with, whatever letter case the record has.
  const auto server = remembers_login_ && !info_.password.empty() ? FindServer(info_.server) : std::nullopt;
  if (server) StoreCredential(server->name, {info_.login, info_.password});

  if (!WriteRecord(*stream, [this](auto& ar) { TransferOwnFields(ar); })) return S_FALSE;

  modified_ = false;
  return S_OK;
}

HRESULT CDressLayer::Load(IStream* stream) {
  if (!stream || !ReadRecord(
                     *stream, [this](auto& ar) { TransferOwnFields(ar); }, /*keeps_what_arrived=*/true)) {
    return S_FALSE;
  }

  modified_ = false;
  return S_OK;
}

}  // namespace lumbra
