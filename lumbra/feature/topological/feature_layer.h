#pragma once

#include <array>
#include <string>

#include "lumbra/document/layer_numbers/data_layer_impl.h"
#include "lumbra/feature/shared/layer_case.h"
#include "lumbra/feature/shared/pick_scale.h"
#include "lumbra/feature/shared/themed_layer.h"
#include "lumbra/feature/topological/feature_layer_operations.h"
#include "lumbra/feature/topological/feature_selection.h"
#include "platform/geodb/tools/attribute_statistic.h"

namespace lumbra {

/// Shows one feature class: points, lines and regions, with the arcs and nodes that they are made of.
///
/// In format 74, that of a new layer, it draws through its themes while one is on and it has no case. In an older
/// format it draws by its renderer's rules. Whenever no theme draws, it leaves out the layer numbers that are switched
/// off.
class CFeatureLayer final
    : public Object<CFeatureLayer, LoginAccessors<IFeatureLayer>, IFeatureLayerOperations, ILayerSelectTool,
                    ThemedLayer, FeatureSelection, LayerCaseImpl, IDataLayerImpl> {
 public:
  HRESULT SetProperty(std::string_view name, const Variant& value) override;
  HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) override { return GiveLabelInfo(labels); }
  HRESULT get_RuleInfo(Ref<IRuleInfo>* rules) override { return GiveRuleInfo(rules); }
  HRESULT get_FeatureClass(CFeatureCls** opened_class) override;

  HRESULT get_SymbolScale(double* scale) override { return GiveSymbolScaleOfClass(scale); }
  HRESULT get_DispSymbolFlag(int32_t* flag) override { return Give(flag, static_cast<uint8_t>(symbol_flag_)); }
  /// Keeps 1 for any value but 0, and publishes the value as given.
  HRESULT put_DispSymbolFlag(int32_t flag) override;
  HRESULT get_LayerIndex(int16_t* index) override { return Give(index, index_); }
  HRESULT get_DynamicNote(int32_t* on) override { return Give(on, notes_.flag); }
  HRESULT SetDynNoteInfo(std::string_view field, int16_t mode, int32_t font, int16_t size, int32_t colour) override;
  HRESULT GetDynNoteInfo(std::string* field, int16_t* mode, int32_t* font, int16_t* size, int32_t* colour) override;

  // These mark the layer modified, as its name, scales and state do.
  HRESULT put_LayerIndex(int16_t index) override { return Modify(index_, index); }
  HRESULT put_LayerBound(const D_RECT& bound) override { return Modify(info_.bound, bound); }
  HRESULT put_DynamicNote(int32_t on) override { return Modify(notes_.flag, on); }
  HRESULT put_SpatialReference(int32_t reference_id) override;
  HRESULT put_DataSource(OptionalText server) override;
  HRESULT SetModified(int32_t modified) override { return Keep(modified_, modified != 0); }

  // It tracks no changes of a file.
  HRESULT put_Modified(int32_t) override { return S_OK; }
  HRESULT get_Modified(int32_t* modified) override { return Give(modified, 0); }
  HRESULT Commit() override { return S_OK; }

  /// S_OK also when the class could not be opened.
  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  HRESULT DynamicDraw(IDisplay* display) override;
  HRESULT Reserved6(int32_t) override { return S_FALSE; }
  /// One line "field: value" for each tooltip field of the preferences. S_FALSE when no feature is in reach, as in a
  /// class that is not open.
  HRESULT GetDynamicAttTip(std::string* tip, int32_t* hit_element, IUnknown* display_option, double x, double y,
                           double distance) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  // Selecting does not open the class. Layer numbers narrow only the selection of whole features by place.
  HRESULT RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) override;
  HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) override;
  /// A condition on the attributes of features, or on the symbols of elements. Arcs and nodes have neither.
  HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) override;
  HRESULT RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) override;

  HRESULT put_DisplayMode(int32_t mode) override;
  HRESULT get_DisplayMode(int32_t* mode) override { return Give(mode, display_mode_); }
  HRESULT ModeHitTest(int32_t x, int32_t y, HitResult* result) override;
  HRESULT get_AttStatistic(CAttStatistic** statistic) override { return Give(statistic, &statistic_); }
  HRESULT CallReserved(int32_t operation) override;

 private:
  using Select = std::function<bool(CStoredCls& cls, CObjectSet* set, const SelectOptions& number_filter)>;

  HRESULT FinalConstruct() override;
  void FinalRelease() override;
  HRESULT QueryUnlisted(const Guid& iid, void** out) override { return QueryRenderer(iid, out); }

  LayerTraits Traits() const override;
  ConnectionRules Rules() const override;
  void OnSettingChanged(LayerSetting) override { modified_ = true; }
  void OnClassChanged(CStoredCls* cls) override;
  void OnLoginWithoutClass(const CGDBServer& server) override;
  std::vector<EditEntry> EditEntries() override;

  template <class T>
  HRESULT Modify(T& setting, const T& value) {
    modified_ = true;
    return Keep(setting, value);
  }

  bool IsVisibleAtDisplay(IDisplay* display) override;
  /// Whether a theme drew the whole class.
  bool DrawThroughThemes(IDisplay& display, ICancel* cancel);
  void ChooseDrawMode(IDisplay& display);

  HRESULT SelectFeatures(int32_t sub_type, SelectType type, const Select& select);

  template <class Archive>
  void TransferOwnFields(Archive& ar);

  PickScale pick_scale_;
  CAttStatistic statistic_;
  int16_t index_ = 0;
  int32_t display_mode_ = 0;
  /// Names the database while the record names no class.
  std::string database_name_;

  /// The stored bytes that mean nothing here, and are written back as they were read.
  struct {
    std::array<char, 30> before_name{};
    std::array<char, 2> before_flag{};
    std::array<char, 5> after_flag{};
    std::array<char, 256> after_record{};
  } reserved_;
};

}  // namespace lumbra
