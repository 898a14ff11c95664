#pragma once

#include <string_view>

namespace lumbra {

class CommandLibrary;
class CommandRouter;
class MainWindow;

/// Gives the window its menus and its tool bar: the library's commands and the desktop's own for the view.
void BuildMenusAndToolBar(MainWindow& window, const CommandLibrary& library, const CommandRouter& router);

/// Whether a command of the library is about the items selected in the tree.
bool IsItemCommand(const CommandLibrary& library, std::string_view function);

}  // namespace lumbra
