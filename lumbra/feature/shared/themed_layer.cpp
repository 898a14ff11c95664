#include "lumbra/feature/shared/themed_layer.h"

#include <cmath>

#include "lumbra/feature/shared/symbolization.h"
#include "platform/display/themes/renderer.h"
#include "platform/object/class_registry.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr int kFirstFormatWithThemes = 74;
constexpr double kSameLabelScaleTolerance = 1e-9;

/// A part that is missing or cannot be stored has nothing to save.
bool SavePart(IUnknown* part, IStream& stream) {
  const auto persist = As<IPersistStream>(part);
  return !persist || persist->Save(&stream, true) == S_OK;
}

void LoadPart(IUnknown* part, IStream& stream) {
  if (const auto persist = As<IPersistStream>(part)) persist->Load(&stream);
}

}  // namespace

void NoteSettings::Set(std::string_view new_text, int16_t new_mode, int32_t new_font, int16_t new_size,
                       int32_t new_colour) {
  text = CutToGbkSize(new_text, kTextWidth - 1);
  mode = new_mode;
  font = new_font;
  size = new_size;
  colour = new_colour;
}

HRESULT NoteSettings::Get(std::string* out_text, int16_t* out_mode, int32_t* out_font, int16_t* out_size,
                          int32_t* out_colour) const {
  return Give(out_text, text) | Give(out_mode, mode) | Give(out_font, font) | Give(out_size, size) |
         Give(out_colour, colour);
}

void ThemedLayer::CreateAppearance() {
  CreateInstance(CLSID_Renderer, this, &renderer_);
  labels_ = CreateInstance<ILabelInfo>(kLabelInfoProgId);
}

void ThemedLayer::ReleaseAppearance() {
  // Others may keep the labels for longer than the layer lives.
  if (labels_) labels_->Attach({});
  renderer_ = nullptr;
}

HRESULT ThemedLayer::QueryRenderer(const Guid& iid, void** out) const {
  return renderer_ ? renderer_->QueryInterface(iid, out) : E_NOINTERFACE;
}

void ThemedLayer::BindThemes(CStoredCls* cls) const {
  if (themes_) themes_->SetDataClass(cls);
}

HRESULT ThemedLayer::GiveRuleInfo(Ref<IRuleInfo>* rules) const {
  return renderer_ ? Give(rules, renderer_.As<IRuleInfo>(), E_POINTER) : S_OK;
}

HRESULT ThemedLayer::Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) {
  if (IDcNodeItemImpl::Attach(center, node_url, check_url) != S_OK) return S_FALSE;
  if (labels_) {
    labels_->Attach({[this](std::string_view key) { return ReadNodeValue(key); },
                     [this](std::string_view key, std::string_view value) { WriteNodeValue(key, value); }});
  }
  return S_OK;
}

int ThemedLayer::GetFormatVersion() const { return (info_.tag[2] - '0') * 10 + (info_.tag[3] - '0'); }

bool ThemedLayer::UsesThemes() const { return GetFormatVersion() >= kFirstFormatWithThemes; }

const Ref<IGisTheme>& ThemedLayer::EnsureThemes() {
  if (themes_ || !UsesThemes()) return themes_;

  ConnectNow();
  themes_ = CreateInstance<IGisTheme>(CLSID_GisThemes);
  BindThemes(GetDataClass());
  return themes_;
}

HRESULT ThemedLayer::get_Themes(Ref<IUnknown>* themes) {
  if (!themes) return S_FALSE;
  *themes = EnsureThemes().As<IUnknown>();
  return OkOrFalse(static_cast<bool>(*themes));
}

HRESULT ThemedLayer::DrawThemePass(IDisplay* display, int32_t pass) {
  if (!IsVisibleAtDisplay(display) || !themes_) return S_FALSE;
  return themes_->DrawClass(GetDataClass(), display, pass);
}

bool ThemedLayer::ShowsLabels(LabelKind kind, std::optional<double> scale) const {
  if (!labels_ || !labels_->IsEnabled()) return false;

  const LabelRecord* const record = labels_->GetRecord(kind);
  if (!record || !scale || std::abs(record->max_scale - record->min_scale) <= kSameLabelScaleTolerance) return true;
  return record->min_scale <= *scale && *scale <= record->max_scale;
}

void ThemedLayer::PrepareLabels(IDisplay& display) const {
  display.SetDrawMode(DrawMode::kLabels);
  display.SetLabelInfo(labels_.get());
}

bool ThemedLayer::SaveAppearance(IStream& stream) {
  if (UsesThemes()) {
    if (!SavePart(EnsureThemes().get(), stream)) return false;
  } else if (const auto symbolization = As<ISymbolization>(this)) {
    if (SaveSymbolizationToStream(&stream, symbolization.get()) != S_OK) return false;
  }
  return SavePart(labels_.get(), stream);
}

void ThemedLayer::LoadAppearance(IStream& stream) {
  BindThemes(nullptr);
  themes_ = nullptr;
  if (labels_) labels_->SetThemes(nullptr);

  if (UsesThemes()) {
    LoadPart(EnsureThemes().get(), stream);
  } else {
    Ref<ISymbolization> loaded;
    LoadSymbolizationFromStream(&stream, &loaded, this);
  }
  LoadPart(labels_.get(), stream);
}

}  // namespace lumbra
