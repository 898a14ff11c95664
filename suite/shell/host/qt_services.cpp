#include "suite/shell/host/qt_services.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

Answer ShowMessage(const Message& message) {
  using Box = QMessageBox;
  constexpr Box::Icon kIcons[] = {Box::NoIcon, Box::Information, Box::Warning, Box::Critical, Box::Question};
  constexpr Box::StandardButtons kButtons[] = {Box::Ok, Box::Ok | Box::Cancel, Box::Yes | Box::No,
                                               Box::Yes | Box::No | Box::Cancel};

  Box box(kIcons[static_cast<int>(message.kind)], message.caption.empty() ? "Lumbra" : ToQt(message.caption),
          ToQt(message.text), kButtons[static_cast<int>(message.buttons)], DialogParent());
  box.setTextFormat(Qt::PlainText);
  switch (RunDialog(box)) {
    case Box::Ok:
      return Answer::kOk;
    case Box::Yes:
      return Answer::kYes;
    case Box::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

size_t ChooseOption(const OptionQuestion& question) {
  QDialog dialog(DialogParent());
  dialog.setWindowTitle(ToQt(question.caption));
  auto* const layout = MakeChild<QVBoxLayout>(&dialog);
  auto* const text = MakeChild<QLabel>(ToQt(question.text));
  text->setTextFormat(Qt::PlainText);
  layout->addWidget(text);

  for (int number = 1; const std::string& option : question.options) {
    const QString lines = ToQt(option);
    auto* const button = MakeChild<QCommandLinkButton>(lines.section('\n', 0, 0), lines.section('\n', 1));
    QObject::connect(button, &QPushButton::clicked, [&dialog, chosen = number++] { dialog.done(chosen); });
    layout->addWidget(button);
  }

  // The first option may destroy something, so a stray Enter must not choose it.
  QDialogButtonBox* const cancel = MakeDialogButtons(dialog, QDialogButtonBox::Cancel);
  layout->addWidget(cancel);
  cancel->button(QDialogButtonBox::Cancel)->setFocus();
  return RunDialog(dialog);
}

/// Where a file dialog starts: at the suggestion, else in the site, where an installation keeps its files.
QString StartOf(const FileQuestion& question) {
  return ToQt((question.suggestion.empty() ? SiteFolder() : question.suggestion).string());
}

std::optional<std::filesystem::path> ChooseFile(const FileQuestion& question) {
  QFileDialog dialog(DialogParent(), ToQt(question.title), StartOf(question), ToQt(question.filter));
  if (question.purpose == FileQuestion::Purpose::kSave) {
    // The extension must be there before the dialog asks about overwriting.
    const auto follow_filter = [&](const QString& filter) {
      if (!question.add_extension) return;
      dialog.setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, follow_filter);
    follow_filter(dialog.selectedNameFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  } else {
    dialog.setFileMode(question.purpose == FileQuestion::Purpose::kFolder ? QFileDialog::Directory
                                                                          : QFileDialog::ExistingFile);
  }

  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return FromQt(dialog.selectedFiles().front());
}

std::vector<std::filesystem::path> ChooseFiles(const FileQuestion& question) {
  QFileDialog dialog(DialogParent(), ToQt(question.title), StartOf(question), ToQt(question.filter));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (RunDialog(dialog) != QDialog::Accepted) return {};

  std::vector<std::filesystem::path> files;
  for (const QString& file : dialog.selectedFiles()) files.emplace_back(FromQt(file));
  return files;
}

std::optional<std::string> TypeText(const TextQuestion& question) {
  bool accepted = false;
  const QString text = QInputDialog::getText(DialogParent(), ToQt(question.caption), ToQt(question.prompt),
                                             QLineEdit::Normal, ToQt(question.suggestion), &accepted)
                           .trimmed();
  return accepted && !text.isEmpty() ? std::optional(FromQt(text)) : std::nullopt;
}

void OpenFolderOf(const std::filesystem::path& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt((IsFolder(path) ? path : path.parent_path()).string())));
}

LoginAnswer AskForLogin(std::string_view server, Credential* login) {
  QDialog dialog(DialogParent());
  dialog.setWindowTitle(QObject::tr("登录数据源 %1").arg(ToQt(server)));
  QFormLayout form(&dialog);
  QLineEdit user;
  QLineEdit password;
  password.setEchoMode(QLineEdit::Password);
  form.addRow(QObject::tr("用户名"), &user);
  form.addRow(QObject::tr("密码"), &password);
  form.addRow(MakeDialogButtons(dialog));

  if (RunDialog(dialog) != QDialog::Accepted) return LoginAnswer::kGiveUp;
  *login = {FromQt(user.text()), FromQt(password.text())};
  return LoginAnswer::kFound;
}

void SetWaiting(bool waiting) {
  waiting ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
}

}  // namespace

QtServices::QtServices()
    : message_box_(_uiMessageBox, ShowMessage),
      option_question_(_uiOptionDialog, ChooseOption),
      file_question_(AskForFile, ChooseFile),
      files_question_(AskForFiles, ChooseFiles),
      text_question_(AskForText, TypeText),
      file_revealer_(RevealFile, OpenFolderOf),
      login_question_(login_prompt, AskForLogin),
      wait_cursor_(ShowWaitCursor, SetWaiting),
      timer_start_(OnTimerStarted, [this] { next_timer_.start(0); }) {
  next_timer_.setSingleShot(true);
  next_timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&next_timer_, &QTimer::timeout, [this] { RunTimers(); });
}

void QtServices::RunTimers() {
  if (const auto wait = RunDueTimers()) next_timer_.start(*wait);
}

}  // namespace lumbra
