#pragma once

#include <string_view>

namespace lumbra {

class CommandLibrary;
class CommandRouter;
class MainWindow;

/// The tool bar: a function of the library or, for the view's own commands, an icon. An empty name is a separator.
inline constexpr std::string_view kToolBarEntries[] = {
    "CreateProject", "OpenProject",     "SaveProject", "", "AppendItem",     "AppendGroup",     "", "zoomin", "zoomout",
    "fullextent",    "SetDisplayRange", "refresh",     "", "BrowseAttTable", "EditItemProperty"};

/// Gives the window its menus and its tool bar: the library's commands and the desktop's own for the view.
void BuildMenusAndToolBar(MainWindow& window, const CommandLibrary& library, const CommandRouter& router);

/// Whether a command of the library is about the items selected in the tree.
bool IsItemCommand(const CommandLibrary& library, std::string_view function);

}  // namespace lumbra
