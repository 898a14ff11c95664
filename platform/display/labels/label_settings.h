/*
 * Holds one layer's label settings and notes when they change. The setters of stored values go
 * through `Change`, which assigns the value, raises the dirty flag and writes the attached node.
 * The theme collection is only referred to: setting it neither marks a change nor reaches the
 * stream or the node.
 */
#pragma once

#include <array>

#include "platform/display/labels/label_info.h"
#include "platform/object/object.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// The class behind `CLSID_LabelDispInfo`.
class LabelSettings final : public Object<LabelSettings, ILabelInfo, IPersistStream> {
 public:
  bool IsEnabled() override { return values_.enabled; }
  void SetEnabled(bool enabled) override { Change(values_.enabled, enabled); }
  int16_t GetLevel() override { return values_.level; }
  void SetLevel(int16_t level) override { Change(values_.level, level); }
  LabelKind GetKind() override { return values_.kind; }
  // Points into the settings themselves, so a later `SetRecord`, `Attach` or `Load` can change
  // what the caller sees.
  const LabelRecord* GetRecord(LabelKind kind) override { return FindRecord(kind); }
  void SetRecord(LabelKind kind, const LabelRecord& record) override;
  bool NeedsPointRects() override { return values_.needs_point_rects; }
  void SetNeedsPointRects(bool needed) override { Change(values_.needs_point_rects, needed); }
  Ref<IUnknown> GetThemes() override { return themes_; }
  void SetThemes(IUnknown* themes) override { themes_ = themes; }
  void Attach(SettingsNode node) override;

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_LabelDispInfo); }
  HRESULT IsDirty() override { return OkOrFalse(dirty_); }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

  struct Values {
    bool enabled = false;
    int16_t level = 1;
    LabelKind kind = LabelKind::kNone;
    bool needs_point_rects = true;
    // Indexed by the kind less one: point, line, region.
    std::array<LabelRecord, 3> records;
  };

 private:
  template <class T>
  void Change(T& setting, const T& value) {
    setting = value;
    dirty_ = true;
    WriteNode();
  }
  LabelRecord* FindRecord(LabelKind kind);
  void WriteNode();

  Values values_;
  bool dirty_ = false;
  Ref<IUnknown> themes_;
  // Its functions are empty before `Attach` and after `Attach({})`, so each is tested before use.
  SettingsNode node_;
};

}  // namespace lumbra
