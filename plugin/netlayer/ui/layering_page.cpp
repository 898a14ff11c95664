#include "plugin/netlayer/ui/layering_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/object/text.h"
#include "plugin/netlayer/ui/grade_delegate.h"
#include "plugin/netlayer/ui/layering_grid.h"
#include "plugin/netlayer/ui/segment_count_dialog.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr int kSpacing = 10;

constexpr char kLinkLook[] = R"(
  QPushButton { border: none; }
  QPushButton:enabled { color: %1; }
  QPushButton:hover, QPushButton:focus { text-decoration: underline; })";

QPushButton* MakeLink(const QString& text) {
  auto* const link = MakeChild<QPushButton>(text);
  link->setAutoDefault(false);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QString(kLinkLook).arg(kGradeAccent.name()));
  return link;
}

}  // namespace

CQelPropPageNetLayering::CQelPropPageNetLayering(QWidget* parent)
    : QWidget(parent),
      enable_(MakeChild<QCheckBox>(tr("启用管段分级显示"))),
      custom_color_(MakeChild<QCheckBox>(tr("启用分级着色"))),
      field_(MakeChild<QComboBox>()),
      mode_(MakeChild<QComboBox>()),
      order_(MakeChild<QComboBox>()),
      grid_place_(MakeChild<QVBoxLayout>()),
      count_(MakeChild<QLabel>()),
      modify_count_(MakeLink(tr("[修改]"))) {
  order_->addItem(tr("从大到小排列"), BySegmentDesc);
  order_->addItem(tr("从小到大排列"), BySegmentAsc);
  LayOut();
  ConnectControls();
  UpdateControls();
}

void CQelPropPageNetLayering::LayOut() {
  auto* const switches = MakeChild<QHBoxLayout>();
  switches->setSpacing(2 * kSpacing);
  switches->addWidget(enable_);
  switches->addWidget(custom_color_);
  switches->addStretch();

  auto* const choices = MakeChild<QHBoxLayout>();
  QSizePolicy keeps_place(QSizePolicy::Ignored, QSizePolicy::Fixed);
  keeps_place.setRetainSizeWhenHidden(true);
  for (QComboBox* const list : {field_, mode_, order_}) {
    list->setSizePolicy(keeps_place);
    choices->addWidget(list, 1);
  }

  auto* const footer = MakeChild<QHBoxLayout>();
  footer->addWidget(count_);
  footer->addWidget(modify_count_);
  footer->addStretch();

  grid_place_->setContentsMargins({});
  auto* const page = MakeChild<QVBoxLayout>(this);
  page->setContentsMargins(0, 0, 0, kSpacing);
  page->setSpacing(kSpacing);
  page->addLayout(switches);
  page->addLayout(choices);
  page->addLayout(grid_place_, 1);
  page->addLayout(footer);
}

void CQelPropPageNetLayering::ConnectControls() {
  using Page = CQelPropPageNetLayering;
  connect(enable_, &QCheckBox::toggled, this, &Page::UpdateControls);
  connect(custom_color_, &QCheckBox::toggled, this, [this](bool custom) {
    if (grid_) grid_->SetCustomColor(custom);
  });
  connect(field_, &QComboBox::activated, this, [this] { OnFieldChanged(); });
  connect(mode_, &QComboBox::activated, this, [this] { OnModeChanged(); });
  connect(order_, &QComboBox::activated, this, &Page::OnOrderChanged);
  connect(modify_count_, &QPushButton::clicked, this, &Page::OnModifyCount);
}

void CQelPropPageNetLayering::SetObject(IQelNetLayer* layer) {
  network_ = As<IGroupLayer>(layer);
  options_ = nullptr;
  if (layer) layer->get_LayeringOptions(&options_);
  if (grid_) grid_->SetLayer(network_);
}

/// Fields are chosen for a grid before it loads, so that it loads the stored grades only for the field chosen.
void CQelPropPageNetLayering::OnInitialUpdate() {
  const Layering stored = options_ ? ReadLayering(*options_) : Layering();
  const bool new_grid = IsUsable() && !grid_;
  if (new_grid) CreateGrid();
  FillFieldList(stored);
  if (new_grid && !grid_->LoadFromOptions(*options_)) grid_->RequestRecalc(DiameterPreset::kAllowed);

  enable_->setChecked(stored.enable);
  custom_color_->setChecked(stored.custom_color);
  OnGradesChanged();
  UpdateControls();
}

void CQelPropPageNetLayering::CreateGrid() {
  grid_ = MakeChild<CQelLayeringGrid>();
  grid_->SetLayer(network_);
  grid_place_->addWidget(grid_);
  using Page = CQelPropPageNetLayering;
  connect(grid_, &CQelLayeringGrid::GradesChanged, this, &Page::OnGradesChanged, Qt::QueuedConnection);
  connect(grid_, &CQelLayeringGrid::GradeError, this, &Page::OnGradeError, Qt::QueuedConnection);
}

void CQelPropPageNetLayering::Apply() {
  if (!options_) return;
  options_->put_Enable(enable_->isChecked());
  if (grid_) grid_->SaveToOptions(*options_);
}

void CQelPropPageNetLayering::FillFieldList(const Layering& stored) {
  fields_.clear();
  field_->clear();
  if (IsUsable()) fields_ = LayeringFieldsOf(LineClassesOf(*network_));

  for (const tagLayeringField& field : fields_) {
    field_->addItem(ToQt(field.name));
    if (EqualsNoCase(field.name, stored.field_name)) field_->setCurrentIndex(field_->count() - 1);
  }
  OnFieldChanged(&stored);
}

void CQelPropPageNetLayering::OnFieldChanged(const Layering* stored) {
  mode_->clear();
  if (field_->currentIndex() < 0 || !grid_) return;
  const tagLayeringField& field = fields_[field_->currentIndex()];
  grid_->SetField(field);

  if (IsNumberField(field.type)) mode_->addItem(tr("分段分级"), BySegment);
  if (IsDiscreteField(field.type)) mode_->addItem(tr("一值一级"), ByGroupValue);
  if (stored) mode_->setCurrentIndex(std::max(mode_->findData(stored->mode), 0));
  OnModeChanged(stored);
}

void CQelPropPageNetLayering::OnModeChanged(const Layering* stored) {
  if (!grid_) return;
  const auto mode = static_cast<QelNetLayeringMode>(mode_->currentData().toInt());
  grid_->SetMode(mode);
  if (mode == BySegment) {
    if (stored) order_->setCurrentIndex(std::max(order_->findData(stored->order), 0));
    OnOrderChanged();
  }
  UpdateControls();
}

void CQelPropPageNetLayering::OnOrderChanged() {
  if (grid_) grid_->SetOrder(static_cast<QelNetLayeringOrder>(order_->currentData().toInt()));
}

void CQelPropPageNetLayering::OnModifyCount() {
  if (!grid_) return;
  int32_t edges = grid_->grades().segment_count;
  if (AskSegmentCount(edges, this)) grid_->SetSegmentCount(edges);
}

void CQelPropPageNetLayering::OnGradesChanged() {
  if (!grid_) return;
  const Grades& grades = grid_->grades();
  const auto field = std::ranges::find_if(
      fields_, [&](const tagLayeringField& listed) { return EqualsNoCase(listed.name, grades.field.name); });
  if (field == fields_.end()) return;
  field_->setCurrentIndex(static_cast<int>(field - fields_.begin()));
  mode_->setCurrentIndex(std::max(mode_->findData(grades.mode), 0));
  order_->setCurrentIndex(std::max(order_->findData(grades.order), 0));
  count_->setText(tr("分级数量：%1").arg(grades.CountOfGrades()));
  UpdateControls();
}

void CQelPropPageNetLayering::OnGradeError() {
  if (const int by_segment = mode_->findData(BySegment); by_segment >= 0) {
    mode_->setCurrentIndex(by_segment);
    OnModeChanged();
  } else if (grid_) {
    grid_->ClearAll();
    count_->clear();
  }
}

void CQelPropPageNetLayering::UpdateControls() {
  const bool on = IsUsable() && enable_->isChecked();
  enable_->setEnabled(IsUsable());
  for (QWidget* const control : std::initializer_list<QWidget*>{field_, mode_, order_, modify_count_, custom_color_})
    control->setEnabled(on);
  if (grid_) grid_->setEnabled(on);

  const bool by_number = grid_ && !fields_.empty() && IsNumberField(grid_->grades().field.type);
  order_->setVisible(by_number);
  modify_count_->setVisible(by_number && grid_->grades().mode == BySegment);
}

}  // namespace lumbra
