#include "plugin/netlayer/ui/layering_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "common/utility/wait_cursor.h"
#include "plugin/netlayer/grading/grade_storage.h"
#include "plugin/netlayer/ui/grade_delegate.h"
#include "plugin/netlayer/ui/grade_table.h"
#include "suite/widgets/qt_types.h"
#include "suite/widgets/symbol_editors.h"

namespace lumbra {
namespace {

constexpr int kRowHeight = 36;

constexpr int kColumnWidths[GradeTable::kColumnCount] = {150, 80, 100};

constexpr char kHeaderLook[] = R"(
  QHeaderView::section {
    background: palette(alternate-base);
    border: none;
    border-bottom: 1px solid palette(mid);
    padding: 7px 9px;
  })";

}  // namespace

CQelLayeringGrid::CQelLayeringGrid(QWidget* parent) : QTableView(parent), table_(MakeChild<GradeTable>(this)) {
  setModel(table_);
  setItemDelegate(MakeChild<GradeDelegate>(table_->grades(), this));
  setSelectionMode(SingleSelection);
  setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setTabKeyNavigation(false);
  setShowGrid(false);
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStyleSheet(kHeaderLook);

  connect(this, &QTableView::clicked, this, &CQelLayeringGrid::EditStyle);
  FitColumns();
}

const Grades& CQelLayeringGrid::grades() const { return table_->grades(); }

void CQelLayeringGrid::SetField(const tagLayeringField& field) {
  ChangeGrades([&](Grades& grades) { grades.field = field; });
  RequestRecalc(DiameterPreset::kAllowed);
}

void CQelLayeringGrid::SetMode(QelNetLayeringMode mode) {
  ChangeGrades([&](Grades& grades) { grades.mode = mode; });
  RequestRecalc(DiameterPreset::kAllowed);
}

void CQelLayeringGrid::SetSegmentCount(int32_t count) {
  ChangeGrades([&](Grades& grades) { grades.segment_count = count; });
  RequestRecalc(DiameterPreset::kIgnored);
}

void CQelLayeringGrid::SetOrder(QelNetLayeringOrder order) {
  ChangeGrades([&](Grades& grades) { grades.SetOrder(order); });
}

void CQelLayeringGrid::SetCustomColor(bool custom) {
  ChangeGrades([&](Grades& grades) { grades.custom_color = custom; });
}

void CQelLayeringGrid::RequestRecalc(DiameterPreset preset) {
  if (pending_) return;
  pending_ = preset;
  QMetaObject::invokeMethod(this, &CQelLayeringGrid::RecalcLayering, Qt::QueuedConnection);
}

void CQelLayeringGrid::ClearAll() {
  pending_.reset();
  ChangeGrades([](Grades& grades) { grades.entries.clear(); });
}

bool CQelLayeringGrid::LoadFromOptions(IQelNetLayeringOptions& options) {
  if (!ReadLayering(options).field_name.empty()) pending_.reset();
  bool loaded = false;
  ChangeGrades([&](Grades& grades) { loaded = network_ && LoadGrades(grades, options, *network_); });
  return loaded;
}

void CQelLayeringGrid::SaveToOptions(IQelNetLayeringOptions& options) {
  if (QWidget* const editor = indexWidget(currentIndex())) commitData(editor);
  RecalcLayering();
  if (network_) SaveGrades(grades(), options, *network_);
}

void CQelLayeringGrid::RecalcLayering() {
  const std::optional<DiameterPreset> preset = std::exchange(pending_, std::nullopt);
  if (!preset) return;
  if (!network_) return ChangeGrades([](Grades& grades) { grades.entries.clear(); });

  std::optional<std::string> refusal;
  ChangeGrades([&](Grades& grades) {
    const CQelWaitCursor waiting;
    refusal = ComputeGrades(grades, LineClassesOf(*network_), *preset);
  });

  if (!refusal) {
    emit GradesChanged();
    return;
  }
  emit GradeError();  // Queued for the page, which takes it up while the box is still open.
  _uiMsgInfo(*refusal);
}

void CQelLayeringGrid::ChangeGrades(const std::function<void(Grades&)>& change) {
  const QModelIndex active = currentIndex();
  table_->Change(change);
  FitColumns();
  setCurrentIndex(table_->index(active.row(), active.column()));
}

void CQelLayeringGrid::EditStyle(const QModelIndex& cell) {
  if (cell.column() != GradeTable::kStyleColumn) return;

  const int row = cell.row();
  LINSTYLE_INFOstruct style = grades().styles[row];
  if (_uiEditLinInfo(style, this)) ChangeGrades([&](Grades& grades) { grades.styles[row] = style; });
}

void CQelLayeringGrid::FitColumns() {
  setColumnHidden(GradeTable::kStyleColumn, !grades().custom_color);
  for (int column = 0; column < GradeTable::kColumnCount; ++column) setColumnWidth(column, kColumnWidths[column]);
}

void CQelLayeringGrid::paintEvent(QPaintEvent* event) {
  if (isEnabled()) return QTableView::paintEvent(event);

  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().brush(QPalette::Active, QPalette::Base));
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter.drawText(viewport()->rect(), Qt::AlignCenter, tr("(未启用)"));
}

void CQelLayeringGrid::mouseMoveEvent(QMouseEvent* event) {
  const bool on_style = indexAt(event->position().toPoint()).column() == GradeTable::kStyleColumn;
  viewport()->setCursor(on_style ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QTableView::mouseMoveEvent(event);
}

void CQelLayeringGrid::keyPressEvent(QKeyEvent* event) {
  const bool opens = event->key() == Qt::Key_Space || event->key() == Qt::Key_F2;
  if (opens && currentIndex().column() == GradeTable::kStyleColumn) return EditStyle(currentIndex());
  QTableView::keyPressEvent(event);
}

}  // namespace lumbra
