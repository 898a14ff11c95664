#pragma once

#include <array>
#include <string>

#include "lumbra/document/layer_numbers/data_layer_impl.h"
#include "lumbra/feature/shared/layer_case.h"
#include "lumbra/feature/shared/layer_menus.h"
#include "lumbra/feature/shared/set_selection.h"
#include "lumbra/feature/shared/themed_layer.h"
#include "lumbra/feature/simple/display_options.h"
#include "lumbra/feature/simple/layer_filter.h"

namespace lumbra {

class ScopedDisplayOptions;

/// Shows one simple feature class: points, lines, regions or all three.
///
/// In format 74, that of a new layer, it draws through its themes while one is on. In an older format it has none, and
/// leaves out the layer numbers that are switched off instead.
class CSFeatureLayer final : public Object<CSFeatureLayer, ISFeatureLayer, ISFeatureLayer2, ILayerSelectTool,
                                           ThemedLayer, LoginAccessors<ILayerLogin>, SetSelection, LayerCaseImpl,
                                           LayerFilterImpl, IDataLayerImpl, ControlDefaultMenuImpl> {
 public:
  HRESULT SetProperty(std::string_view name, const Variant& value) override;
  HRESULT get_DispSymbolFlag(int32_t* flag) override { return Give(flag, symbol_flag_, E_POINTER); }
  HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) override { return GiveLabelInfo(labels); }
  HRESULT get_RuleInfo(Ref<IRuleInfo>* rules) override { return GiveRuleInfo(rules); }
  HRESULT get_SFeatureClass(CSFeatureCls** opened_class) override;

  HRESULT get_UserValue(int32_t* value) override { return Give(value, notes_.flag); }
  HRESULT put_UserValue(int32_t value) override;
  HRESULT SetUserInfo(std::string_view name, int16_t a, int32_t b, int16_t c, int32_t d) override;
  HRESULT GetUserInfo(std::string* name, int16_t* a, int32_t* b, int16_t* c, int32_t* d) override;

  HRESULT Draw(int16_t type, IDisplay* display, ICancel* cancel) override;
  /// 0 when the label settings or the custom renderer hold the labels back; else 1, also for a layer that is not shown.
  HRESULT DrawDirect(IDisplay* display) override;

  /// The display options travel in a stream of their own, in the storage of the property "STORAGEPOINT".
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  // Selecting does not open the class.
  HRESULT RectSelect(const D_RECT* rectangle, int32_t sub_type, SelectType type) override;
  /// A point is hit on its symbol, as the current document's view shows it.
  HRESULT PntSelect(double x, double y, double distance, int32_t sub_type, SelectType type) override;
  /// Replaces the selection whatever the type, and ignores the layer numbers.
  HRESULT ConditionSelect(std::string_view condition, int32_t sub_type, SelectType type) override;
  HRESULT RegSelect(const CPolygon* region, int32_t sub_type, SelectType type) override;
  /// Answers S_FALSE also when it gives the array.
  HRESULT GetSelDataSet(Ref<ILongArray>* sets, int32_t sub_type) override;

 private:
  HRESULT FinalConstruct() override;
  void FinalRelease() override;
  HRESULT QueryUnlisted(const Guid& iid, void** out) override { return QueryRenderer(iid, out); }

  LayerTraits Traits() const override;
  ConnectionRules Rules() const override;
  void OnClassChanged(CStoredCls* cls) override;
  std::vector<EditEntry> EditEntries() override;
  /// A `SimpleGeometry`; 0 without a class.
  int16_t Geometry() const;

  bool IsVisibleAtDisplay(IDisplay* display) override;
  /// Null in an older format.
  Ref<ITheme> FirstThemeOn() const;
  bool HasActiveTheme() const { return FirstThemeOn() != nullptr; }
  void ApplyThemePointOptions(ScopedDisplayOptions& applied);
  HRESULT DrawOlderFormat(IDisplay& display, ICancel* cancel);
  void DrawPlainly(IDisplay& display, ICancel* cancel);
  /// The features through the themes that are on, or the labels, which read attributes.
  enum class CaseUse { kFeatures, kLabels };
  void DrawCase(IDisplay& display, CaseUse use);
  bool PassesLabelGate(IDisplay& display);

  template <class Archive>
  void TransferOwnFields(Archive& ar);
  bool SaveDisplayOptions();
  void LoadDisplayOptions(IStorage& storage);

  DisplayOptions options_;
  /// Filled while the themes draw, and read while the labels do.
  ThemePointSizes theme_point_sizes_;
  std::string options_stream_name_;
  std::array<char, 7> reserved_{};
};

}  // namespace lumbra
