#include "lumbra/feature/shared/driver_settings.h"

#include "platform/display/display.h"
#include "platform/framework/document_item.h"

namespace lumbra {

void DriverChoice::ReadFrom(IDocumentItem& layer) {
  used = IsSwitchedOn(PropertyOf(&layer, switch_name));
  if (const Variant chosen = PropertyOf(&layer, value_name); chosen.type() == VT_I2) value = chosen.Low16();
}

void DriverChoice::PublishTo(IDocumentItem& layer) const {
  layer.SetProperty(switch_name, Variant::Bool(used));
  layer.SetProperty(value_name, Variant::I2(value));
}

std::optional<bool> DriverChoice::Chosen() const {
  if (!used || (value != 0 && value != 1)) return std::nullopt;
  return value == 1;
}

ScopedDriverSettings::ScopedDriverSettings(IDisplay& display) {
  if (const auto access = As<IDisplayDriverAccess>(&display)) driver_ = access->GetDriver();
  if (!driver_) return;

  earlier_flags_ = driver_->GetDisplayFlags();
  earlier_axis_points_ = driver_->SetShowAxisPoints(0);  // Setting it is the only way to read it.
  driver_->SetShowAxisPoints(earlier_axis_points_);
}

ScopedDriverSettings::~ScopedDriverSettings() {
  if (!driver_) return;
  driver_->SetDisplayFlags(earlier_flags_);
  driver_->SetShowAxisPoints(earlier_axis_points_);
}

void ScopedDriverSettings::SetFlag(DisplayFlag flag, bool on) {
  if (!driver_) return;
  const uint16_t flags = driver_->GetDisplayFlags();
  driver_->SetDisplayFlags(on ? flags | flag : flags & ~flag);
}

void ScopedDriverSettings::ChooseGrowth(DisplayFlag fixed, const DriverChoice& choice) {
  if (const auto grows = choice.Chosen()) SetFlag(fixed, !*grows);
}

void ScopedDriverSettings::ChooseAxisPoints(const DriverChoice& choice) {
  if (const auto shown = choice.Chosen(); shown && driver_) driver_->SetShowAxisPoints(*shown);
}

}  // namespace lumbra
