#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/driver/color_library.h"
#include "platform/object/unknown.h"

namespace lumbra {

/// The label settings of a layer: `ILabelInfo` and `IPersistStream`.
inline constexpr Guid CLSID_LabelDispInfo = "3F7A9C64-1B28-4D93-8E50-C4A67B2D91E8"_guid;
inline constexpr std::string_view kLabelInfoProgId = "TagKit.LabelDispInfo.1";

enum class LabelKind : int16_t { kNone = 0, kPoint = 1, kLine = 2, kRegion = 3 };

/// How the features of one geometry kind are labelled.
struct LabelRecord {
  /// A field name or a braced list; see "label_spec.h".
  std::string spec;
  /// The display scales at which labels show; the same value twice for all scales.
  double min_scale = 0;
  double max_scale = 0;
  /// In pixels of a screen, at every display scale.
  double height = 12;
  int32_t color = kBlackColorNo;
  /// 0 for no halo.
  int32_t halo_color = kWhiteColorNo;

  friend bool operator==(const LabelRecord&, const LabelRecord&) = default;
};

/// Text values under keys: a layer's configuration node, as its label settings see it.
struct SettingsNode {
  std::function<std::optional<std::string>(std::string_view key)> read;
  std::function<void(std::string_view key, std::string_view value)> write;
};

struct ILabelInfo : Interface<"4E10C44C-F29D-4ACC-89B9-51F2DEA23AC0"_guid> {
  /// Off at first.
  virtual bool IsEnabled() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  /// 1 to 8, at first 1. Layers of a lower level are labelled first, and so win the room.
  virtual int16_t GetLevel() = 0;
  virtual void SetLevel(int16_t level) = 0;

  /// The kind whose record was set last.
  virtual LabelKind GetKind() = 0;
  /// Null for `kNone`.
  virtual const LabelRecord* GetRecord(LabelKind kind) = 0;
  virtual void SetRecord(LabelKind kind, const LabelRecord& record) = 0;

  /// Whether labels keep off the layer's point symbols; at first they do.
  virtual bool NeedsPointRects() = 0;
  virtual void SetNeedsPointRects(bool needed) = 0;

  /// The layer's theme collection. A feature that the active theme hides gets no label.
  virtual Ref<IUnknown> GetThemes() = 0;
  virtual void SetThemes(IUnknown* themes) = 0;

  /// Takes the settings that the node holds and writes every later change to it. Attach `{}` before the node goes.
  virtual void Attach(SettingsNode node) = 0;
};

}  // namespace lumbra
