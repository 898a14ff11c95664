/*
 * Reads the named options of a display into plain members, and keeps a second, process-wide table
 * of integer options behind a mutex. A DrawOptions takes its reduce_step from that table when it
 * is built, so a later SetDrawingOption does not reach it.
 */
#include "platform/display/features/draw_options.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/object/text.h"

namespace lumbra {
namespace {

std::mutex process_options_mutex;
std::map<std::string, int32_t, LessNoCase> process_options;

// Needs both the switch and a positive scale. The negated comparison also turns away a NaN.
std::optional<double> LargestSymbolScale(IDisplayOptionSet& named) {
  const double scale = named.GetOption("CONSTSYBOLSIZEINFO").ToDouble().value_or(0);
  if (named.GetOption("USECONSTSYBOLSIZEINFO").Low16() == 0 || !(scale > 0)) return std::nullopt;
  return scale;
}

}  // namespace

void SetDrawingOption(std::string_view name, int32_t value) {
  const std::lock_guard lock(process_options_mutex);
  process_options[std::string(name)] = value;
}

// A name that was never set reads as 0, the same as one set to 0. Case does not matter in names.
int32_t GetDrawingOption(std::string_view name) {
  const std::lock_guard lock(process_options_mutex);
  const auto found = process_options.find(name);
  return found != process_options.end() ? found->second : 0;
}

// The symbol and size pointers are borrowed from the option set's caller and must stay valid while
// the options are used. Regions are filled unless the option is exactly a boolean false.
DrawOptions::DrawOptions(IDisplayOptionSet& named)
    : spare_point(named.GetOption("SPAREPNTINFO").address<const PNTSYMBOL_INFOstruct>()),
      spare_line(named.GetOption("SPARELININFO").address<const LINSTYLE_INFOstruct>()),
      spare_region(named.GetOption("SPAREREGINFO").address<const PATTERN_INFOstruct>()),
      region_border(named.GetOption("REGBORDERLININFO").address<const LINSTYLE_INFOstruct>()),
      direction_line(named.GetOption("DIRECTIONLININFO").address<const LINSTYLE_INFOstruct>()),
      fill_regions(named.GetOption("REGINSIDEREGINFO") != Variant::Bool(false)),
      largest_symbol_scale(LargestSymbolScale(named)),
      custom_render(named.GetOption("CustomRenderInterface").object().As<ICustomRender>()),
      labels_avoid_points(named.GetOption("IfNeedSavePntRect").Low16() != 0),
      theme_point_sizes(named.GetOption("ThemePntSizeList").address<ThemePointSizes>()),
      reduce_step(GetDrawingOption(kReduceLineStep)) {}

}  // namespace lumbra
