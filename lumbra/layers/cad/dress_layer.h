#pragma once

#include <array>
#include <memory>

#include "lumbra/feature/shared/connected_layer.h"
#include "lumbra/feature/shared/layer_case.h"
#include "platform/geodb/classes/cad_class.h"

namespace lumbra {

/// Shows one CAD class. It draws the class whole, and is edited through two inner layers that it keeps attached to the
/// class's simple features and annotations; those are never drawn. See "docs/formats/cad-layer.md" for its stream.
class CDressLayer final
    : public Object<CDressLayer, IDressLayer, LoginAccessors<ILayerLogin>, LayerCaseImpl, ILayerCase2> {
 public:
  /// Does not connect, unlike the next two.
  HRESULT get_CADClass(CCADCls** opened_class) override { return Give(opened_class, DataClassAs<CCADCls>()); }
  HRESULT get_SFeatureLayer(Ref<ISFeatureLayer>* layer) override;
  HRESULT get_AnnoLayer(Ref<IAnnotationLayer>* layer) override;

  HRESULT get_LayerIcon(std::string* icon) override { return Give(icon, "cad"); }
  HRESULT put_Selectable(int32_t selectable) override {
    return put_LayerState(WithSelectableLevel(info_.state, selectable));
  }
  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;
  /// A text case lets nothing through.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT RemoveFromAllViews() override;

  // The symbol scale only travels in the stream, and there is no symbol flag.
  HRESULT get_SymbolScale(double*) override { return S_OK; }
  HRESULT put_SymbolScale(double scale) override;
  HRESULT get_DispSymbolFlag(int32_t*) override { return S_OK; }
  HRESULT put_DispSymbolFlag(int32_t) override { return S_OK; }

  // Each change of what the stream keeps marks the layer modified.
  HRESULT put_DataSource(OptionalText server) override;
  HRESULT SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                        int32_t class_id) override;
  HRESULT Attach_XClsHandle(CObjectSpace* opened_class) override;
  HRESULT put_SpatialReference(int32_t reference_id) override;
  HRESULT put_URL(std::string_view url) override;
  HRESULT get_Modified(int32_t* modified) override { return Give(modified, 0, S_OK); }

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  /// Only the low byte of the mode counts.
  HRESULT SetCaseRegion(std::span<const D_DOT> points, std::span<const int32_t> part_point_counts,
                        int16_t mode) override;
  HRESULT ClearCase() override;
  /// S_FALSE, and null, when the case selects nothing.
  HRESULT get_CaseSet(CCADSet** set) override;

 private:
  HRESULT FinalConstruct() override;
  void FinalRelease() override { AttachInnerLayers(nullptr); }

  LayerTraits Traits() const override;
  ConnectionRules Rules() const override;
  void OnSettingChanged(LayerSetting setting) override;
  void OnClassChanged(CStoredCls* cls) override;
  std::string DecodePassword(const PasswordField& field) const override;
  std::vector<EditEntry> EditEntries() override;

  void AttachInnerLayers(CCADCls* cls);
  void ConnectInnerLayers();
  /// Answers how many objects the case lets through.
  int64_t SelectCaseOf(CCADCls& cls, CCADSet& set) const;
  DrawResult DrawDrawing(IDisplay* display);

  template <class Archive>
  void TransferOwnFields(Archive& ar);

  Ref<ISFeatureLayer> features_;
  Ref<IAnnotationLayer> annotations_;
  std::unique_ptr<CCADSet> case_set_;
  std::array<char, 252> reserved_{};
};

}  // namespace lumbra
