#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "platform/os/site.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/layer_numbers.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {

inline const QColor kBlock(0, 255, 0);
inline const QColor kHighlight(0, 200, 255);
inline constexpr D_DOT kInBlock{30, 30};

/// A desktop whose project shows the blocks and then the pipes of the sample database.
class JourneyTest : public testing::Test {
 protected:
  JourneyTest() {
    desktop_->Command("AppendItem", "", data_.Url(data_.blocks) + ";" + data_.Url(data_.pipes));
    CLGoToRect({0, 0, 100, 100});
  }

  void Restart() {
    user_.reset();
    desktop_.emplace();
    user_.emplace();
  }

  void TypeName(const QString& name) {
    auto* const editor = desktop_->tree().findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    Desktop::Settle();
  }

  void DropUrls(const std::string& urls, std::string_view name, int place) {
    QMimeData data;
    data.setText(ToQt(urls));
    desktop_->Drop(data, name, place);
  }

  SampleDatabase data_;
  std::optional<Desktop> desktop_{std::in_place};
  std::optional<ScriptedUser> user_{std::in_place};
  std::string file_ = ProjectFolder() / "water.qelproj";
};

/// The layer numbers that a layer lists, as "number" or "number-" for one switched off.
inline std::string NumbersOf(IMapLayer& layer) {
  std::string listed;
  for (const LayerNumber& number : LayerNumbers(layer).List())
    listed += fmt::format("{}{} ", number.number, number.on ? "" : "-");
  return listed;
}

}  // namespace lumbra
