#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/display.h"
#include "platform/display/themes/classification.h"

namespace lumbra {

/// The theme collection of a layer: `IGisTheme` and `IPersistStream`.
inline constexpr Guid CLSID_GisThemes = "20773E4F-CB1B-4A1E-9BD1-C2614DEFA3A4"_guid;

/// What every kind of theme answers.
struct ITheme : Interface<"6B0D5A52-7C1E-4E55-9A43-0F2D8C31B7A6"_guid> {
  /// A theme that is on draws its layer, and is the one that a map server shows by default. A new theme is off.
  virtual bool IsOn() = 0;
  virtual void SetOn(bool on) = 0;
  /// Whether it reads the features' attributes, so that a set for it needs the extended cursor.
  virtual bool NeedsAttributes() = 0;
  virtual const Classification& GetClassification() = 0;
};

/// Gives features their symbols by attribute values; see `Classification`. Also answers `IThemeItemRange`.
struct IGisClassTheme : Interface<"73BCACCE-7472-4696-89BA-7C4899F9F69A"_guid, ITheme> {
  virtual void AddField(const ThemeField& field) = 0;
  virtual const std::vector<ThemeField>& GetFields() = 0;
  /// Adds a value or range to a field. False when there is no such field.
  virtual bool AddItem(std::string_view field_name, std::string_view value) = 0;
  /// The item of other values is not counted: its index is the count.
  virtual int32_t GetItemCount() = 0;
  /// False, with nothing written, for an item that was never set.
  virtual bool GetItemInfo(int32_t index, ThemeItemInfo* info) = 0;
  virtual bool SetItemInfo(int32_t index, const ThemeItemInfo& info) = 0;
};

struct IThemeItemRange : Interface<"41FA534E-6CF4-4F2E-9786-CED661E9191B"_guid> {
  virtual bool SetItemRange(int32_t index, const ThemeItemRange& range) = 0;
};

/// Gives all features the same symbols.
struct ISingleTheme : Interface<"77D2DB93-EF20-48A2-BFEF-032AECFC1F69"_guid, ITheme> {
  virtual FeatureSymbols GetSymbols() = 0;
  virtual void SetSymbols(const FeatureSymbols& symbols) = 0;
};

/// The named themes of a layer, in the order of their adding. Names are matched without regard to case.
struct IGisTheme : Interface<"DFD3EA0B-3FCA-4AAC-9151-0A86D7089A7C"_guid> {
  /// Null when the name is taken.
  virtual Ref<IGisClassTheme> AddClassTheme(std::string_view name) = 0;
  virtual Ref<ISingleTheme> AddSingleTheme(std::string_view name) = 0;
  virtual bool RemoveTheme(std::string_view name) = 0;

  virtual int32_t GetCount() = 0;
  /// Empty for an index outside 0 to count - 1.
  virtual std::string GetName(int32_t index) = 0;
  virtual Ref<ITheme> GetTheme(std::string_view name) = 0;
  /// The theme that draws: the last one that is on, since it would cover the others. Null when none is.
  virtual Ref<ITheme> GetActiveTheme() = 0;

  /// The layer's class, not owned; null when it has none. It is what `DrawClass` draws when given null.
  virtual void SetDataClass(CObjectSpace* cls) = 0;

  /// Pass 1 draws the features. Pass 2 is for themes that draw over all layers, and ours have nothing for it.
  /// `kNothingDrawn` when no theme is on, so that the layer draws its features itself.
  virtual DrawResult DrawClass(CObjectSpace* cls, IDisplay* display, int32_t pass) = 0;
  virtual DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set, IDisplay* display, int32_t pass) = 0;
};

}  // namespace lumbra
