#pragma once

#include <QWidget>
#include <string_view>
#include <vector>

#include "platform/framework/data_center.h"
#include "suite/project/layers/map_set_layer.h"
#include "suite/project/project_library.h"
#include "suite/shell/tree/tree_commands.h"

namespace lumbra {

class CQelProjectTree;
struct IDCAppModule;

/// The plug-in's pane: the project tree, and the one project that the desktop has open. Every command ends here.
///
/// Operations answer whether they did their work, and show their own messages. An item is named by its path, and
/// `paths` are separated by line feeds.
class CDlgQelProject final : public QWidget {
 public:
  /// Starts with an empty project in the desktop's current document.
  explicit CDlgQelProject(QWidget* parent);
  ~CDlgQelProject() override;

  void SetAppModule(IDCAppModule* module);

  // ---- The project. Creating and opening close the present one first, which the user may refuse.

  CQelProject* GetProject() const { return project_.get(); }
  CDataCenter* GetDataCenter() const { return CXGetDataCenter(GetProject()); }
  bool IsProjectOpened() const { return CXIsOpened(GetProject()); }
  bool IsProjectDirty() const { return CXIsDirty(GetProject()); }

  /// Without `path_given`, a dialog asks for path and template.
  bool CreateProject(std::string_view path, std::string_view template_name, bool path_given);
  /// For an empty path, these two ask.
  bool OpenProject(std::string_view path);
  bool SaveProjectAs(std::string_view path);
  bool SaveProject();
  bool CloseProject();
  bool EditProjectProperty();
  bool RelocateProject();

  /// The panel's own command numbers. Only new, save and save as do anything; they ask for what they need.
  enum Command : int32_t {
    kNewProjectCommand = 32768,
    kOpenProjectCommand,
    kAddGroupCommand,
    kNewItemCommand,
    kRemoveItemCommand,
    kCloseProjectCommand,
    kSaveProjectCommand,
    kSaveProjectAsCommand,
  };
  /// False for a command that did nothing or failed.
  bool OnCommand(int32_t command);

  bool OnLayerAdded(IMapLayer* layer) { return CXOnAddLayer(GetProject(), layer); }
  bool OnLayerDeleted(IMapLayer* layer) { return CXOnDelLayer(GetProject(), layer); }

  // ---- Adding and removing items

  /// New data from a template.
  bool CreateItem(std::string_view group);
  /// `urls` are separated by ";". Without any, the user chooses.
  bool AppendItem(std::string_view group, std::string_view urls);
  /// A network of the local server becomes a plain group of its classes.
  bool AppendDataUrl(std::string_view group, std::string_view url);
  /// `kind` is one of those that "plugin/shell/projection/service_layers.cpp" lists, in any case.
  bool AppendServiceLayerItem(std::string_view group, std::string_view kind);
  bool AppendGroup(std::string_view parent);
  bool RemoveItems(std::string_view paths);
  bool RenameItem(std::string_view path);
  bool SortByType(std::string_view group);
  /// Keeps the tree from following changes under the item until it is unlocked again.
  bool LockItemNode(std::string_view path, bool lock);

  // ---- What is shown

  bool SetItemVisible(std::string_view paths) { return SetStates(paths, kLayerVisible, Reach::kItem); }
  bool SetItemUnvisible(std::string_view paths) { return SetStates(paths, kLayerInvisible, Reach::kItem); }
  bool SetItemEditable(std::string_view paths) { return SetStates(paths, kLayerEditable, Reach::kItem); }
  bool SetItemActive(std::string_view path) { return LayerAt(path) && SetStates(path, kLayerActive, Reach::kItem); }
  bool SetGroupVisible(std::string_view paths) { return SetStates(paths, kLayerVisible, Reach::kSubLayers); }
  bool SetGroupUnvisible(std::string_view paths) { return SetStates(paths, kLayerInvisible, Reach::kSubLayers); }
  bool SetGroupEditable(std::string_view paths) { return SetStates(paths, kLayerEditable, Reach::kSubLayers); }
  bool SetSubItemVisible(std::string_view path) { return SwitchSubType(path, true); }
  bool SetSubItemUnvisible(std::string_view path) { return SwitchSubType(path, false); }
  bool SetMapsetMode(std::string_view path, MapSetMode mode);

  bool GoToItemRange(std::string_view path);
  /// The view's present scale becomes the limit.
  bool SetItemMaxScale(std::string_view path) { return SetScaleLimit(path, &IMapLayer::put_MaxScale); }
  bool SetItemMinScale(std::string_view path) { return SetScaleLimit(path, &IMapLayer::put_MinScale); }
  bool ResetItemSpaceBound(std::string_view path);

  // ---- Dialogs

  /// The sheet of one layer, or the dialog for several.
  bool EditItemProperty(std::string_view paths);
  bool EditItemsProperty(std::string_view paths);
  bool BrowseAttTable(std::string_view path);
  bool EditAttStruct(std::string_view path);
  bool EditMetaData(std::string_view path);
  /// `argument` is "item path|kind|mode".
  void StartSvcLayerProjectionTool(std::string_view argument);

 private:
  enum class Reach { kItem, kSubLayers };

  /// Keeps the tree from following each of several changes.
  class NodeLock {
   public:
    NodeLock(CDataCenter* center, std::string_view path);
    NodeLock(const NodeLock&) = delete;
    NodeLock& operator=(const NodeLock&) = delete;
    ~NodeLock() { node_.SetValue(kUnlockTreeCommand); }

   private:
    CDcNode node_;
  };

  bool CreateEmptyProject();
  /// Closes the present project, and publishes a new object that is not opened yet.
  bool ReplaceProjectObject();
  void DropProjectObject();
  /// Drops the held object when the file does not open.
  bool OpenWithoutRedrawing(const std::string& file);
  /// Marks the project as changed; `NoteChange` also redraws.
  bool MarkDirty();
  bool NoteChange();

  Ref<IMapLayer> LayerAt(std::string_view path) const;
  std::vector<Ref<IMapLayer>> LayersAt(std::string_view paths) const;
  /// Closed when there is none.
  CDcNode NodeAt(std::string_view path) const;

  bool AppendLocalNetwork(std::string_view group, std::string_view url);
  void OnTreeUrlsDropped(std::string_view drop_text);
  void OnTreeStateToggled(const CDcNode& node, std::string_view state);
  bool SetStates(std::string_view paths, uint32_t state, Reach reach);
  bool SwitchSubType(std::string_view path, bool on);
  bool SetScaleLimit(std::string_view path, HRESULT (IMapLayer::*put_limit)(double));

  CDataCenter center_;
  ProjectPtr project_;
  CQelProjectTree* tree_;
};

}  // namespace lumbra
