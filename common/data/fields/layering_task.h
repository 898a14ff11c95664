#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumbra {

class CAttributeSpace;

/// Answers what graded display asks about the values of one class's fields. Nulls count as no value.
class CQelDataLayeringTask {
 public:
  /// The caller keeps the class alive.
  bool SetLayeringData(CAttributeSpace* data);

  /// False when the field holds no number.
  bool GetMaxAndMinValue(std::string_view field, double& smallest, double& largest) const;
  /// The distinct values as texts, in the order of the values.
  bool GetExistFldVal(std::string_view field, std::vector<std::string>& values) const;

 private:
  CAttributeSpace* data_ = nullptr;
};

}  // namespace lumbra
