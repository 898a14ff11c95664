#pragma once

#include <array>
#include <string>

#include "lumbra/feature/shared/connected_layer.h"
#include "platform/display/labels/label_info.h"
#include "platform/display/themes/themes.h"

namespace lumbra {

/// The 40 bytes that end the record of both feature layers. The simple-feature layer keeps them for its host; the
/// feature layer's note settings lie in the same places.
struct NoteSettings {
  static constexpr size_t kTextWidth = 20;

  void Set(std::string_view new_text, int16_t new_mode, int32_t new_font, int16_t new_size, int32_t new_colour);
  /// Fills every out-value that is given; S_FALSE when one is not.
  HRESULT Get(std::string* out_text, int16_t* out_mode, int32_t* out_font, int16_t* out_size,
              int32_t* out_colour) const;

  int32_t flag = 0;
  std::string text;
  int16_t mode = 0;
  int16_t size = 0;
  int32_t font = 0;
  int32_t colour = 0;
  std::array<char, 4> reserved{};
};

template <class Archive>
void Transfer(Archive& ar, NoteSettings& notes) {
  ar(notes.flag, GbkText<NoteSettings::kTextWidth>(notes.text));
  ar(notes.mode, notes.size, notes.font, notes.colour, notes.reserved);
}

/// What the feature and the simple-feature layer draw with: labels, and themes or, in formats before 74, the rules of
/// an aggregated renderer. A layer keeps the format that it was loaded in.
///
/// A final class calls `CreateAppearance`, `ReleaseAppearance`, `QueryRenderer` and `BindThemes` from its own hooks.
class ThemedLayer : public Implements<ConnectedLayer, IThemeRender> {
 public:
  /// The labels keep their settings in the same node.
  HRESULT Attach(CDataCenter* center, std::string_view node_url, int32_t check_url) override;

  HRESULT DrawThemes(IDisplay* display, ICancel*) override { return DrawThemePass(display, 1); }
  HRESULT DrawThemesPass2(IDisplay* display, ICancel*) override { return DrawThemePass(display, 2); }
  HRESULT get_Themes(Ref<IUnknown>* themes) override;
  HRESULT get_AllowMultiActive(int32_t* allowed) override { return Give(allowed, 1, S_OK); }

 protected:
  /// The layer's draw gate.
  virtual bool IsVisibleAtDisplay(IDisplay* display) = 0;

  /// Parts that cannot be created are done without.
  void CreateAppearance();
  void ReleaseAppearance();
  HRESULT QueryRenderer(const Guid& iid, void** out) const;
  void BindThemes(CStoredCls* cls) const;

  // The bodies of `get_LabelInfo` and `get_RuleInfo`.
  HRESULT GiveLabelInfo(Ref<ILabelInfo>* labels) const { return labels_ ? Give(labels, labels_) : S_OK; }
  HRESULT GiveRuleInfo(Ref<IRuleInfo>* rules) const;

  /// The two digits of the record's tag.
  int GetFormatVersion() const;
  bool UsesThemes() const;
  bool FollowsRenamedDatabase() const override { return UsesThemes(); }
  /// Connects and makes the collection when there is none yet. Null in an older format.
  const Ref<IGisTheme>& EnsureThemes();

  /// Whether labels are switched on, and `scale` lies within the range of the record for that kind of feature.
  bool ShowsLabels(LabelKind kind, std::optional<double> scale) const;
  /// Makes the display's next drawing one of labels.
  void PrepareLabels(IDisplay& display) const;

  /// The themes or the renderer, then the labels. False when one of them could not be written.
  bool SaveAppearance(IStream& stream);
  /// Takes what can be read. With themes this opens the class.
  void LoadAppearance(IStream& stream);

  Ref<ILabelInfo> labels_;
  /// Null until it is asked for or loaded.
  Ref<IGisTheme> themes_;
  NoteSettings notes_;

 private:
  HRESULT DrawThemePass(IDisplay* display, int32_t pass);

  Ref<IUnknown> renderer_;
};

}  // namespace lumbra
