#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumbra/document/interfaces/data_layer.h"

namespace lumbra {

class CAttributeSpace;

/// The field in which older data keep each element's layer number.
inline constexpr std::string_view kLayerNoField = "mpLayer";
/// The class tag of a class that is no older-format file: a tag below 1 names no file.
inline constexpr int16_t kNoClassTag = -1;

/// A list of layer numbers, each switched on or off, and the renumbering of a class's elements. Of several entries for
/// one number, the first holds. The class is borrowed.
class CLayerControlOper {
 public:
  explicit CLayerControlOper(CAttributeSpace* space = nullptr) : space_(space) {}

  /// Null is ignored; see `ForgetOperCls`.
  void SetOperCls(CAttributeSpace* space);
  void ForgetOperCls() { space_ = nullptr; }
  CAttributeSpace* GetOperCls() const { return space_; }

  void AddLayer(int32_t layer_no, int32_t on) { entries_.push_back({layer_no, on}); }
  void RemoveAllLayers() { entries_.clear(); }
  int32_t GetLayerNoCount() const { return static_cast<int32_t>(entries_.size()); }
  /// 1, or -1 for an index outside the list.
  int32_t GetLayerNoInfor(int32_t index, tag_LayerControlOper& entry) const;
  /// Whether the number is listed. The data are not looked at.
  bool IsLayHasElements(int32_t layer_no) const;

  /// -1 for a number that is not listed.
  int32_t GetLayerOnOff(int32_t layer_no) const;
  bool TurnOnOffLayer(int32_t layer_no, int32_t on);
  void TurnOnOffAllLayer(int32_t on);

  int32_t SetCurLayerNo(int32_t layer_no) { return current_ = layer_no; }
  int32_t GetCurLayerNo() const { return current_; }
  /// The table's name of the current number; false, and no change, unless the number is listed. A listed number that
  /// the table does not name leaves `name` as it was.
  bool GetCurLayerName(std::string* name) const;

  /// The numbers that occur in the class's data. `class_tag` tells whether it is an older-format file, in which a
  /// negative number stands for none.
  std::set<int32_t> ReadLayerNumbers(int16_t class_tag) const;

  /// Both change the data and not the list. False without a class, and when an element could not be renumbered. Only
  /// feature, simple-feature and annotation classes have layer numbers; others are left alone.
  bool UpdateElementLayerNo(int64_t element_id, int32_t layer_no);
  bool ReplaceLayerNo(int32_t old_no, int32_t new_no);

 private:
  CAttributeSpace* space_;
  int32_t current_ = 0;
  std::vector<tag_LayerControlOper> entries_;
};

}  // namespace lumbra
