#include "suite/shell/shell_calls.h"

#include <QApplication>
#include <QDockWidget>

#include "platform/object/class_registry.h"
#include "platform/object/shared_library.h"
#include "platform/os/components.h"
#include "platform/os/messages.h"
#include "suite/shell/host/main_window.h"
#include "suite/shell/properties/meta_page_provider.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {
namespace {

CQelProject* current_project = nullptr;

/// False when there is no desktop.
template <class Action>
bool WithView(Action action) {
  if (MainWindow::Current()) action(MainWindow::Current()->map_view());
  return MainWindow::Current() != nullptr;
}

}  // namespace

void CLSetGlobalQelData(CQelProject* project) {
  current_project = project;
  if (MainWindow::Current()) MainWindow::Current()->ShowProject(project);
}

CQelProject* CLGetGlobalQelData() { return current_project; }

QWidget* CLGetMainWindow() { return MainWindow::Current(); }

QWidget* DialogParent() {
  return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : CLGetMainWindow();
}

QWidget* CLGetGlobalMapViewWnd() { return MainWindow::Current() ? &MainWindow::Current()->map_view() : nullptr; }

bool CLActiveView(ITZIEmbedView* view) {
  if (!view || !MainWindow::Current()) return false;
  MainWindow::Current()->ActivatePlugInPane();
  return true;
}

bool CLShowPane(QWidget* pane) {
  if (MainWindow::Current()) MainWindow::Current()->AddPane(pane);
  return MainWindow::Current() != nullptr;
}

void CLClosePane(QWidget* pane) {
  const std::unique_ptr<QWidget> closed(qobject_cast<QDockWidget*>(pane->parentWidget()) ? pane->parentWidget() : pane);
}

void CLRefreshDataCatalogue() {
  if (MainWindow::Current()) MainWindow::Current()->RefreshCatalogue();
}

void CLLoadEssendtial() {
  RegisterClassMetaProvider();

  // Loaded by name, because the server must do without it and nothing here calls it.
  if (std::string error; !SharedLibrary::Load("lumbra_tiles", &error)) DebugOutput(error);
  LoadRegisteredComponents();
}

bool CLGetGlobalIMapView(Ref<IMapView>* view) {
  return WithView([&](MapView& window) { *view = window.facade(); });
}

bool CLGetGlobalIDataView(Ref<IDataView>* view) {
  return WithView([&](MapView& window) { *view = window.facade().As<IDataView>(); });
}

bool CLGetCurrRect(D_RECT* rect) {
  return WithView([&](MapView& view) { *rect = view.Extent(); });
}

bool CLGetCurrScale(double* scale) {
  return WithView([&](MapView& view) { *scale = view.parameters().scale_x; });
}

bool CLGoToRect(const D_RECT& rect) {
  return rect.IsValid() && WithView([&](MapView& view) { view.GoTo(rect); });
}

void CLSetMapRedraw(bool on) {
  WithView([&](MapView& view) { view.SetRedraw(on); });
}

void EHInvalidate() {
  WithView([](MapView& view) { view.Invalidate(); });
}

void CLFlash(const CGeomBase& shape) {
  WithView([&](MapView& view) { view.Flash(&shape); });
}

bool CLChangeSelection(const std::function<void(MapSelector&)>& change) {
  return WithView([&](MapView& view) { view.ChangeSelection(change); });
}

std::shared_ptr<void> CLObserveSelection(std::function<void()> changed) {
  QMetaObject::Connection connection;
  WithView(
      [&](MapView& view) { connection = QObject::connect(&view, &MapView::SelectionChanged, std::move(changed)); });
  return std::shared_ptr<void>(nullptr, [connection](void*) { QObject::disconnect(connection); });
}

void CLFlashSelection() {
  WithView([](MapView& view) { view.FlashSelection(); });
}

void EndFlash() {
  WithView([](MapView& view) { view.Flash(nullptr); });
}

bool CLSetExternalTool(const Guid& class_id, std::string_view argument) {
  const auto tool = class_id.IsNull() ? nullptr : CreateInstance<INetTool_UserBase>(class_id);
  bool started = false;
  WithView([&](MapView& view) { started = view.SetTool(tool, argument); });
  return started && (tool || class_id.IsNull());
}

}  // namespace lumbra
