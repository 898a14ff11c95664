#include "platform/display/themes/theme_collection.h"

#include <algorithm>

#include "platform/display/stored_block.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kSignature = "THM1";
constexpr int32_t kFeaturePass = 1;

class ThemeBase : public Implements<ITheme> {
 public:
  bool IsOn() override { return on_; }
  void SetOn(bool on) override { on_ = on; }
  bool NeedsAttributes() override { return !classification_.fields().empty(); }
  const Classification& GetClassification() override { return classification_; }

  void Restore(bool on, Classification classification) {
    on_ = on;
    classification_ = std::move(classification);
  }

 protected:
  bool on_ = false;
  Classification classification_;
};

class ClassTheme final : public Object<ClassTheme, ThemeBase, IGisClassTheme, IThemeItemRange> {
 public:
  bool NeedsAttributes() override { return true; }

  void AddField(const ThemeField& field) override { classification_.AddField(field); }
  const std::vector<ThemeField>& GetFields() override { return classification_.fields(); }
  bool AddItem(std::string_view field_name, std::string_view value) override {
    return classification_.AddValue(field_name, value);
  }
  int32_t GetItemCount() override { return static_cast<int32_t>(classification_.item_count()); }

  bool GetItemInfo(int32_t index, ThemeItemInfo* info) override { return Get(index, &ThemeItem::info, info); }
  bool SetItemInfo(int32_t index, const ThemeItemInfo& info) override { return Set(index, &ThemeItem::info, info); }
  bool SetItemRange(int32_t index, const ThemeItemRange& range) override {
    return Set(index, &ThemeItem::range, range);
  }

 private:
  template <class T>
  bool Get(int32_t index, T ThemeItem::*member, T* out) const {
    const ThemeItem* item = classification_.item(index);
    return item && Give(out, item->*member) == S_OK;
  }

  template <class T>
  bool Set(int32_t index, T ThemeItem::*member, const T& value) {
    ThemeItem* item = classification_.EditItem(index);
    if (!item) return false;

    item->*member = value;
    if (item->info.value.empty()) item->info.value = classification_.ValueText(index);
    return true;
  }
};

/// A classification without fields, in which every feature is of the other values.
class SingleTheme final : public Object<SingleTheme, ThemeBase, ISingleTheme> {
 public:
  FeatureSymbols GetSymbols() override {
    const ThemeItem* item = classification_.item(0);
    return item ? item->info.symbols : FeatureSymbols{};
  }
  void SetSymbols(const FeatureSymbols& symbols) override { classification_.EditItem(0)->info.symbols = symbols; }
};

}  // namespace

struct ThemeCollection::StoredTheme {
  std::string name;
  bool single = false;
  bool on = false;
  Classification classification;

  template <class Archive>
  friend void Transfer(Archive& ar, StoredTheme& theme) {
    ar(CountedText(theme.name), StoredAs<uint8_t>(theme.single), StoredAs<uint8_t>(theme.on), theme.classification);
  }
};

template <class Theme>
Ref<Theme> ThemeCollection::Add(std::string_view name) {
  if (GetTheme(name)) return nullptr;

  const Ref<Theme> theme = Theme::Create();
  themes_.push_back({std::string(name), theme});
  return theme;
}

Ref<IGisClassTheme> ThemeCollection::AddClassTheme(std::string_view name) { return Add<ClassTheme>(name); }

Ref<ISingleTheme> ThemeCollection::AddSingleTheme(std::string_view name) { return Add<SingleTheme>(name); }

bool ThemeCollection::RemoveTheme(std::string_view name) {
  return std::erase_if(themes_, [&](const NamedTheme& entry) { return EqualsNoCase(entry.name, name); }) > 0;
}

std::string ThemeCollection::GetName(int32_t index) {
  return index >= 0 && index < GetCount() ? themes_[index].name : std::string();
}

Ref<ITheme> ThemeCollection::GetTheme(std::string_view name) {
  for (const NamedTheme& entry : themes_) {
    if (EqualsNoCase(entry.name, name)) return entry.theme;
  }
  return nullptr;
}

Ref<ITheme> ThemeCollection::GetActiveTheme() {
  const auto active =
      std::find_if(themes_.rbegin(), themes_.rend(), [](const NamedTheme& entry) { return entry.theme->IsOn(); });
  return active != themes_.rend() ? active->theme : nullptr;
}

DrawResult ThemeCollection::DrawClass(CObjectSpace* cls, IDisplay* display, int32_t pass) {
  return DrawSet(cls, nullptr, display, pass);
}

DrawResult ThemeCollection::DrawSet(CObjectSpace* cls, CObjectSet* set, IDisplay* display, int32_t pass) {
  const Ref<ITheme> theme = GetActiveTheme();
  if (!theme || !display) return kNothingDrawn;
  if (pass != kFeaturePass) return kDrawDone;
  return display->DrawClassified(cls ? cls : class_, set, theme->GetClassification());
}

std::vector<ThemeCollection::StoredTheme> ThemeCollection::StoredForm() const {
  std::vector<StoredTheme> stored;
  for (const auto& [name, theme] : themes_) {
    stored.push_back({name, theme.As<ISingleTheme>() != nullptr, theme->IsOn(), theme->GetClassification()});
  }
  return stored;
}

std::string ThemeCollection::StoredBytes() const { return ToBytes(CountedList(StoredForm())); }

HRESULT ThemeCollection::IsDirty() { return OkOrFalse(StoredBytes() != clean_bytes_); }

HRESULT ThemeCollection::Load(IStream* stream) {
  std::vector<StoredTheme> stored;
  if (const HRESULT result = LoadBlock(stream, kSignature, CountedList(stored)); result != S_OK) return result;

  themes_.clear();
  for (auto& [name, single, on, classification] : stored) {
    const Ref<ThemeBase> theme = single ? Ref<ThemeBase>(Add<SingleTheme>(name)) : Add<ClassTheme>(name);
    if (theme) theme->Restore(on, single && !classification.fields().empty() ? Classification() : classification);
  }
  clean_bytes_ = StoredBytes();
  return S_OK;
}

HRESULT ThemeCollection::Save(IStream* stream, bool clear_dirty) {
  const HRESULT result = SaveBlock(stream, kSignature, CountedList(StoredForm()));
  if (result == S_OK && clear_dirty) clean_bytes_ = StoredBytes();
  return result;
}

}  // namespace lumbra
