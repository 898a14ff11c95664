#pragma once

#include <gmock/gmock.h>

#include <QDialog>
#include <QTimer>

#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {

/// Has `work` use the next modal dialog, which is cancelled if it is still open afterwards.
inline void InNextDialog(std::function<void(QDialog&)> work) {
  QTimer::singleShot(0, [work] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    work(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

/// A desktop whose project shows the blocks and the pipes of the sample database.
class DialogTest : public testing::Test {
 protected:
  DialogTest() { desktop_.Command("AppendItem", "", data_.Url(data_.blocks) + ";" + data_.Url(data_.pipes)); }

  void Command(std::string_view function, std::string_view item) {
    desktop_.Command(function, "@" + desktop_.PathOf(item));
  }

  std::string PipeValue(ObjectId id, std::string_view field) {
    CRecord record;
    data_.pipes.att_Get(id, &record);
    return TextOf(record.Get(field));
  }

  SampleDatabase data_;
  Desktop desktop_;
  ScriptedUser user_;
};

}  // namespace lumbra
