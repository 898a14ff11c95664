/*
 * Draws a map mark as a pin, a stem and a name plate, and keeps its name, extent and visibility.
 * Draw turns the middle of the extent into window pixels, places the plate above it and paints
 * from back to front. The occupied rectangles set beforehand steer both the plate's place and the
 * gaps in the stem. Setters change the record and then call Announce.
 */
#include "suite/elements/pin_mark.h"

#include <algorithm>
#include <array>

#include "lumbra/document/map/map_interfaces.h"
#include "platform/display/display.h"
#include "platform/framework/host_document.h"
#include "platform/os/messages.h"
#include "platform/storage/archive.h"
#include "suite/elements/scoped_smoothing.h"

namespace lumbra {
namespace {

constexpr Color kPinColor{214, 48, 49};

// In pixels.
constexpr double kPinRadius = 4;
constexpr double kStemLength = 14;
constexpr double kPlatePadding = 4;
constexpr double kPlateGap = 2;
constexpr TextStyle kNameStyle{.color = kBlack, .height = 12, .anchor = TextAnchor::kCenter};

/// From the pin up to `top`, passing behind the plates on the way.
void DrawStem(Painter& painter, D_DOT pin, double top, std::vector<D_RECT> plates) {
  const D_RECT stem{pin.x, top, pin.x, pin.y};
  std::erase_if(plates, [&](const D_RECT& plate) { return !plate.Intersects(stem); });
  // Window y grows downwards, so the largest ymax comes first and the walk goes up from the pin.
  // With the pin at 100, a top of 60 and a plate from 80 to 90, it draws 100 to 90 and then 80 to
  // 60.
  std::ranges::sort(plates, std::greater(), &D_RECT::ymax);

  D_DOT from = pin;
  for (const D_RECT& plate : plates) {
    if (plate.ymax < from.y) painter.DrawPolyline(std::array{from, D_DOT{pin.x, plate.ymax}}, {kPinColor});
    from.y = std::min(from.y, plate.ymin);
  }
  painter.DrawPolyline(std::array{from, D_DOT{pin.x, top}}, {kPinColor});
}

}  // namespace

template <class Archive>
void Transfer(Archive& ar, CPinMark::Record& record) {
  // The order of the fields is the stored layout, for reading and writing alike.
  ar(Signature{"LMK1"}, CountedText(record.name), record.envelope, StoredAs<uint8_t>(record.visible));
}

HRESULT CPinMark::put_Map(IMap* map) {
  map_ = map;
  return S_OK;
}

HRESULT CPinMark::ShowMarkWizard() {
  const std::optional<std::string> name =
      AskForText({.caption = "新建标记", .prompt = "名称:", .suggestion = record_.name});
  return name ? put_Name(*name) : S_FALSE;
}

HRESULT CPinMark::AdjustEnv() {
  const Ref<IMapView> view = ActiveViewOf(map_.Lock().get());
  Ref<IDisplay> display;
  // The negated comparison also turns away a width that is not a number.
  if (!view || view->get_Display(&display) != S_OK || !(record_.envelope.Width() > 0)) return S_FALSE;

  display->GetTransformation()->ZoomTo(record_.envelope);
  return view->Update(kUpdateEverything);
}

HRESULT CPinMark::Draw(IDisplay* display) {
  if (!display || !record_.visible) return S_FALSE;

  const D_DOT pin = display->GetTransformation()->LpToWp(record_.envelope.Centre());
  plate_ = PlacePlate(pin);

  Painter& painter = display->GetPainter();
  DrawStem(painter, pin, plate_.ymax, occupied_);
  painter.FillRect(plate_, kWhite);
  painter.DrawRect(plate_, {kPinColor});
  painter.DrawText(plate_.Centre(), record_.name, kNameStyle);

  const ScopedSmoothing smoothing(painter, true);
  painter.FillCircle(pin, kPinRadius, kPinColor);
  return S_OK;
}

/// The plate flies like a flag from the top of the stem.
D_RECT CPinMark::PlacePlate(D_DOT pin) const {
  const double width = MeasureText(record_.name, kNameStyle).Width() + 2 * kPlatePadding;
  const double height = kNameStyle.height + 2 * kPlatePadding;
  const auto plate_above = [&](double bottom) { return D_RECT{pin.x, bottom - height, pin.x + width, bottom}; };

  D_RECT plate = plate_above(pin.y - kStemLength);
  // Each climb ends above its obstacle and the plate never comes down again, so no rectangle stops
  // it twice and one climb per rectangle is enough. A pin at y 100 puts the plate at 66 to 86; an
  // obstacle from 60 to 80 sends it up to 38 to 58.
  for (size_t climbs = 0; climbs < occupied_.size(); ++climbs) {
    const auto obstacle = std::ranges::find_if(occupied_, [&](const D_RECT& rect) { return rect.Intersects(plate); });
    if (obstacle == occupied_.end()) break;
    plate = plate_above(obstacle->ymin - kPlateGap);
  }
  return plate;
}

HRESULT CPinMark::put_DispEnvelope(const D_RECT& envelope) {
  record_.envelope = envelope;
  return Announce("ENVELOPE", Variant::Address(&record_.envelope));
}

HRESULT CPinMark::put_Name(std::string_view name) {
  record_.name = name;
  return Announce("NAME", Variant::Text(name));
}

HRESULT CPinMark::put_Visible(bool visible) {
  record_.visible = visible;
  return Announce("VISIBLE", Variant::Bool(visible));
}

HRESULT CPinMark::SetOccupiedRects(std::span<const D_RECT> occupied) {
  occupied_.assign(occupied.begin(), occupied.end());
  return S_OK;
}

HRESULT CPinMark::Load(IStream* stream) {
  // Fields go into a local record first, so a stream that fails halfway leaves the mark as it was.
  Record record;
  if (!stream || !ReadFields(*stream, record)) return S_FALSE;

  record_ = std::move(record);
  dirty_ = false;
  return S_OK;
}

HRESULT CPinMark::Save(IStream* stream, bool clear_dirty) {
  if (!stream || !WriteFields(*stream, record_)) return S_FALSE;

  if (clear_dirty) dirty_ = false;
  return S_OK;
}

HRESULT CPinMark::Announce(std::string_view property, const Variant& value) {
  // Set before firing, so an observer that asks IsDirty already hears of the change. Old and new
  // values are not compared, so setting the same value again counts too.
  dirty_ = true;
  Fire(kMarkPropertyChanged, {Variant::Unknown(this), Variant::Text(property), value});
  return S_OK;
}

}  // namespace lumbra
