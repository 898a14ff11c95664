#pragma once

#include <string>
#include <vector>

#include "platform/display/themes/themes.h"
#include "platform/object/object.h"
#include "platform/storage/persist.h"

namespace lumbra {

/// The class behind `CLSID_GisThemes`.
class ThemeCollection final : public Object<ThemeCollection, IGisTheme, IPersistStream> {
 public:
  Ref<IGisClassTheme> AddClassTheme(std::string_view name) override;
  Ref<ISingleTheme> AddSingleTheme(std::string_view name) override;
  bool RemoveTheme(std::string_view name) override;
  int32_t GetCount() override { return static_cast<int32_t>(themes_.size()); }
  std::string GetName(int32_t index) override;
  Ref<ITheme> GetTheme(std::string_view name) override;
  Ref<ITheme> GetActiveTheme() override;
  void SetDataClass(CObjectSpace* cls) override { class_ = cls; }
  DrawResult DrawClass(CObjectSpace* cls, IDisplay* display, int32_t pass) override;
  DrawResult DrawSet(CObjectSpace* cls, CObjectSet* set, IDisplay* display, int32_t pass) override;

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, CLSID_GisThemes); }
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

 private:
  struct NamedTheme {
    std::string name;
    Ref<ITheme> theme;
  };
  struct StoredTheme;

  template <class Theme>
  Ref<Theme> Add(std::string_view name);
  std::vector<StoredTheme> StoredForm() const;
  std::string StoredBytes() const;

  std::vector<NamedTheme> themes_;
  CObjectSpace* class_ = nullptr;
  /// Themes are changed behind the collection's back, so it knows that it is dirty by comparing.
  std::string clean_bytes_ = StoredBytes();
};

}  // namespace lumbra
