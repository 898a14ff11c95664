/*
 * Drives the real main window with synthetic Qt events and reads the outcome from the tree, the
 * layers and grabbed pixels. Actions on the tree turn a layer name into a path, the path into an
 * item and the item into a row to click or drop on. Actions on the map turn a map point into a
 * view pixel through the display's transformation. Queued work is settled after an action, so that
 * a test sees its effects on return.
 */
#include "tests/support/desktop.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QTest>

#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

/// fontconfig keeps its pointers as offsets, so the fonts that Qt holds for the life of the process look lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }

namespace lumbra {
namespace {

std::string OutlineOf(const QTreeWidgetItem& parent) {
  std::vector<std::string> entries;
  for (int row = 0; row < parent.childCount(); ++row) {
    const QTreeWidgetItem& item = *parent.child(row);
    // Brackets follow only an item that has children, so a leaf shows as its bare name.
    entries.push_back(FromQt(item.text(0)) + (item.childCount() > 0 ? " (" + OutlineOf(item) + ")" : ""));
  }
  return Join(entries, ", ");
}

}  // namespace

void TypeOver(QWidget& box, std::string_view text) {
  box.setFocus();
  // Ctrl+A selects the old text, so the first key typed replaces it. An empty `text` types nothing
  // and leaves the old text in place.
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, ToQt(text));
}

void EnsureApplication() {
  // QApplication holds on to the count and the argument array, so they are static to outlive this
  // call.
  static int count = 1;
  static char name[] = "test";
  static char* arguments[] = {name, nullptr};
  if (!QCoreApplication::instance()) MakeChild<QApplication>(count, arguments);  // It lasts as long as the process.
}

Desktop::Desktop() {
  // Qt needs the application object before the first widget is made.
  EnsureApplication();
  window_ = std::make_unique<MainWindow>("PluginDravel", "PluginDravel.PlugDravel");
  window_->Start();
  Settle();
}

void Desktop::Settle() {
  // Handling one event can queue others, hence several rounds; a chain that needs more than three
  // is not waited for.
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  // Outside a running event loop, processEvents leaves objects given to deleteLater waiting, so
  // their deletion is forced here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Desktop::Command(std::string_view function, std::string_view argument, std::string_view sender) {
  window_->Send(
      {std::string(sender), "dcip://PluginDravel.PlugDravel/" + std::string(function), std::string(argument)});
  Settle();
}

std::string Desktop::PathOf(std::string_view name) {
  for (int index = 0; index < CXGetItemCount(CLGetGlobalQelData()); ++index) {
    const std::string path = CXGetItemDcPath(CLGetGlobalQelData(), index);
    // Items for which CXGetLayer fails are passed over, and the lowest index wins among layers of
    // the same name.
    if (Ref<IMapLayer> layer; CXGetLayer(CLGetGlobalQelData(), path, &layer) && LayerNameOf(*layer) == name)
      return path;
  }
  return "";
}

Ref<IMapLayer> Desktop::Layer(std::string_view name) {
  Ref<IMapLayer> layer;
  CXGetLayer(CLGetGlobalQelData(), PathOf(name), &layer);
  return layer;
}

std::string Desktop::Outline() {
  const QTreeWidgetItem* const root = tree().ItemAt(kProjectRootPath);
  return root ? OutlineOf(*root) : "(no project)";
}

void Desktop::Click(std::string_view name, Qt::KeyboardModifiers modifiers) {
  const QRect row = tree().visualItemRect(tree().ItemAt(name.empty() ? std::string(kProjectRootPath) : PathOf(name)));
  // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
  // the tree.
  QTest::mouseClick(tree().viewport(), Qt::LeftButton, modifiers, row.center());
  Settle();
}

void Desktop::ClickState(std::string_view name) {
  const QRect row = tree().visualItemRect(tree().ItemAt(PathOf(name)));
  const int column_left = tree().header()->sectionViewportPosition(1);
  // Aims 8 pixels inside the left edge of column 1, at the row's middle: a column that starts at
  // 200 is clicked at 208.
  QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, {column_left + 8, row.center().y()});
  Settle();
}

bool Desktop::ChooseFromMenuBar(std::string_view label) {
  const QList<QAction*> actions = window_->menuBar()->findChildren<QAction*>();
  // The label must equal the action's whole text, including any & for a mnemonic. The first match
  // decides: if it is disabled, a later enabled one is not tried.
  const auto chosen = std::ranges::find(actions, ToQt(label), &QAction::text);
  const bool possible = chosen != actions.end() && (*chosen)->isEnabled();
  if (possible) (*chosen)->trigger();
  Settle();
  return possible;
}

void Desktop::ClickMap(D_DOT point, Qt::KeyboardModifiers modifiers) {
  // Pending work may still change the zoom or the layout, so it is finished before the point is
  // converted.
  Settle();
  const D_DOT pixel = view().Display()->GetTransformation()->LpToWp(point);
  QTest::mouseClick(&view(), Qt::LeftButton, modifiers, QPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  Settle();
}

bool Desktop::Choose(std::string_view label) {
  QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
  QCoreApplication::sendEvent(&tree(), &request);
  // The popup is looked up once sendEvent returns, so the tree has to open its menu without
  // blocking.
  auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;

  const QList<QAction*> actions = menu->findChildren<QAction*>();
  const auto chosen = std::ranges::find(actions, ToQt(label), &QAction::text);
  const bool possible = chosen != actions.end() && (*chosen)->isEnabled();
  if (possible) (*chosen)->trigger();
  // Closes the menu even if nothing was chosen, since an open popup would catch the input of later
  // steps.
  menu->close();
  Settle();
  return possible;
}

void Desktop::Drop(const QMimeData& data, std::string_view name, int place) {
  const QRect row = tree().visualItemRect(tree().ItemAt(PathOf(name)));
  // In a row 20 high the offset is 20 / 2 - 2 = 8, so the point lies 8 above the centre, on it or
  // 8 below, still inside the row.
  const QPoint point = row.center() + QPoint(0, place * (row.height() / 2 - 2));
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
  QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(tree().viewport(), &enter);
  QCoreApplication::sendEvent(tree().viewport(), &drop);
  Settle();
}

QColor Desktop::ColorAt(D_DOT point) {
  Settle();
  const D_DOT pixel = view().Display()->GetTransformation()->LpToWp(point);
  // View coordinates match the picture's pixels at a device pixel ratio of 1.
  return view().grab().toImage().pixelColor(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

int Desktop::CountIn(const D_RECT& area, QColor colour) {
  Settle();
  const QImage picture = view().grab().toImage();
  const auto transformation = view().Display()->GetTransformation();
  // Map y grows upwards and window y downwards, so (xmin, ymax) is the top left corner.
  const D_DOT from = transformation->LpToWp({area.xmin, area.ymax});
  const D_DOT to = transformation->LpToWp({area.xmax, area.ymin});
  int count = 0;
  for (int y = static_cast<int>(from.y); y < to.y; ++y) {
    // The start is cut to a whole pixel and the end is exclusive: from 10.6 to 12.5 visits 10, 11
    // and 12.
    for (int x = static_cast<int>(from.x); x < to.x; ++x) count += picture.pixelColor(x, y) == colour;
  }
  return count;
}

}  // namespace lumbra
