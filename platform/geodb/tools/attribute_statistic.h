#pragma once

#include <cstdint>
#include <vector>

namespace lumbra {

/// The fields by which a layer's objects are grouped for statistics.
class CAttStatistic {
 public:
  void AppendClassFld(int16_t field) { fields_.push_back(field); }
  int32_t GetClassFldNum() const { return static_cast<int32_t>(fields_.size()); }
  /// -1 for a position that is out of range.
  int16_t GetClassFldNo(int32_t position) const {
    return position >= 0 && position < GetClassFldNum() ? fields_[position] : -1;
  }

 private:
  std::vector<int16_t> fields_;
};

}  // namespace lumbra
