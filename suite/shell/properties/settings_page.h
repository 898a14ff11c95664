#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/object/object.h"
#include "platform/os/messages.h"
#include "suite/widgets/property_page.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

/// A property page over a copy of some of an object's settings. `Settings` knows no windows, and has
///
///     using Subject = ...;                  // The interface of the objects.
///     static bool IsFor(Subject&);
///     explicit Settings(Subject&);
///     std::string WriteTo(Subject&);        // Why not, with nothing written; else empty.
///     bool Unchanged() const;               // Optional: the user left the copy as it was read.
///
/// `Fill` lays out editors that write to the copy.
template <class Settings, const std::string_view& Title, void (*Fill)(QVBoxLayout&, Settings&)>
class SettingsPage final : public Object<SettingsPage<Settings, Title, Fill>, IRLIPropertyPage> {
 public:
  HRESULT SetObject(IUnknown* object) override {
    subject_ = lumbra::As<typename Settings::Subject>(object);
    if (subject_ && !Settings::IsFor(*subject_)) subject_ = nullptr;
    return OkOrFalse(static_cast<bool>(subject_));
  }

  HRESULT get_Title(std::string* title) override { return Give(title, Title); }

  HRESULT CreatePage(QWidget* parent, QWidget** page) override {
    window_ = MakeChild<QWidget>(parent);
    MakeChild<QVBoxLayout>(window_)->setContentsMargins({});
    return Give(page, window_);
  }

  HRESULT Refresh() override {
    if (!window_ || !subject_) return S_FALSE;

    const std::unique_ptr<QWidget> earlier(std::exchange(content_, MakeChild<QWidget>(window_)));
    auto* const layout = MakeChild<QVBoxLayout>(content_);
    layout->setContentsMargins({});
    Fill(*layout, settings_.emplace(*subject_));
    layout->addStretch();
    window_->layout()->addWidget(content_);
    return S_OK;
  }

  /// S_FALSE for settings that know that the user left them as they were.
  HRESULT Apply() override {
    if (!settings_) return S_FALSE;

    const bool unchanged = [this] {
      if constexpr (requires { settings_->Unchanged(); }) return settings_->Unchanged();
      return false;
    }();
    const std::string objection = settings_->WriteTo(*subject_);
    if (!objection.empty()) _uiMsgWarning(objection);
    if (!objection.empty()) return E_INVALIDARG;
    return unchanged ? S_FALSE : S_OK;
  }

 private:
  Ref<typename Settings::Subject> subject_;
  std::optional<Settings> settings_;
  QWidget* window_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace lumbra
