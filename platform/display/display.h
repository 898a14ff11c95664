#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/display/feature_symbols.h"
#include "platform/display/transformation.h"
#include "platform/object/variant.h"

namespace lumbra {

class CObjectSet;
class CObjectSpace;
class Classification;
class Image;
class KernelDriver;
class Painter;
struct ILabelInfo;
struct IRuleInfo;

/// What a drawing of a class or set answers.
using DrawResult = int16_t;
inline constexpr DrawResult kDrawDone = 0;
/// No open class was given, or no theme is on.
inline constexpr DrawResult kNothingDrawn = 1;
inline constexpr DrawResult kDrawCancelled = -100;

enum class DrawMode : int32_t { kPlain = 1, kByRules = 2, kLabels = 4 };

/// How selected features stand out: points are ringed, lines traced, regions outlined and tinted, texts boxed.
struct HighlightStyle {
  /// A colour number.
  int32_t color = 0;
  /// In pixels.
  double width = 2;
  /// `line.outclr0`, `point.outclr0` and `region.fillclr` take the place of `color` when they are not 0.
  FeatureSymbols symbols;
};

/// The surface that maps and layers draw on. It also answers the other interfaces of this file and `ITransformation`.
struct IDisplay : Interface<"737482CC-A71B-4A63-98F8-13AA7AEB3F5F"_guid> {
  virtual Ref<ITransformation> GetTransformation() = 0;
  /// For whatever is drawn in window pixels: legends, frames, marks, tool feedback.
  virtual Painter& GetPainter() = 0;

  /// A colour number.
  virtual int32_t GetBackgroundColor() = 0;
  /// Fills the image with the background colour.
  virtual void Erase() = 0;

  /// Asked now and then while features are drawn; true cancels the drawing.
  virtual void SetBreakPoll(std::function<bool()> poll) = 0;

  /// Draws what is in view of a class of any kind: features, annotations or a drawing. A null or closed class draws
  /// nothing. Afterwards the mode is `kPlain` again, and labels, rules and the layer filter are forgotten.
  virtual DrawResult DrawClass(CObjectSpace* cls) = 0;
  /// The same for the objects of a set, whatever its cursor type.
  virtual DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set) = 0;
  /// As `DrawSet`, or `DrawClass` for a null set, with each feature in the symbols of its item.
  virtual DrawResult DrawClassified(CObjectSpace* cls, CObjectSet* set, const Classification& classification) = 0;

  virtual void SetDrawMode(DrawMode mode) = 0;
  virtual void SetLabelInfo(ILabelInfo* labels) = 0;
  virtual void SetRuleInfo(IRuleInfo* rules) = 0;
  /// 0 is opaque, 100 invisible.
  virtual void SetTransparency(int16_t percent) = 0;

  /// No label drawn between these two covers another.
  virtual void BeginDynamicDraw() = 0;
  virtual void EndDynamicDraw() = 0;

  /// Between these two, classes and sets are drawn in the style instead of their symbols.
  virtual void BeginHighlight(const HighlightStyle& style) = 0;
  virtual void EndHighlight() = 0;

  /// A black text centred on a point of the map. Its characters are `height` by `width` pixels.
  virtual void DrawText(D_DOT position, double height, double width, std::string_view text) = 0;
  /// Stretches an image over a rectangle of the map.
  virtual void DrawImage(const Image& image, const D_RECT& extent) = 0;
};

/// The device behind a display.
struct IDisplayView : Interface<"5E099CE1-B034-4484-BFE8-C6CF9404EE70"_guid> {
  virtual double GetPixelsPerMillimetre() = 0;
  virtual void SetPixelsPerMillimetre(double resolution) = 0;

  virtual double GetSymbolScale() = 0;
  /// A group sets it around each layer, so this also ends the previous layer's filter.
  virtual void SetSymbolScale(double scale) = 0;

  // Three limits that a host may put on a drawing, and that a map lifts before it draws.

  /// Only this rectangle of the window is painted; all zero for no limit.
  virtual void SetClipRect(D_RECT window_rect) = 0;
  /// Only features that meet this rectangle are drawn; all zero for no limit.
  virtual void SetQueryRect(D_RECT rect) = 0;
  /// At most so many features of a class are drawn; 0 for no limit.
  virtual void SetFeatureLimit(int32_t count) = 0;
};

struct IDisplayExtent : Interface<"32D378C6-383A-47D0-BD04-4E8DE6388769"_guid> {
  /// What a layer must select to fill the view: the visible rectangle in the layer's own coordinates, with room for
  /// symbols that reach in from outside.
  virtual D_RECT GetVisibleRect() = 0;
};

struct IDisplayLayerFilter : Interface<"CAF659AB-824E-4BA4-9683-AEDAFF3DC0EA"_guid> {
  /// An attribute condition for the next drawing of a class or set; empty for none.
  virtual void SetLayerFilter(std::string_view condition) = 0;
};

/// Named values that change how features are drawn, until they are removed. Names have no case, and an empty value is
/// as none. Records and lists are given with `Variant::Address` and must outlive the option.
///
/// - "SPAREPNTINFO", "SPARELININFO", "SPAREREGINFO": a record in place of the features' own.
/// - "REGBORDERLININFO": a line record for the borders of regions. "REGINSIDEREGINFO": false leaves them unfilled.
/// - "DIRECTIONLININFO": a line record for an arrow on every line.
/// - "USECONSTSYBOLSIZEINFO" with "CONSTSYBOLSIZEINFO": symbols stop growing at that display scale.
/// - "CustomRenderInterface": an `ICustomRender` that sees every feature.
/// - "IfNeedSavePntRect": labels keep off point symbols. "ThemePntSizeList": a `ThemePointSizes` that themes fill.
struct IDisplayOptionSet : Interface<"ADFDCB21-9C55-4D3F-BD36-622E2E04717F"_guid> {
  virtual void SetOption(std::string_view name, const Variant& value) = 0;
  virtual Variant GetOption(std::string_view name) = 0;
  virtual void RemoveOption(std::string_view name) = 0;
};

struct IDisplayDriverAccess : Interface<"F80F7FA1-5AE8-4FED-B54B-E69CE3BF06D5"_guid> {
  virtual KernelDriver* GetDriver() = 0;
};

/// The same drawing as `IDisplay`'s, as the CAD-class layer asks for it.
struct ICADDisplay : Interface<"5DDF151B-7247-4769-BAEC-9373779FC51E"_guid> {
  virtual DrawResult DrawClass(CObjectSpace* cls) = 0;
  virtual DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set) = 0;
};

/// A display on all of `image`, which must outlive it and keep its size. It starts aliased, at one pixel a map unit.
Ref<IDisplay> CreateDisplay(Image& image);

/// Where a rectangle of the map lies in the display's window. There `ymin` is the upper edge.
inline D_RECT WindowRectOf(IDisplay& display, const D_RECT& map_rect) {
  const Ref<ITransformation> transformation = display.GetTransformation();
  D_RECT window = D_RECT::Around(transformation->LpToWp({map_rect.xmin, map_rect.ymin}));
  window.Include(transformation->LpToWp({map_rect.xmax, map_rect.ymax}));
  return window;
}

/// Lines and rings lose the vertices that lie within so many pixels of the one before; 0 keeps all.
inline constexpr std::string_view kReduceLineStep = "ReduceLineStep";

/// Options of every display in the process; 0 until they are set.
void SetDrawingOption(std::string_view name, int32_t value);
int32_t GetDrawingOption(std::string_view name);

}  // namespace lumbra
