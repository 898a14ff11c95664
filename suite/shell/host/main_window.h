#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>

#include "common/data/host/host_calls.h"
#include "platform/framework/messages.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/plug_in_interfaces.h"

class QDockWidget;

namespace lumbra {

class CatalogueTree;
class CommandRouter;
class CQelDcTreeCtrl;
class CQelProject;
class MapView;
class QtServices;
struct DcEvent;
struct IHostDocumentRoot;

/// The desktop: a map view with a plug-in's pane beside it and that plug-in's commands in its menus. There is at most
/// one, and it knows the plug-in only through its interfaces.
class MainWindow final : public QMainWindow {
 public:
  /// Loads the library and docks the plug-in of that ProgID. Throws when it cannot.
  MainWindow(const std::string& library, const std::string& prog_id);
  ~MainWindow() override;

  /// Null when there is none.
  static MainWindow* Current();

  /// Shows the window and tells the plug-in that it is ready.
  void Start();

  /// Calls one of the plug-in's commands, as its entry in the menu bar does.
  HRESULT RunCommand(std::string_view function);

  /// Routes a command to its target.
  HRESULT Send(EventStruct command);

  MapView& map_view() { return *map_view_; }
  CQelDcTreeCtrl* tree() const;
  /// The node type of the tree's current item; empty for none.
  std::string CurrentNodeType() const;

  /// The item or items that a command of the menu bar is about, after an at-sign.
  std::string ItemArgumentFor(CommandLibrary::Argument argument) const;

  void ShowProject(CQelProject* project);
  void ActivatePlugInPane();
  void AddPane(QWidget* pane);
  void RefreshCatalogue();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void StartPlugIn(const Guid& class_id);
  void DockPlugInView(ITZIEmbedView& view);
  void DockCatalogue();
  void BuildStatusBar();
  void OnMessage(int32_t message, const Variant& argument, int32_t* result);
  void ExchangeOlderData(int32_t message, const Variant& argument);
  void OnNodeEvent(const DcEvent& event);
  void UpdateTitle();

  std::unique_ptr<QtServices> services_;
  Ref<IHostDocumentRoot> document_;
  Ref<CommandRouter> router_;
  Ref<IUnknown> plug_in_;
  const CommandLibrary* library_ = nullptr;
  MapView* map_view_;
  QDockWidget* plug_in_pane_ = nullptr;
  QPointer<CatalogueTree> catalogue_;
  std::shared_ptr<void> project_observation_;
  decltype(AmpDcSendMessage)::Replacement command_sender_;
  MessageListener listener_;
  bool project_loaded_ = false;
};

}  // namespace lumbra
