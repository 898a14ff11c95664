#pragma once

#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/data_center.h"

namespace lumbra {

/// Shows the nodes of a project's data centre, and follows their changes and the commands of tree_commands.h. The user
/// selects several, renames them, drags them to other places, and clicks their state.
class CQelDcTreeCtrl : public QTreeWidget {
 public:
  /// Where something dropped would go: into the group at `path`, before the sibling x for the marker ">x", behind it
  /// for "<x", and last for no marker.
  struct DropTarget {
    std::string path;
    std::string marker;
  };

  explicit CQelDcTreeCtrl(QWidget* parent = nullptr);

  /// Null empties the tree. The centre must outlive its use here.
  void SetDataCenter(CDataCenter* center);
  CDataCenter* GetDataCenter() const { return center_; }

  /// From top to bottom.
  std::vector<std::string> SelectedPaths();
  /// The item that has the focus; empty for none.
  std::string CurrentPath();
  /// The item under the caret, even where another is selected; empty for none.
  std::string CaretPath();
  /// Up to date with the centre; null when there is no such node.
  QTreeWidgetItem* ItemAt(std::string_view path);

  std::optional<DropTarget> DragDcTest(QPoint point);

 protected:
  /// The user asks for the context menu of what is selected.
  virtual void OnRightClick() {}
  /// "_TOGGLESTATE" was set on a node, as a click on its state does; `state` is the word of the state asked for.
  virtual void OnToggleState(const CDcNode& /*node*/, std::string_view /*state*/) {}
  /// Answers whether the drop was taken. This one moves items that were dragged within the tree, which carry no text.
  virtual bool OnDrop(const QMimeData& data, QPoint point);

  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void startDrag(Qt::DropActions actions) override;
  QStringList mimeTypes() const override;

 private:
  void OnNodeEvent(const DcEvent& event);
  void OnItemChanged(QTreeWidgetItem* item);
  void OnItemClicked(QTreeWidgetItem* item, int column);
  void SetNodeValue(const QTreeWidgetItem* item, std::string_view key, std::string_view value);

  /// Brings the items in line with the nodes, when they are behind.
  void Refresh();
  void RefreshItem(QTreeWidgetItem& item, const CDcNode& node);

  CDataCenter* center_ = nullptr;
  std::shared_ptr<void> observation_;
  QTimer refresh_timer_;
  int locks_ = 0;
  bool stale_ = false;
  bool refreshing_ = false;
};

}  // namespace lumbra
