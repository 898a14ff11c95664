#pragma once

#include <QApplication>
#include <QMenu>
#include <memory>

#include "lumbra/document/interfaces/map_layer.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/tree/dc_tree_ctrl.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {

/// Makes the process's application object, once.
void EnsureApplication();

/// Types over all that the box shows, with the focus in it, as a user would.
void TypeOver(QWidget& box, std::string_view text);

/// The real main window with the real plug-in, started, on the test's site. Declare a `ScriptedUser` after it.
class Desktop {
 public:
  Desktop();

  MainWindow& window() { return *window_; }
  MapView& view() { return window_->map_view(); }
  CQelDcTreeCtrl& tree() { return *window_->tree(); }

  /// Lets queued work, such as drawing, happen.
  static void Settle();

  /// Calls a command of the plug-in with this argument and sender.
  void Command(std::string_view function, std::string_view argument = {}, std::string_view sender = {});

  /// Of the first item of that name; empty or null when there is none.
  std::string PathOf(std::string_view name);
  Ref<IMapLayer> Layer(std::string_view name);
  /// The tree's names, as "a, b (c, d)".
  std::string Outline();

  /// An empty name stands for the project itself.
  void Click(std::string_view name, Qt::KeyboardModifiers modifiers = {});
  /// Clicks the state of a layer's row.
  void ClickState(std::string_view name);
  /// Triggers an entry of the menu bar, at any depth. False when there is none that is enabled.
  bool ChooseFromMenuBar(std::string_view label);
  /// Clicks the map view at a point of the map.
  void ClickMap(D_DOT point, Qt::KeyboardModifiers modifiers = {});
  /// Opens the context menu of the selection, and chooses the entry, at any depth. False when there is none that is
  /// enabled.
  bool Choose(std::string_view label);
  /// Drops on the upper edge, the middle or the lower edge of an item's row, for a `place` of -1, 0 or 1.
  void Drop(const QMimeData& data, std::string_view name, int place);

  /// What the window shows at a point of the map.
  QColor ColorAt(D_DOT point);
  /// How many pixels of that colour the window shows in a rectangle of the map.
  int CountIn(const D_RECT& area, QColor colour);

 private:
  std::unique_ptr<MainWindow> window_;
};

}  // namespace lumbra
