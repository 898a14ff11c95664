#include "suite/widgets/icons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

/// Each icon fills one square of the sheet, which is as large as the sheet itself: they lie on top of each other.
QPixmap Render(QSvgRenderer& sheet, const QString& id, int size) {
  const double scale = size / sheet.viewBoxF().width();
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  sheet.render(&painter, id, QTransform::fromScale(scale, scale).mapRect(sheet.boundsOnElement(id)));
  return pixmap;
}

}  // namespace

QIcon IconNamed(std::string_view name) {
  static QSvgRenderer sheet(QStringLiteral(":/lumbra/icons.svg"));
  const QString id = ToQt(name.substr(0, name.rfind('.')));

  QIcon icon;
  if (!sheet.elementExists(id)) return icon;
  for (const int size : {16, 20, 32, 40}) icon.addPixmap(Render(sheet, id, size));
  return icon;
}

void UsePaleSelection(QWidget& view) {
  QPalette colors = view.palette();
  QColor selection = colors.color(QPalette::Highlight);
  selection.setAlpha(60);
  colors.setColor(QPalette::Highlight, selection);
  colors.setColor(QPalette::HighlightedText, colors.color(QPalette::Text));
  view.setPalette(colors);
}

}  // namespace lumbra
