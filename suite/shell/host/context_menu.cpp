#include "suite/shell/host/context_menu.h"

#include <QMenu>
#include <QTimer>

#include "platform/framework/data_center.h"
#include "platform/os/xml.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

std::string MenuReferenceOf(const std::string& argument) {
  const size_t at = argument.find('@');
  if (CDcNode node; at == 0 && node.Open(CXGetDataCenter(CLGetGlobalQelData()), argument.substr(1))) {
    return node.GetValue(kMenuKey);
  }
  return argument.substr(0, at);
}

void AddEntries(QMenu& menu, CXMLNode parent, CommandRouter& router, EventStruct command) {
  for (const CXMLNode entry : parent.Children("subnode")) {
    const QString label = ToQt(entry.Attribute("name").value_or(""));
    if (entry.Child("MENUTYPE").Text() == "SEPARATOR") {
      menu.addSeparator();
    } else if (entry.Child("subnode")) {
      AddEntries(*menu.addMenu(label), entry, router, command);
    } else {
      command.Target = entry.Child("COM").Text();
      QAction* const action = menu.addAction(IconNamed(entry.Child("ICON").Text()), label);
      action->setEnabled(router.CanReach(command.Target));

      // Queued, so that the menu has given the focus back before a command opens a dialog or an editor.
      QObject::connect(action, &QAction::triggered, [router = Ref(&router), command] {
        QTimer::singleShot(0, CLGetMainWindow(), [=] { router->Send(command); });
      });
    }
  }
}

}  // namespace

bool PopUpContextMenu(CommandRouter& router, const EventStruct& request) {
  CXMLDocment file;
  if (!file.Open(MenuFilePath(MenuReferenceOf(request.Argument)))) return false;

  auto menu = std::make_unique<QMenu>(request.Async ? request.Async : CLGetMainWindow());
  AddEntries(*menu, file.Root().Child("root"), router, request);
  if (menu->isEmpty()) return false;

  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu.release()->popup(QCursor::pos());
  return true;
}

}  // namespace lumbra
