#include "suite/shell/view/identify_pane.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_selector.h"
#include "suite/shell/view/map_view.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

/// A pick rarely meets more; a pane of thousands of records would help nobody.
constexpr size_t kMostRecords = 50;

constexpr char kPaneName[] = "identify";

QTreeWidget& OpenPane() {
  if (auto* const tree = CLGetMainWindow()->findChild<QTreeWidget*>(kPaneName)) return *tree;

  auto* const pane = MakeChild<QWidget>();
  pane->setWindowTitle(QObject::tr("识别结果"));
  auto* const layout = MakeChild<QVBoxLayout>(pane);
  layout->setContentsMargins({});
  auto* const tree = MakeChild<QTreeWidget>(pane);
  tree->setObjectName(kPaneName);
  tree->setHeaderLabels({QObject::tr("字段"), QObject::tr("值")});
  tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  layout->addWidget(tree);
  CLShowPane(pane);
  return *tree;
}

}  // namespace

void IdentifyAt(MapView& view, D_DOT point, double distance) {
  if (!CLGetMainWindow()) return;
  const std::vector<IdentifiedLayer> layers = view.Selector().IdentifyAt(point, distance, kMostRecords);

  QTreeWidget& tree = OpenPane();
  tree.clear();
  for (const IdentifiedLayer& layer : layers) {
    auto* const layer_row = MakeChild<QTreeWidgetItem>(&tree, QStringList{ToQt(layer.name)});
    for (const IdentifiedRecord& record : layer.records) {
      auto* const record_row = MakeChild<QTreeWidgetItem>(layer_row, QStringList{QString::number(record.id)});
      for (const auto& [name, value] : record.fields)
        MakeChild<QTreeWidgetItem>(record_row, QStringList{ToQt(name), ToQt(value)});
    }
  }
  if (layers.empty()) MakeChild<QTreeWidgetItem>(&tree, QStringList{QObject::tr("未选中任何记录")});
  tree.expandAll();
}

}  // namespace lumbra
