#pragma once

#include <array>

#include "lumbra/document/layer_numbers/data_layer_impl.h"
#include "lumbra/feature/shared/custom_renderer.h"
#include "lumbra/feature/shared/driver_settings.h"
#include "lumbra/feature/shared/layer_case.h"
#include "lumbra/feature/shared/layer_menus.h"
#include "lumbra/feature/shared/pick_scale.h"
#include "lumbra/feature/shared/set_selection.h"

namespace lumbra {

/// What an annotation layer asks of the display driver. Clients change it through the layer's properties.
struct AnnotationOptions {
  void ReadFrom(IDocumentItem& layer);
  void PublishTo(IDocumentItem& layer) const;

  /// Whether texts grow with the map.
  DriverChoice growth{"USEANNOSIZE", "VALANNOSIZE"};
  DriverChoice axis_points = kAxisPointChoice;
};

/// Shows one annotation class, each text in its own style. Its symbol scale is the one that the class stores, unless
/// the layer is projected dynamically. Unlike the feature layers, it also opens its class to select and to highlight.
class CAnnotationLayer final
    : public Object<CAnnotationLayer, IAnnotationLayer, ILayerSelectTool, LoginAccessors<ILayerLogin>, SetSelection,
                    LayerCaseImpl, IDataLayerImpl, ControlDefaultMenuImpl, ILayerContextMenuImpl> {
 public:
  HRESULT SetProperty(std::string_view name, const Variant& value) override;
  HRESULT get_AnnotationClass(CAnnotationCls** opened_class) override;
  HRESULT get_LayerCLSID(Guid* class_id) override { return class_id ? GetClassID(class_id) : S_OK; }
  HRESULT get_SymbolScale(double* scale) override;
  HRESULT put_LayerBound(const D_RECT& bound) override { return Keep(info_.bound, bound); }
  HRESULT put_Selectable(int32_t selectable) override {
    return put_LayerState(WithSelectableLevel(info_.state, selectable));
  }

  /// Answers S_FALSE also when it draws. A text case lets nothing through.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;

  /// Neither connects nor changes whether the layer is modified.
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  HRESULT RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) override;
  HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) override;
  /// Replaces the selection whatever the type, and ignores the layer numbers.
  HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) override;
  /// Replaces the selection whatever the type.
  HRESULT RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) override;

  // The highlights draw nothing without a class, and still answer S_OK.
  HRESULT FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t draw_flag,
                    int32_t colour) override;
  HRESULT FlashDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int32_t colour) override;
  HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* area) override;
  HRESULT GetSelDataSet(Ref<ILongArray>* sets, int32_t sub_type) override;

 private:
  HRESULT FinalConstruct() override;
  void FinalRelease() override;

  LayerTraits Traits() const override;
  ConnectionRules Rules() const override;
  void OnClassChanged(CStoredCls* cls) override;
  std::vector<EditEntry> EditEntries() override;
  /// Null when it cannot be opened.
  CAnnotationCls* OpenedClass();

  DrawResult DrawAnnotations(IDisplay& display);

  template <class Archive>
  void TransferOwnFields(Archive& ar);

  AnnotationOptions options_;
  CustomRenderer renderer_;
  /// The colour of the last focus.
  int32_t focus_colour_ = 0;
  PickScale pick_scale_;
  std::array<char, 7> reserved_{};
};

}  // namespace lumbra
