#include "lumbra/document/layer_numbers/layer_control.h"

#include <fmt/core.h>

#include <algorithm>

#include "lumbra/document/layer_numbers/layer_names.h"
#include "platform/geodb/sets/object_set.h"
#include "platform/geodb/space_parts.h"

namespace lumbra {
namespace {

constexpr int32_t kNotListed = -1;

bool HasLayerNumbers(CAttributeSpace& space) {
  const int32_t kind = space.GetSpaceType();
  return kind == SpaceKind::kFeatureClass || kind == SpaceKind::kSimpleFeatureClass ||
         kind == SpaceKind::kAnnotationClass;
}

bool Renumber(CAttributeSpace& space, ObjectId id, int32_t layer_no) {
  auto* writer = dynamic_cast<CAttributeWrite*>(&space);
  CRecord record;
  return writer && space.att_GetValue(id, &record) && record.SetLongVal(kLayerNoField, layer_no) &&
         writer->att_Update(id, record);
}

}  // namespace

void CLayerControlOper::SetOperCls(CAttributeSpace* space) {
  if (space) space_ = space;
}

int32_t CLayerControlOper::GetLayerNoInfor(int32_t index, tag_LayerControlOper& entry) const {
  if (index < 0 || index >= GetLayerNoCount()) return kNotListed;

  entry = entries_[index];
  return 1;
}

bool CLayerControlOper::IsLayHasElements(int32_t layer_no) const {
  return std::ranges::count(entries_, layer_no, &tag_LayerControlOper::layer_no) > 0;
}

int32_t CLayerControlOper::GetLayerOnOff(int32_t layer_no) const {
  const auto found = std::ranges::find(entries_, layer_no, &tag_LayerControlOper::layer_no);
  return found == entries_.end() ? kNotListed : found->on;
}

bool CLayerControlOper::TurnOnOffLayer(int32_t layer_no, int32_t on) {
  const auto found = std::ranges::find(entries_, layer_no, &tag_LayerControlOper::layer_no);
  if (found == entries_.end()) return false;

  found->on = on;
  return true;
}

void CLayerControlOper::TurnOnOffAllLayer(int32_t on) {
  for (tag_LayerControlOper& entry : entries_) entry.on = on;
}

bool CLayerControlOper::GetCurLayerName(std::string* name) const {
  if (!name || !IsLayHasElements(current_)) return false;
  GetLayerConfigFileOper()->GetName(current_, name);
  return true;
}

std::set<int32_t> CLayerControlOper::ReadLayerNumbers(int16_t class_tag) const {
  CObjectSet elements;
  if (!space_ || !HasLayerNumbers(*space_) || !space_->att_Select(nullptr, &elements)) return {};

  const double lowest = class_tag > 0 ? 0 : INT32_MIN;
  std::set<int32_t> numbers;
  CRecord record;
  for (int32_t at = elements.MoveFirst(); at >= 0; at = elements.MoveNext()) {
    if (!elements.att_Get(kCurrentObject, &record)) continue;
    if (record.FieldIndex(kLayerNoField) < 0) break;

    const std::optional<double> number = NumberOf(record.Get(kLayerNoField));
    if (number && *number >= lowest && *number <= INT32_MAX) numbers.insert(static_cast<int32_t>(*number));
  }
  return numbers;
}

bool CLayerControlOper::UpdateElementLayerNo(int64_t element_id, int32_t layer_no) {
  return space_ && (!HasLayerNumbers(*space_) || Renumber(*space_, element_id, layer_no));
}

bool CLayerControlOper::ReplaceLayerNo(int32_t old_no, int32_t new_no) {
  if (!space_) return false;
  if (!HasLayerNumbers(*space_)) return true;

  CObjectSet elements;
  if (!space_->AttSelect(fmt::format("{} = {}", kLayerNoField, old_no), &elements)) return false;

  Transaction transaction(space_->GetGDataBase());
  const auto renumber = [&](ObjectId id) { return Renumber(*space_, id, new_no); };
  return std::ranges::all_of(elements.ListIDs(), renumber) && (!transaction.HasBegun() || transaction.Commit());
}

}  // namespace lumbra
