#include "platform/os/messages.h"

#include <fmt/core.h>

#include <cstdlib>

namespace lumbra {
namespace {

Answer PrintAndDecline(const Message& message) {
  fmt::print(stderr, "{}\n", message.text);
  if (message.buttons == Buttons::kOk) return Answer::kOk;
  return message.buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

}  // namespace

Handler<Answer(const Message&)> _uiMessageBox(PrintAndDecline);
Handler<Answer(const Message&)> MessageBox([](const Message& message) { return _uiMessageBox(message); });
Handler<std::optional<std::filesystem::path>(const FileQuestion&)> AskForFile;
Handler<std::vector<std::filesystem::path>(const FileQuestion&)> AskForFiles;
Handler<std::optional<std::string>(const TextQuestion&)> AskForText;
Handler<size_t(const OptionQuestion&)> _uiOptionDialog;
Handler<void(const std::filesystem::path&)> RevealFile;
Handler<void(bool)> ShowWaitCursor;

Handler<void(std::string_view)> DebugOutput([](std::string_view line) {
  if (std::getenv("LUMBRA_DEBUG")) fmt::print(stderr, "{}\n", line);
});

void _uiMsgInfo(std::string_view text) { _uiMessageBox({std::string(text), MessageKind::kInformation}); }
void _uiMsgWarning(std::string_view text) { _uiMessageBox({std::string(text), MessageKind::kWarning}); }
void _uiMsgError(std::string_view text) { _uiMessageBox({std::string(text), MessageKind::kError}); }

bool AskYesNo(std::string_view question, std::string_view caption) {
  return _uiMessageBox({std::string(question), MessageKind::kQuestion, Buttons::kYesNo, std::string(caption)}) ==
         Answer::kYes;
}

}  // namespace lumbra
