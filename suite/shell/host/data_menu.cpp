#include "suite/shell/host/data_menu.h"

#include <fmt/format.h>

#include <QMenuBar>

#include "platform/geodb/error.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/older_data.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {

void AddDataMenu(MainWindow& window) {
  QMenu& menu = *window.menuBar()->addMenu(QObject::tr("数据"));
  menu.addAction(QObject::tr("从工程库打开..."), &window, [&window] { window.RunCommand("OpenProjectPool"); });
  menu.addAction(QObject::tr("追加旧格式数据..."), &window, [&window] {
    CQelProject* const project = CLGetGlobalQelData();
    if (!CXIsOpened(project)) return;
    const std::optional<std::filesystem::path> file =
        AskForFile({FileQuestion::Purpose::kOpen, "追加旧格式数据", "所有文件(*)", ProjectFolder()});
    if (!file) return;
    std::string why;
    const std::optional<AnalyzeKind> kind = AnalyzeKindOf(*file, &why);
    if (!kind) {
      _uiMsgWarning(
          fmt::format("无法读取旧格式数据: {}\n它不是点、线、区文件, 地图工程或类备份。作为数据文件读取时: {}",
                      file->string(), why));
      return;
    }
    const std::string group = window.ItemArgumentFor(CommandLibrary::Argument::kItemsGroup).substr(1);
    if (AppendAnalyzedFile(project, group, *file, *kind) == 0) {
      _uiMsgWarning(fmt::format("无法读取旧格式数据: {}\n{}", file->string(), LastGeodbError().reason));
      return;
    }
    window.map_view().Invalidate();
  });
}

}  // namespace lumbra
