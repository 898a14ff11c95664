// The controls of the projection settings, and their ties to the form.

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/object/text.h"
#include "plugin/shell/projection/highlights.h"
#include "plugin/shell/projection/projection_dialog.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

// The meridian box lists each whole degree from 74 to 134, which makes 61 entries. It is editable,
// so the form may also hold a value such as 116.41.
constexpr int kWestmostMeridian = 74;
constexpr int kEastmostMeridian = 134;

struct Column {
  const char* title;
  int width;
  QRgb color;
};

// The order has to match the rows that `Refresh` builds: the row number, then the four fields of
// `ControlPointText`.
constexpr Column kColumns[] = {{"#", 30, qRgb(128, 128, 128)},
                               {"经度", 90, qRgb(127, 0, 127)},
                               {"纬度", 90, qRgb(127, 0, 127)},
                               {"X 坐标", 110, qRgb(0, 95, 0)},
                               {"Y 坐标", 110, qRgb(0, 95, 0)}};

/// Metres as the user typed them, or no text at all. It takes no comma, which would end a field of the settings.
class OffsetEdit final : public QAbstractSpinBox {
 public:
  OffsetEdit() {
    // Each part of the pattern may be missing, so an empty line or a lone sign can be typed, while
    // an exponent such as "1e5" cannot.
    lineEdit()->setValidator(MakeChild<QRegularExpressionValidator>(QRegularExpression(R"([-+]?\d*\.?\d*)"), this));
    setMinimumWidth(fontMetrics().horizontalAdvance("-00000000.000000"));
  }

  using QAbstractSpinBox::lineEdit;

  void stepBy(int steps) override {
    // Counts from the number the text begins with: three steps up from "12.5" give 12.8. Setting
    // the text fires `textChanged`, which carries the step into the form just as typing does.
    const double metres = LeadingDouble(FromQt(text())) + steps * kStep;
    lineEdit()->setText(ToQt(DecimalText(std::clamp(metres, -kLimit, kLimit))));
  }

 private:
  static constexpr double kStep = 0.1;
  // Far enough below the largest double that adding a step cannot overflow before the clamp.
  static constexpr double kLimit = std::numeric_limits<double>::max() / 10;

  // Both arrows stay live whatever the text says. The limits are kept by the clamp in `stepBy`,
  // not by greying an arrow.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

/// Null stands for space that stretches.
QBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* const row = MakeChild<QHBoxLayout>();
  for (QWidget* widget : widgets) widget ? row->addWidget(widget) : row->addStretch();
  return row;
}

QLabel* Label(const QString& text) { return MakeChild<QLabel>(text); }

}  // namespace

// Has to run before the first `Refresh`, which uses the controls made here and in the three
// builders without testing them for null.
void CDlgSvcLayerProjection::BuildControls() {
  switch_ = MakeChild<QCheckBox>(tr("启用动态投影"), this);
  // `clicked` comes from the user alone. `Refresh` calls `setChecked`, which may fire `toggled`
  // but not this, so the two do not call each other in a loop.
  connect(switch_, &QCheckBox::clicked, this, [this](bool on) {
    projection_.form().projected = on;
    Refresh();
  });
  QWidget* const import_points = Link(tr("导入控制点"), [this] { ImportPoints(); });
  QWidget* const export_points = Link(tr("导出控制点"), [this] { ExportPoints(); });

  auto* const body = MakeChild<QWidget>(this);
  auto* const body_layout = MakeChild<QVBoxLayout>(body);
  body_layout->setContentsMargins({});
  body_layout->addLayout(BuildPointList());
  body_layout->addLayout(BuildOffsets());
  body_layout->addWidget(BuildParameters());
  // Disabling `body` disables all that lies in it. The switch itself, the configuration links and
  // the closing buttons are left out, so they work with the projection off too.
  switched_ = {import_points, export_points, body};

  auto* const layout = MakeChild<QVBoxLayout>(this);
  layout->addLayout(Row({switch_, nullptr, import_points, export_points}));
  layout->addWidget(body);
  layout->addLayout(
      Row({Link(tr("导入配置"), [this] { ImportConfig(); }), Link(tr("导出配置"), [this] { ExportConfig(); }), nullptr,
           ClosingButtons([this] { SaveAndRedraw(); })}));
}

QLayout* CDlgSvcLayerProjection::BuildPointList() {
  grid_ = MakeChild<QTreeWidget>(this);
  grid_->setRootIsDecorated(false);
  grid_->setColumnCount(std::size(kColumns));
  for (int column = 0; column < grid_->columnCount(); ++column) {
    grid_->headerItem()->setText(column, tr(kColumns[column].title));
    grid_->setColumnWidth(column, kColumns[column].width);
  }
  grid_->setMinimumWidth(grid_->header()->length() + grid_->verticalScrollBar()->sizeHint().width());
  // The slot takes neither the item nor the column of the signal, so a double click runs the same
  // call as the edit button.
  connect(grid_, &QTreeWidget::itemDoubleClicked, this, &CDlgSvcLayerProjection::EditSelectedPoint);

  auto* const buttons = MakeChild<QVBoxLayout>();
  buttons->addWidget(MakeButton(tr("添加控制点"), [this] { EditControlPoint(PointEditor::kNewPoint); }));
  buttons->addWidget(MakeButton(tr("修改"), [this] { EditSelectedPoint(); }));
  buttons->addWidget(MakeButton(tr("删除"), [this] { RemoveSelectedPoint(); }));
  // Empties the list in the form alone; the offsets and the meridian stay.
  buttons->addWidget(MakeButton(tr("清空"), [this] {
    projection_.form().points.clear();
    Refresh();
  }));
  buttons->addStretch();

  QBoxLayout* const row = Row({grid_});
  row->addLayout(buttons);
  return row;
}

QLayout* CDlgSvcLayerProjection::BuildOffsets() {
  // The connection keeps `text`, a reference into the editor's form. It stays good when `LoadForm`
  // assigns a whole new form, since that changes the strings in place.
  const auto make_edit = [this](std::string& text, QLineEdit*& line) {
    auto* const edit = MakeChild<OffsetEdit>();
    line = edit->lineEdit();
    connect(line, &QLineEdit::textChanged, this, [&text](const QString& typed) { text = FromQt(typed); });
    return edit;
  };
  const auto clear = [this] {
    x_offset_->clear();
    y_offset_->clear();
  };
  return Row({Label(tr("偏移：")), Label(tr("X 偏移")), make_edit(projection_.form().x_offset, x_offset_),
              Label(tr("米，Y 偏移")), make_edit(projection_.form().y_offset, y_offset_), Label(tr("米")), nullptr,
              MakeButton(tr("清除偏移量"), clear)});
}

QWidget* CDlgSvcLayerProjection::BuildParameters() {
  ellipsoid_ = MakeChild<QComboBox>();
  for (const Ellipsoid& ellipsoid : kEllipsoids) ellipsoid_->addItem(ToQt(ellipsoid.name));
  meridian_ = MakeChild<QComboBox>();
  meridian_->setEditable(true);
  meridian_->setMinimumContentsLength(8);
  for (int degrees = kWestmostMeridian; degrees <= kEastmostMeridian; ++degrees) {
    meridian_->addItem(QString::number(degrees));
  }

  // The right-hand `text` is bound by reference and read after the exchange, so this compares the
  // old text with the new one. Going from "114" to "117" marks the tiles stale; setting "117"
  // again does not.
  const auto bind = [this](QComboBox* box, std::string& text) {
    connect(box, &QComboBox::currentTextChanged, this, [this, &text](const QString& chosen) {
      if (std::exchange(text, FromQt(chosen)) != text) projection_.MarkCacheStale();
    });
  };
  // The boxes are bound only once they are filled. The first item added to a box becomes its
  // current one, and would otherwise overwrite the form's meridian with 74.
  bind(ellipsoid_, projection_.form().ellipsoid);
  bind(meridian_, projection_.form().meridian);

  // These two lie out of sight: the settings keep them, and control points set the meridian.
  auto* const fields = MakeChild<QWidget>();
  fields->setLayout(Row({Label(tr("椭球类型：")), ellipsoid_, Label(tr("中央经线：")), meridian_}));
  fields->layout()->setContentsMargins({});
  fields->hide();
  return fields;
}

// Brings the controls in line with the form. The point list is built anew each time, so its
// selection is lost.
void CDlgSvcLayerProjection::Refresh() {
  const ProjectionForm form = projection_.form();  // The controls write back as they are set.
  switch_->setChecked(form.projected);
  for (QWidget* widget : switched_) widget->setEnabled(form.projected);
  // This box is not editable: a name that is not in its list changes neither the box nor the form.
  // The meridian box takes any text.
  ellipsoid_->setCurrentText(ToQt(form.ellipsoid));
  meridian_->setEditText(ToQt(form.meridian));
  x_offset_->setText(ToQt(form.x_offset));
  y_offset_->setText(ToQt(form.y_offset));

  grid_->clear();
  for (const ControlPoint& point : form.points) {
    const QStringList number{QString::number(grid_->topLevelItemCount() + 1)};
    auto* const row = MakeChild<QTreeWidgetItem>(grid_, number + ToQt(ControlPointText(point)).split(','));
    // With the projection off the loop does not run at all, and the row keeps its default colours.
    for (int column = 0; form.projected && column < grid_->columnCount(); ++column) {
      row->setForeground(column, QColor(kColumns[column].color));
    }
  }
  RedrawHighlights();
}

}  // namespace lumbra
