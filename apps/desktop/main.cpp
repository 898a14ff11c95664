#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>
#include <clocale>

#include "platform/os/files.h"
#include "platform/os/site.h"
#include "suite/shell/host/main_window.h"
#include "suite/widgets/qt_types.h"

namespace {

/// The stock icons of dialog buttons match none of ours.
class PlainButtonsStyle final : public QProxyStyle {
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string site = lumbra::DefaultSiteFolder();

  // The plug-in reads -f, and /f, from the process's arguments itself.
  CLI::App arguments("Shows and edits the projects of a site.");
  arguments.add_option("--site", site, "The site folder")->type_name("DIR")->capture_default_str();
  arguments.add_option("-f", "The project to open")->type_name("PROJECT");
  arguments.allow_extras();
  CLI11_PARSE(arguments, argc, argv);

  lumbra::OpenSite(site);
  lumbra::EnsureFolder(site);

  const QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // Qt adopts the user's, in which numbers may be written with commas.
  QApplication::setApplicationName("Lumbra");
  QApplication::setStyle(lumbra::MakeChild<PlainButtonsStyle>());
  QTranslator standard_texts;
  if (standard_texts.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&standard_texts);
  }

  try {
    lumbra::MainWindow window("PluginDravel", "PluginDravel.PlugDravel");
    window.Start();
    return QApplication::exec();
  } catch (const std::exception& failure) {
    fmt::print(stderr, "lumbra-desktop: {}\n", failure.what());
    return 1;
  }
}
