/*
 * Leads the user through two picks on the map and on to the control point's dialog, leaving the
 * picking and the point itself to the settings dialog. A link leads to the full settings instead.
 */
#include "plugin/shell/projection/quick_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "plugin/shell/projection/projection_dialog.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {

CDlgSvcLayerProjectionQuick::CDlgSvcLayerProjectionQuick(CDlgSvcLayerProjection& settings)
    : ToolDialog(tr("服务图层投影向导"), &settings), settings_(settings) {
  const auto pick_button = [this](PickStep step) {
    return MakeButton(tr("在地图上点击"), [this, step] {
      // Changes the form only; this call sends nothing to the server.
      settings_.SwitchProjectionOn();
      settings_.StartPick(step, *this);
    });
  };
  const std::pair<QString, QPushButton*> steps[] = {
      {tr("第一步：在服务图层上点击目标城市中央的粗略位置"), pick_button(PickStep::kServicePoint)},
      {tr("第二步：在矢量图层上点击城市中央相应的粗略位置"), pick_button(PickStep::kVectorPoint)},
      {tr("第三步：初步投影后在叠加的地图上进行微调"), MakeButton(tr("进入微调..."), [this] { accept(); })},
  };

  auto* const grid = MakeChild<QGridLayout>(this);
  int row = 0;
  for (const auto& [text, button] : steps) {
    grid->addWidget(MakeChild<QLabel>(text), row, 0);
    grid->addWidget(button, row, 1);
    if (row > 0) {
      button->setEnabled(false);
      // A click on one step's button opens the next step at once, without waiting for the pick to
      // succeed. The button stays enabled afterwards, so a step can be repeated.
      connect(steps[row - 1].second, &QPushButton::clicked, button, [next = button] { next->setEnabled(true); });
    }
    ++row;
  }

  QPushButton* const advanced = Link(tr("高级模式... (录入、导入控制点或导入配置文件)"), [this] {
    hide();
    settings_.ShowSettings();
  });
  grid->addWidget(advanced, row, 0, Qt::AlignLeft);
  grid->addWidget(MakeButton(tr("取消"), [this] { reject(); }), row, 1);
}

void CDlgSvcLayerProjectionQuick::accept() {
  hide();
  // Index 0 is the first control point, the only one this way of fitting uses.
  settings_.EditControlPoint(0);
}

void CDlgSvcLayerProjectionQuick::reject() { CLExitCurrTool(); }

}  // namespace lumbra
