/*
 * Keeps a layer's label settings in step with two stores, a configuration node of text values and
 * a binary block in a stream. Both go through `ForEachSetting`, so one list fixes the node's keys
 * and the order of the stream's fields. `Attach` reads the node once, after which each change
 * writes all the keys again.
 */
#include "platform/display/labels/label_settings.h"

#include <fmt/format.h>

#include "platform/display/stored_block.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "LBL1";

/// Calls `visit(key, setting)` for every setting, in stored order.
void ForEachSetting(LabelSettings::Values& values, auto visit) {
  // `Transfer` ignores the keys, so the order and types of these visits are the stream's layout;
  // moving, adding or removing one changes how stored blocks are read.
  visit("LABELON", values.enabled);
  visit("LABELLEVEL", values.level);
  visit("LABELKIND", values.kind);
  visit("LABELPNTRECT", values.needs_point_rects);

  const std::string prefixes[] = {"PNTLABEL", "LINLABEL", "REGLABEL"};
  for (size_t i = 0; i < values.records.size(); ++i) {
    LabelRecord& record = values.records[i];
    visit(prefixes[i] + "SPEC", record.spec);
    visit(prefixes[i] + "MINSCALE", record.min_scale);
    visit(prefixes[i] + "MAXSCALE", record.max_scale);
    visit(prefixes[i] + "HEIGHT", record.height);
    visit(prefixes[i] + "COLOR", record.color);
    visit(prefixes[i] + "HALO", record.halo_color);
  }
}

template <class T>
std::string SettingText(const T& setting) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
    return fmt::to_string(setting);
  } else {
    // A bool becomes 0 or 1 and a kind its number, which `SettingOf` turns back.
    return fmt::to_string(static_cast<int32_t>(setting));
  }
}

template <class T>
T SettingOf(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, double>) {
    return LeadingDouble(text);
  } else {
    return static_cast<T>(LeadingInteger(text));
  }
}

}  // namespace

template <class Archive>
void Transfer(Archive& ar, LabelSettings::Values& values) {
  ForEachSetting(values, [&]<class T>(std::string_view, T& setting) {
    if constexpr (std::is_same_v<T, std::string>) {
      ar(CountedText(setting));
    } else if constexpr (std::is_same_v<T, bool>) {
      ar(StoredAs<uint8_t>(setting));
    } else {
      ar(setting);
    }
  });
}

LabelRecord* LabelSettings::FindRecord(LabelKind kind) {
  if (kind < LabelKind::kPoint || kind > LabelKind::kRegion) return nullptr;
  // Kinds count from 1 and records from 0, so the record for lines, kind 2, is at index 1.
  return &values_.records[static_cast<size_t>(kind) - 1];
}

void LabelSettings::SetRecord(LabelKind kind, const LabelRecord& record) {
  LabelRecord* held = FindRecord(kind);
  if (!held) return;

  // Set before `Change`, which writes the node, so that the new kind goes out together with its
  // record.
  values_.kind = kind;
  Change(*held, record);
}

void LabelSettings::Attach(SettingsNode node) {
  node_ = std::move(node);
  if (!node_.read) return;

  ForEachSetting(values_, [&]<class T>(std::string_view key, T& setting) {
    // A key that the node lacks leaves the present value alone.
    if (const std::optional<std::string> text = node_.read(key)) setting = SettingOf<T>(*text);
  });

  // The nodes of the many layers that were never labelled stay free of these keys.
  if (values_.kind != LabelKind::kNone) WriteNode();
}

void LabelSettings::WriteNode() {
  if (!node_.write) return;
  ForEachSetting(values_, [&](std::string_view key, const auto& setting) { node_.write(key, SettingText(setting)); });
}

HRESULT LabelSettings::Load(IStream* stream) {
  // Read into a fresh set, so that a failed load leaves the present settings and the dirty flag
  // untouched.
  Values values;
  const HRESULT result = LoadBlock(stream, kSignature, values);
  if (result != S_OK) return result;

  values_ = std::move(values);
  dirty_ = false;
  return S_OK;
}

HRESULT LabelSettings::Save(IStream* stream, bool clear_dirty) {
  const HRESULT result = SaveBlock(stream, kSignature, values_);
  // After a failed save, or one that is not to clear the flag, the settings still count as
  // changed.
  if (result == S_OK && clear_dirty) dirty_ = false;
  return result;
}

}  // namespace lumbra
