#pragma once

namespace lumbra {

class CommandRouter;
struct EventStruct;

/// Shows the menu file that a request for `kContextMenuTarget` names, and returns at once. The file is read anew each
/// time. False when it holds no menu.
bool PopUpContextMenu(CommandRouter& router, const EventStruct& request);

}  // namespace lumbra
