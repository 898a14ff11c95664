#include "suite/shell/host/main_window.h"

#include <fmt/format.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <stdexcept>

#include "lumbra/document/edit_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/node/node_link.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/object/class_registry.h"
#include "platform/object/dispatch.h"
#include "platform/object/shared_library.h"
#include "platform/os/messages.h"
#include "suite/project/items/node_types.h"
#include "suite/project/project_library.h"
#include "suite/project/project_messages.h"
#include "suite/shell/data/catalogue_tree.h"
#include "suite/shell/data/older_data.h"
#include "suite/shell/host/command_library.h"
#include "suite/shell/host/command_router.h"
#include "suite/shell/host/menu_bar.h"
#include "suite/shell/host/qt_services.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/tree/dc_tree_ctrl.h"
#include "suite/shell/view/map_view.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

MainWindow* current_window = nullptr;

constexpr QSize kFirstSize(1280, 800);
constexpr int kSidePaneWidth = 270;
constexpr int kCatalogueHeight = 300;
constexpr int kBottomPaneHeight = 260;

QString NoProjectHint() { return MainWindow::tr("没有打开的工程: 工程管理 › 打开工程, 或新建工程"); }

bool IsPlainGroup(std::string_view path) {
  CDcNode node;
  std::string type;
  return !node.Open(CXGetDataCenter(CLGetGlobalQelData()), path) || !node.GetValue(kNodeTypeKey, &type) ||
         type == kGroupNode;
}

}  // namespace

MainWindow* MainWindow::Current() { return current_window; }

MainWindow::MainWindow(const std::string& library, const std::string& prog_id)
    : services_(std::make_unique<QtServices>()),
      document_(CreateHostDocument()),
      router_(CommandRouter::Create()),
      map_view_(MakeChild<MapView>(this)),
      command_sender_(AmpDcSendMessage,
                      [this](std::string_view address, std::string_view argument) {
                        return router_->Send({.Target = std::string(address), .Argument = std::string(argument)}) ==
                               S_OK;
                      }),
      listener_(std::bind_front(&MainWindow::OnMessage, this)) {
  if (std::string error; !SharedLibrary::Load(library, &error)) throw std::runtime_error(error);
  plug_in_ = CreateInstance(prog_id);
  Guid category = GUID_NULL;
  Guid class_id = GUID_NULL;
  if (const auto listed = plug_in_.As<IObjectCategory>()) listed->GetCategory(&category, &class_id);
  if (!plug_in_.As<IDCPlusInit>() || category != ITZIEmbedView::kIid || !plug_in_.As<ITZIEmbedView>())
    throw std::runtime_error(prog_id + " is no plug-in with a view.");

  current_window = this;
  setWindowIcon(IconNamed("network"));
  setCentralWidget(map_view_);
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
  resize(kFirstSize);
  BuildStatusBar();

  SetCurrentDocument(document_.get());
  document_->put_ActiveView(map_view_->facade().get());
  putActiveView(map_view_->facade().get());
  StartPlugIn(class_id);
  UpdateTitle();
}

MainWindow::~MainWindow() {
  CLExitCurrTool();
  for (QDockWidget* pane : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
    if (pane != plug_in_pane_) CLClosePane(pane->widget());
  }

  // The plug-in's view goes before the plug-in, and nothing reaches either of them from here on.
  const Ref<IUnknown> plug_in = std::exchange(plug_in_, nullptr);
  router_->RemovePlugIns();
  CLClosePane(std::exchange(plug_in_pane_, nullptr)->widget());
  plug_in.As<IDCPlusInit>()->OnShutdown();
  const auto view = plug_in.As<ITZIEmbedView>();
  if (Ref<IFrameSite> site; view->GetFrameSite(&site) == S_OK) view->SetFrameSite(nullptr);
  view->Detach();

  CLSetGlobalQelData(nullptr);
  removeEditList(map_view_->facade().get());
  current_window = nullptr;
}

void MainWindow::StartPlugIn(const Guid& class_id) {
  router_->AddPlugIn(class_id, plug_in_.get());
  const auto init = plug_in_.As<IDCPlusInit>();
  init->OnStartup();
  init->PrepareEnv(router_.get());
  DockPlugInView(*plug_in_.As<ITZIEmbedView>());
  DockCatalogue();

  std::string library_name;
  init->get_name(&library_name);
  library_ = CommandLibrary::Find(library_name);
  if (library_) BuildMenusAndToolBar(*this, *library_, *router_);
}

void MainWindow::DockPlugInView(ITZIEmbedView& view) {
  ViewInfo info;
  view.Attach(router_.get());
  view.GetViewInfo(0, &info);
  plug_in_pane_ = MakeChild<QDockWidget>(ToQt(info.caption), this);
  plug_in_pane_->setWindowIcon(IconNamed(info.icon));

  QWidget* content = nullptr;
  view.CreateView(plug_in_pane_, &content);
  view.SetFrameSite(router_.get());
  plug_in_pane_->setWidget(content ? content : MakeChild<QWidget>(plug_in_pane_));
  addDockWidget(Qt::LeftDockWidgetArea, plug_in_pane_);
  resizeDocks({plug_in_pane_}, {kSidePaneWidth}, Qt::Horizontal);
}

void MainWindow::DockCatalogue() {
  auto* const dock = MakeChild<QDockWidget>(tr("数据目录"), this);
  dock->setWindowIcon(IconNamed("database"));
  catalogue_ = CreateCataloguePane(dock);
  dock->setWidget(catalogue_);
  splitDockWidget(plug_in_pane_, dock, Qt::Vertical);
  resizeDocks({plug_in_pane_, dock}, {kFirstSize.height() - kCatalogueHeight, kCatalogueHeight}, Qt::Vertical);
}

void MainWindow::BuildStatusBar() {
  auto* const position = MakeChild<QLabel>(this);
  auto* const scale = MakeChild<QLabel>(this);
  for (QLabel* label : {position, scale}) {
    label->setContentsMargins(8, 0, 8, 0);
    statusBar()->addPermanentWidget(label);
  }

  connect(map_view_, &MapView::StatusChanged, this, [this](const QString& text) { statusBar()->showMessage(text); });
  connect(map_view_, &MapView::MapDrawn, this, &MainWindow::UpdateTitle);
  connect(map_view_, &MapView::CursorMoved, position, [=, this](double x, double y) {
    const int decimals = map_view_->parameters().scale_x > 100 ? 6 : 2;
    position->setText(ToQt(fmt::format("X {:.{}f}   Y {:.{}f}", x, decimals, y, decimals)));
  });
  connect(map_view_, &MapView::ViewChanged, scale,
          [=, this] { scale->setText(tr("显示比率 %1").arg(map_view_->parameters().scale_x, 0, 'f', 4)); });
}

void MainWindow::Start() {
  show();
  map_view_->setFocus();
  MGR_API_SendMessage(kMainFrameReadyMessage);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  int32_t may_close = 1;
  MGR_API_SendMessage(kApplicationClosingMessage, {}, &may_close);
  event->setAccepted(may_close != 0);
}

void MainWindow::OnMessage(int32_t message, const Variant& argument, int32_t* result) {
  ExchangeOlderData(message, argument);
  if (const auto port = plug_in_.As<IMessagePort>()) port->OnMessage(message, argument, result);
  if (message == kProjectPathMessage) UpdateTitle();

  // The first data of a project would else lie somewhere out of sight.
  D_RECT range;
  if (message == kLayerAddedMessage && CXGetRange(CLGetGlobalQelData(), &range) &&
      !range.Intersects(map_view_->Extent()) && CXGetItemCount(CLGetGlobalQelData()) <= 1) {
    map_view_->ShowAll();
  }
}

// Older-format data lives in its files: a project reads it as it opens and writes it back as it is saved. A load
// announces the project's path too, when there is nothing to write back.
void MainWindow::ExchangeOlderData(int32_t message, const Variant& argument) {
  CQelProject* const project = ProjectOfMessage(argument);
  if (message == kProjectLoadedMessage) {
    ReadOlderData(project);
    project_loaded_ = true;
  } else if (message == kProjectPathMessage && !std::exchange(project_loaded_, false)) {
    WriteBackOlderData(project);
  }
}

void MainWindow::RefreshCatalogue() {
  if (catalogue_) catalogue_->Reload();
}

CQelDcTreeCtrl* MainWindow::tree() const {
  return plug_in_pane_ ? dynamic_cast<CQelDcTreeCtrl*>(plug_in_pane_->findChild<QTreeWidget*>()) : nullptr;
}

std::string MainWindow::CurrentNodeType() const {
  CDcNode node;
  std::string type;
  if (!tree() || !node.Open(CXGetDataCenter(CLGetGlobalQelData()), tree()->CurrentPath())) return type;
  node.GetValue(kNodeTypeKey, &type);
  return type;
}

std::string MainWindow::ItemArgumentFor(CommandLibrary::Argument argument) const {
  using enum CommandLibrary::Argument;
  if (!tree() || tree()->SelectedPaths().empty()) return "@" + std::string(kProjectRootPath);
  if (argument == kSelectedItems) return "@" + Join(tree()->SelectedPaths(), "\n");

  // What is added while a layer is selected goes into that layer's group.
  std::string path = tree()->CurrentPath();
  if (argument == kItemsGroup) {
    while (!IsPlainGroup(path)) path = DcPathGetParent(path);
  }
  return "@" + path;
}

HRESULT MainWindow::RunCommand(std::string_view function) {
  if (!library_) return DISP_E_UNKNOWNNAME;

  const CommandLibrary::Command* const declared = library_->CommandOf(function);
  EventStruct command{.Target = fmt::format("dcip://{}/{}", library_->prog_id(), function)};
  if (IsItemCommand(*library_, function)) command.Argument = ItemArgumentFor(declared->argument);
  if (declared && declared->argument == CommandLibrary::Argument::kAddress) {
    const std::optional<std::string> url = AskForText({.caption = std::string(declared->label), .prompt = "网址:"});
    if (!url) return S_FALSE;
    command.Sender = *url;
  }

  return Send(std::move(command));
}

HRESULT MainWindow::Send(EventStruct command) {
  const HRESULT result = router_->Send(std::move(command));
  UpdateTitle();
  return result;
}

void MainWindow::ShowProject(CQelProject* project) {
  CDataCenter* const center = CXGetDataCenter(project);
  project_observation_ = center ? center->Observe(std::bind_front(&MainWindow::OnNodeEvent, this)) : nullptr;
  map_view_->Invalidate();
  // Opening another project closes this one first, so a file that does not open leaves the window without one.
  if (!CXIsOpened(project)) statusBar()->showMessage(NoProjectHint());
  UpdateTitle();
}

void MainWindow::OnNodeEvent(const DcEvent& event) {
  // Every setting of a layer is mirrored in its node, so the nodes tell of all that changes the picture.
  const bool only_in_tree = event.key.starts_with('_') || event.key == kExpandedKey || event.key == kNameKey;
  if (!only_in_tree && !map_view_->IsDrawing()) map_view_->Invalidate();
  QTimer::singleShot(0, this, &MainWindow::UpdateTitle);
}

void MainWindow::UpdateTitle() {
  CQelProject* const project = CLGetGlobalQelData();
  std::string path;
  const std::string name =
      CXGetProjectPathName(project, &path) ? std::filesystem::path(path).stem().string() : "未命名";
  setWindowTitle(CXIsOpened(project) ? ToQt(name) + "[*] - Lumbra" : tr("没有打开的工程[*] - Lumbra"));
  setWindowModified(CXIsDirty(project));
  // A project is published before it is opened, so the hint of a moment ago may be out of date.
  if (CXIsOpened(project) && statusBar()->currentMessage() == NoProjectHint()) statusBar()->clearMessage();
}

void MainWindow::ActivatePlugInPane() {
  if (!plug_in_pane_) return;
  plug_in_pane_->show();
  plug_in_pane_->raise();
  const Variant event = Variant::Unknown(CreateEventArg({}).get());
  CallByName(plug_in_.get(), "MainActive", {&event, 1});
}

void MainWindow::AddPane(QWidget* pane) {
  const auto others = findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly);
  auto* const dock = MakeChild<QDockWidget>(pane->windowTitle(), this);
  dock->setAttribute(Qt::WA_DeleteOnClose);
  dock->setWidget(pane);
  addDockWidget(Qt::BottomDockWidgetArea, dock);

  const auto neighbour =
      std::ranges::find(others, Qt::BottomDockWidgetArea, [this](QDockWidget* other) { return dockWidgetArea(other); });
  neighbour == others.end() ? resizeDocks({dock}, {kBottomPaneHeight}, Qt::Vertical)
                            : tabifyDockWidget(*neighbour, dock);
  dock->show();
  dock->raise();
}

}  // namespace lumbra
