#pragma once

#include <string>
#include <string_view>

#include "lumbra/document/tree/property_names.h"
#include "lumbra/feature/shared/custom_renderer.h"
#include "lumbra/feature/shared/driver_settings.h"
#include "platform/geometry/symbols.h"

namespace lumbra {

class NodeLink;

/// Published only from a stored stream.
inline constexpr std::string_view kReduceLinesProperty = "bReduceLine";

enum class RegionFill : int16_t { kInside = 0, kBorder = 1, kInsideAndBorder = 2 };

/// A symbol that is drawn while its switch is on. Its property holds the address of the record, through which others
/// read and change it.
template <class Record>
struct SpareSymbol {
  std::string_view switch_name;
  std::string_view record_name;
  Record record;
  bool used = false;
};

/// A display scale that counts while its switch is on.
struct ScaleOption {
  /// Whether the switch's property holds -1 and the scale's is a VT_R8, as a drawing asks of both.
  bool Applies() const { return IsSwitchedOn(switch_read) && scale_read.type() == VT_R8; }

  std::string_view switch_name;
  std::string_view scale_name;
  bool used = false;
  double scale = 1;
  /// The two properties as a drawing last read them, which the display is given as they are.
  Variant switch_read;
  Variant scale_read;
};

/// How a simple-feature layer draws its features, beyond their own symbols.
///
/// The layer's properties are the authority; this is their typed copy, made before each drawing and each save. It must
/// not move, since properties point into it.
struct DisplayOptions {
  static constexpr int32_t kDefaultReduceStep = 5;
  static constexpr LINSTYLE_INFOstruct kOutline{.outclr0 = 2, .outclr1 = 4, .outclr2 = 3, .xscale = 10, .yscale = 10};

  DisplayOptions() = default;
  DisplayOptions(const DisplayOptions&) = delete;
  DisplayOptions& operator=(const DisplayOptions&) = delete;

  void ReadFrom(IDocumentItem& layer);
  /// All but the reduced lines, which only a stored stream publishes.
  void PublishTo(IDocumentItem& layer);

  /// The 739 bytes of the options' stream. `relative_path` is the way from the document to the layer's file.
  std::string Store(const std::string& relative_path);
  /// Takes what the bytes cover, makes the renderer anew and publishes the reduced lines.
  void Restore(std::string_view bytes, IDocumentItem& layer, std::string* relative_path);

  int16_t transparency = 0;
  SpareSymbol<PNTSYMBOL_INFOstruct> point{kSparePointSwitch,
                                          kSparePointProperty,
                                          {.symID = 1,
                                           .height = 10,
                                           .width = 10,
                                           .outpenw0 = 1,
                                           .outpenw1 = 1,
                                           .outpenw2 = 1,
                                           .outclr0 = 5,
                                           .outclr1 = 4,
                                           .outclr2 = 3}};
  SpareSymbol<LINSTYLE_INFOstruct> line{
      kSpareLineSwitch, kSpareLineProperty, {.outclr0 = 1, .outclr1 = 4, .outclr2 = 3, .xscale = 10, .yscale = 10}};
  SpareSymbol<PATTERN_INFOstruct> region{
      kSpareRegionSwitch, kSpareRegionProperty, {.fillclr = 5, .pathei = 5, .patwid = 5, .patclr = 3}};
  RegionFill region_fill = RegionFill::kInside;
  LINSTYLE_INFOstruct region_border = kOutline;
  SpareSymbol<LINSTYLE_INFOstruct> direction{kDirectionSwitch, kDirectionLineProperty, kOutline};

  DriverChoice symbols_shown{"USEBACKSHOW", "VALBACKSHOW"};
  DriverChoice sizes_grow{"USESYMSIZE", "VALSYMSIZE"};
  DriverChoice pens_grow{"USESYMPENSIZE", "VALSYMPENSIZE"};
  DriverChoice axis_points = kAxisPointChoice;

  CustomRenderer renderer;
  /// No symbols are drawn at this scale and below.
  ScaleOption no_symbols{kNoSymbolsSwitch, kNoSymbolsScaleProperty};
  /// Symbols stop growing at this scale.
  ScaleOption constant_size{kConstantSizeSwitch, kConstantSizeScaleProperty};
  bool reduce_lines = false;
  int32_t reduce_step = kDefaultReduceStep;
};

/// Mirrors a property in the layer's node, when it is an option that nodes keep and has that option's type.
void WriteDisplaySettingToNode(NodeLink& node, std::string_view name, const Variant& value);

}  // namespace lumbra
