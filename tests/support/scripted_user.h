#pragma once

#include <deque>
#include <vector>

#include "platform/os/messages.h"

namespace lumbra {

/// While it lives, it reads every message box and answers boxes, file and text questions from its lists, else OK and
/// cancel.
class ScriptedUser {
 public:
  std::deque<Answer> answers;
  std::deque<std::optional<std::filesystem::path>> files;
  std::deque<size_t> options;
  std::deque<std::optional<std::string>> texts;
  std::vector<std::string> messages;
  /// What each text question said.
  std::vector<std::string> prompts;

 private:
  template <class T>
  static T Next(std::deque<T>& script, T otherwise) {
    if (script.empty()) return otherwise;
    T next = script.front();
    script.pop_front();
    return next;
  }

  decltype(_uiMessageBox)::Replacement box_ = _uiMessageBox.Replace([this](const Message& message) {
    messages.push_back(message.text);
    return Next(answers, Answer::kOk);
  });
  decltype(_uiOptionDialog)::Replacement option_ = _uiOptionDialog.Replace([this](const OptionQuestion& question) {
    messages.push_back(question.text);
    return Next(options, size_t{0});
  });
  decltype(AskForText)::Replacement text_ = AskForText.Replace([this](const TextQuestion& question) {
    prompts.push_back(question.prompt);
    return Next(texts, {});
  });
  decltype(AskForFile)::Replacement file_ = AskForFile.Replace([this](const FileQuestion&) { return Next(files, {}); });
};

}  // namespace lumbra
