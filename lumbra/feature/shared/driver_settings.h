#pragma once

#include <optional>
#include <string_view>

#include "platform/display/driver/kernel_driver.h"
#include "platform/object/variant.h"
#include "platform/storage/archive.h"

namespace lumbra {

struct IDisplay;
struct IDocumentItem;

/// Whether a property that is a switch is on: only a value of -1 is, whatever its type.
inline bool IsSwitchedOn(const Variant& property) { return property.Low16() == -1; }

/// A layer's say in one setting of the display driver. It is published as two properties: a switch, and a VT_I2 value
/// that counts while the switch is on and it is 0 or 1.
struct DriverChoice {
  void ReadFrom(IDocumentItem& layer);
  void PublishTo(IDocumentItem& layer) const;
  /// Nothing when the driver is to be left as it is.
  std::optional<bool> Chosen() const;

  std::string_view switch_name;
  std::string_view value_name;
  bool used = false;
  int16_t value = -1;
};

template <class Archive>
void Transfer(Archive& ar, DriverChoice& choice) {
  ar(StoredAs<int32_t>(choice.used), choice.value);
}

inline constexpr DriverChoice kAxisPointChoice{"USESHOWAXISPT", "VALSHOWAXISPT"};

/// Changes the settings of a display's driver for one drawing, and puts them back when it ends: the next layer draws
/// with the same driver. Does nothing on a display without a driver.
class ScopedDriverSettings {
 public:
  explicit ScopedDriverSettings(IDisplay& display);
  ScopedDriverSettings(const ScopedDriverSettings&) = delete;
  ScopedDriverSettings& operator=(const ScopedDriverSettings&) = delete;
  ~ScopedDriverSettings();

  bool HasDriver() const { return driver_ != nullptr; }

  void SetFlag(DisplayFlag flag, bool on);
  /// A choice of 1 lets a size grow with the map, so it clears the "fixed" flag; 0 sets it.
  void ChooseGrowth(DisplayFlag fixed, const DriverChoice& choice);
  void ChooseAxisPoints(const DriverChoice& choice);

 private:
  KernelDriver* driver_ = nullptr;
  uint16_t earlier_flags_ = 0;
  int16_t earlier_axis_points_ = 0;
};

}  // namespace lumbra
