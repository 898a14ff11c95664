/*
 * Turns the settings of a tile service into named values and back. `ForEachKey` is the one table
 * that ties keys to fields; `Values` reads through it and `Set` writes through it, so a new
 * setting needs just one more line there. The type of the field picks the overload of `ValueOf`
 * and `Assign`, and a field of a new type needs both.
 */
#include "suite/project/services/service_settings.h"

#include <fmt/format.h>

#include "common/utility/strings.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

// `Settings` is deduced as const for `Values` and as mutable for `Set`, so both share this list.
// Its order is the order in which `Values` answers.
template <class Settings, class Visit>
void ForEachKey(Settings& settings, Visit visit) {
  visit("googlemapbaseurl", settings.map_url);
  visit("googlesatellitebaseurl", settings.satellite_url);
  visit("googleroadnamebaseurl", settings.road_name_url);
  visit("googleusedynamicproject", settings.projected);
  visit("googledynamicprojecttype", settings.projection);
  visit("googlegausscoordellipsetype", settings.gauss.ellipsoid);
  visit("googlegausscoordmiddleline", settings.gauss.meridian);
  visit("googlegausscoordxoffset", settings.gauss.offset.x);
  visit("googlegausscoordyoffset", settings.gauss.offset.y);
  visit("googlegausscoordreferencepoint", settings.reference_point);
  visit("googleuserdefinecoordellipsetype", settings.fitted.ellipsoid);
  visit("googleuserdefinecoordmiddleline", settings.fitted.meridian);
  visit("googleuserdefinecoordxoffset", settings.fitted.offset.x);
  visit("googleuserdefinecoordyoffset", settings.fitted.offset.y);
  visit("restorebox", settings.restore_box);
  visit("googleuserdefinecoordpointspair", settings.pairs);
}

Variant ValueOf(const std::string& text) { return Variant::Text(text); }
Variant ValueOf(bool on) { return Variant::Bool(on); }
Variant ValueOf(double number) { return Variant::R8(number); }

// Two pairs become one text, "longitude,latitude,x,y;longitude,latitude,x,y".
Variant ValueOf(const std::vector<ControlPoint>& pairs) {
  std::vector<std::string> entries;
  for (const ControlPoint& pair : pairs) entries.push_back(ControlPointText(pair));
  return Variant::Text(Join(entries, ";"));
}

template <class T>
bool Take(std::optional<T> converted, T& field) {
  // A failed conversion leaves the field as it was. Moving the content out does not empty the
  // optional, so the test below still answers true after a success.
  if (converted) field = *std::move(converted);
  return converted.has_value();
}

bool Assign(const Variant& value, std::string& text) { return Take(value.ToText(), text); }
bool Assign(const Variant& value, bool& on) { return Take(value.ToBool(), on); }
bool Assign(const Variant& value, double& number) { return Take(value.ToDouble(), number); }

bool Assign(const Variant& value, std::vector<ControlPoint>& pairs) {
  const std::optional<std::string> text = value.ToText();
  if (!text) return false;

  // Cleared only once the value has proved to be text, so a value of another kind keeps the old
  // pairs.
  pairs.clear();
  for (const std::string& entry : Split(*text, ';')) {
    std::vector<std::string> fields;
    // Entries without exactly four fields are skipped, and the call still succeeds: "1,2,3,4;5,6"
    // leaves one pair.
    if (CTSplitString(entry, ",", &fields) && fields.size() == 4) pairs.push_back(ControlPointOf(fields));
  }
  return true;
}

}  // namespace

bool ServiceSettings::IsFitted() const { return EqualsNoCase(Trim(projection), kFittedProjection); }

std::vector<std::pair<std::string_view, Variant>> ServiceSettings::Values() const {
  std::vector<std::pair<std::string_view, Variant>> values;
  ForEachKey(*this, [&](std::string_view key, const auto& field) { values.emplace_back(key, ValueOf(field)); });
  return values;
}

bool ServiceSettings::Set(std::string_view key, const Variant& value) {
  // Stays false when no key matches, and takes the answer of `Assign` when one does.
  bool set = false;
  ForEachKey(*this, [&](std::string_view name, auto& field) {
    if (EqualsNoCase(name, key)) set = Assign(value, field);
  });
  return set;
}

std::string ControlPointText(const ControlPoint& point) {
  return fmt::format("{},{},{},{}", DecimalText(point.degrees.x), DecimalText(point.degrees.y),
                     DecimalText(point.map.x), DecimalText(point.map.y));
}

ControlPoint ControlPointOf(const std::vector<std::string>& fields) {
  return {{LeadingDouble(fields[0]), LeadingDouble(fields[1])}, {LeadingDouble(fields[2]), LeadingDouble(fields[3])}};
}

std::vector<double> RestoreBoxNumbers(std::string_view restore_box) {
  std::vector<std::string> fields;
  // `kNoRestoreBox` needs no case of its own: "0" does not split into four fields, so it gives no
  // numbers, like a damaged box.
  if (!CTSplitString(restore_box, " ", &fields) || fields.size() != 4) return {};
  return {LeadingDouble(fields[0]), LeadingDouble(fields[1]), LeadingDouble(fields[2]), LeadingDouble(fields[3])};
}

}  // namespace lumbra
