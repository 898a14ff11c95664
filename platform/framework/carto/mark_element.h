#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/object/dispatch.h"

namespace lumbra {

struct D_RECT;
struct IDisplay;
struct IMap;

/// The events of a mark. It has one, whose arguments are the mark, the property's name and its new value.
inline constexpr Guid DIID_IMarkEvents = "C3C1CEFD-4766-403B-8FB8-C282C88D6FD4"_guid;
inline constexpr DISPID kMarkPropertyChanged = 1;

/// A place that the user marked on a map in order to find it again.
struct IMarkElement : Interface<"3B7C1E52-9A64-4D0F-8E21-5C0D7A4F6B13"_guid> {
  /// The map is not counted: it owns its marks.
  virtual HRESULT put_Map(IMap* map) = 0;
  /// Lets the user describe a new mark. Anything but S_OK means that it is not wanted after all.
  virtual HRESULT ShowMarkWizard() = 0;
  /// Brings the mark into view.
  virtual HRESULT AdjustEnv() = 0;
  /// S_OK when something was drawn.
  virtual HRESULT Draw(IDisplay* display) = 0;

  /// The extent that the view shows when it goes to the mark.
  virtual HRESULT get_DispEnvelope(D_RECT* envelope) = 0;
  virtual HRESULT put_DispEnvelope(const D_RECT& envelope) = 0;
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT put_Name(std::string_view name) = 0;
  virtual HRESULT get_Visible(bool* visible) = 0;
  virtual HRESULT put_Visible(bool visible) = 0;
};

/// A mark that keeps out of the way of the marks drawn before it.
struct IMarkPlacement : Interface<"65C486BF-6671-4E75-9FAD-36472D823F4C"_guid> {
  /// The rectangles that the next drawing should avoid.
  virtual HRESULT SetOccupiedRects(std::span<const D_RECT> occupied) = 0;
  /// What the last drawing covered.
  virtual HRESULT GetDrawnRect(D_RECT* drawn) = 0;
};

}  // namespace lumbra
