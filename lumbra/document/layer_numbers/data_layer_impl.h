#pragma once

#include "lumbra/document/layer_numbers/layer_control.h"
#include "platform/object/object.h"

namespace lumbra {

struct IDisplay;

/// The filter text that stands for "nothing": every layer number is switched off.
inline constexpr std::string_view kAllLayerTurnOff = "AllLayerTurnOff";

/// The layer numbers of a feature, simple-feature or annotation layer.
class IDataLayerImpl : public Implements<IDataLayer> {
 public:
  HRESULT LoadLayerNumbers() override;
  HRESULT get_LayerNoCount(int32_t* count) override { return Give(count, control_.GetLayerNoCount()); }
  HRESULT GetLayerNoInfo(int32_t index, tag_LayerControlOper* info) override;
  HRESULT IsLayHasElements(int32_t layer_no, int32_t* listed) override;
  HRESULT GetLayerName(int32_t layer_no, std::string* name) override;
  HRESULT ReplaceLayerNo(int32_t old_no, int32_t new_no) override;
  HRESULT UpdateElementLayerNo(int64_t element_id, int32_t layer_no) override;
  HRESULT TurnOnOffLayer(int32_t layer_no, int32_t on) override;
  HRESULT TurnOnOffAllLayer(int32_t on) override;
  HRESULT GetLayerOnOff(int32_t layer_no, int32_t* on) override;
  HRESULT SetCurLayerNo(int32_t layer_no) override;
  HRESULT GetCurLayerNo(int32_t* layer_no) override { return Give(layer_no, control_.GetCurLayerNo()); }
  HRESULT GetCurLayerName(std::string* name) override;

 protected:
  /// Call whenever the layer's class changes, with null before the class is freed. Answers 1 for null, else 0.
  int32_t AttachAttributeSpace(CAttributeSpace* space);
  /// The number of the older-format file behind the class, as our platform answers it, or `kNoClassTag`.
  IDataLayerImpl& SetClassTag(int16_t tag) {
    class_tag_ = tag;
    return *this;
  }

  /// The condition that leaves out the numbers that are off, such as "mpLayer != 3 and mpLayer != 7". Empty when all
  /// are on; `kAllLayerTurnOff` after all were switched off at once.
  std::string BuildLayerNoFilter() const;
  /// The same, but empty for a display that cannot filter.
  std::string NumberFilterFor(IDisplay& display) const;
  /// The filter lasts for the display's next drawing, so call this only when that is sure to be the layer's own.
  static void FilterNextDrawing(IDisplay& display, std::string_view number_filter);

 private:
  enum class FilterMode { kByEntry, kAllOn, kAllOff };

  CLayerControlOper control_;
  int16_t class_tag_ = kNoClassTag;
  FilterMode mode_ = FilterMode::kByEntry;
};

}  // namespace lumbra
