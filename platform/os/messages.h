#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/handler.h"

// Everything that libraries say to the user or ask of them. A program with windows replaces the handlers. Without
// windows, messages go to standard error and every question is declined.

namespace lumbra {

enum class MessageKind { kPlain, kInformation, kWarning, kError, kQuestion };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct Message {
  std::string text;
  MessageKind kind = MessageKind::kPlain;
  Buttons buttons = Buttons::kOk;
  std::string caption;
};

/// The suite's message box.
extern Handler<Answer(const Message&)> _uiMessageBox;

/// The box of the platform and the map library. It leads to `_uiMessageBox`, and a plug-in may filter it on the way.
extern Handler<Answer(const Message&)> MessageBox;

void _uiMsgInfo(std::string_view text);
void _uiMsgWarning(std::string_view text);
void _uiMsgError(std::string_view text);
/// Asks with the buttons Yes and No; true only for Yes.
bool AskYesNo(std::string_view question, std::string_view caption = {});

struct OptionQuestion {
  std::string caption;
  std::string text;
  std::vector<std::string> options;  ///< What follows a line feed explains the option.
};

/// The number of the chosen option, counted from 1; 0 when the user chooses none.
extern Handler<size_t(const OptionQuestion&)> _uiOptionDialog;

struct FileQuestion {
  enum class Purpose { kOpen, kSave, kFolder };

  Purpose purpose = Purpose::kOpen;
  std::string title;
  std::string filter;                ///< As "工程文件 (*.qelproj);;所有文件 (*)".
  std::filesystem::path suggestion;  ///< Where the dialog starts; the site when empty.
  bool add_extension = true;         ///< Whether a name to save under that has none gets the filter's.
};

/// Nothing when the user cancels.
extern Handler<std::optional<std::filesystem::path>(const FileQuestion&)> AskForFile;
/// Several files to open; none when the user cancels.
extern Handler<std::vector<std::filesystem::path>(const FileQuestion&)> AskForFiles;

struct TextQuestion {
  std::string caption;
  std::string prompt;
  std::string suggestion;
};

/// The text typed, without surrounding blanks; nothing when the user cancels or types none.
extern Handler<std::optional<std::string>(const TextQuestion&)> AskForText;

/// Opens a folder, or the one that holds a file, for the user to look at.
extern Handler<void(const std::filesystem::path&)> RevealFile;

/// Called with true when long work begins and with false when it ends. Calls nest.
extern Handler<void(bool waiting)> ShowWaitCursor;

/// A line for developers; it goes to standard error when LUMBRA_DEBUG is set.
extern Handler<void(std::string_view line)> DebugOutput;

}  // namespace lumbra
