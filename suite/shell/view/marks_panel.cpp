/*
 * Lists the marks of the current project's map in a pane and runs commands on them. The marks are
 * looked up afresh for each command, so nothing here holds on to those of a project that has since
 * closed. Buttons act through `WithMarks`, which refills the list and has the map redrawn
 * afterwards. Adding a mark takes a detour: a one-click tool is set on the view, and it calls back
 * into the panel when it is done.
 */
#include "suite/shell/view/marks_panel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumbra/document/map/map_interfaces.h"
#include "lumbra/document/surround/surround_interfaces.h"
#include "platform/framework/carto/mark_element.h"
#include "platform/framework/messages.h"
#include "platform/object/object.h"
#include "suite/elements/pin_mark.h"
#include "suite/project/project_library.h"
#include "suite/project/project_messages.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_view.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr uint32_t kTourInterval = 2000;
constexpr char kPaneName[] = "marks";

// Null when there is no map or the map does not offer `IMapMark`; callers have to test for it.
Ref<IMarkSurround> CurrentMarks() {
  Ref<IMap> map;
  Ref<IMarkSurround> marks;
  if (CXGetMap(CLGetGlobalQelData(), &map) && map.As<IMapMark>()) map.As<IMapMark>()->get_MarkSurround(&marks);
  return marks;
}

/// A new mark keeps what the view shows; a click moves that to where the mark's pin goes, without moving the view, so
/// that the user's next click lands where it is aimed.
class NewMarkTool final : public Object<NewMarkTool, INetTool_UserBase> {
 public:
  NewMarkTool(MapView& view, std::function<void()> added) : view_(&view), added_(std::move(added)) {}

  HRESULT OnActivate(std::string_view, IToolContext* context) override {
    // Without a picker the S_FALSE makes `MapView::SetTool` drop the tool again, so `OnMouseDown`
    // can use `picker_` untested.
    picker_ = context ? context->GetMapPicker() : nullptr;
    return picker_ ? S_OK : S_FALSE;
  }
  HRESULT OnDraw(IDisplay*) override { return S_OK; }
  HRESULT OnMouseDown(const MapMouseEvent& event) override {
    D_DOT point;
    bool picked = false;
    const Ref<IMarkSurround> marks = CurrentMarks();
    // S_OK here too, so that the view does not start a pan. The tool stays set and waits for
    // another click.
    if (picker_->PickPoint(event, "", &point, &picked) != S_OK || !picked || !marks || !view_) return S_OK;

    Ref<IMarkElement> mark;
    if (marks->CreateMarkElement(CLSID_PinMark, &mark) == S_OK) {
      const D_RECT shown = view_->Extent();
      // The extent is moved, not resized, until its centre lies on the click. With x from 0 to 100
      // shown and a click at 70, the shift is 20 and the mark keeps 20 to 120.
      const D_DOT shift{point.x - shown.Centre().x, point.y - shown.Centre().y};
      mark->put_DispEnvelope({shown.xmin + shift.x, shown.ymin + shift.y, shown.xmax + shift.x, shown.ymax + shift.y});
      view_->Invalidate();
    }
    // Reached even when no mark could be created: one accepted click ends the tool either way.
    // `SetTool` gives up the view's reference to this tool, and the one held by
    // `MapView::mousePressEvent` keeps it alive until the return.
    added_();
    view_->SetTool(nullptr, {});
    return S_OK;
  }
  HRESULT OnRefresh(IDisplay*) override { return S_OK; }
  HRESULT OnDeactivate() override { return S_OK; }

 private:
  QPointer<MapView> view_;
  std::function<void()> added_;
  Ref<IMapPicker> picker_;
};

class MarksPanel final : public QWidget {
 public:
  explicit MarksPanel(MapView& view) : view_(view) {
    setObjectName(kPaneName);
    setWindowTitle(tr("标记"));
    auto* const layout = MakeChild<QHBoxLayout>(this);
    layout->addWidget(list_, 1);
    auto* const buttons = MakeChild<QVBoxLayout>();
    layout->addLayout(buttons);

    const auto button = [&](const QString& label, auto action) {
      auto* const pressed = MakeChild<QPushButton>(label, this);
      connect(pressed, &QPushButton::clicked, this, action);
      buttons->addWidget(pressed);
    };
    button(tr("新建..."), [this] {
      // The hint appears only if the tool started; otherwise the user would be told to click for
      // nothing.
      if (view_.SetTool(NewMarkTool::Create(view_, [this] { Reload(); }), {}))
        emit view_.StatusChanged(tr("在地图上点击新标记的位置"));
    });
    button(tr("删除"), [this] { WithMarks([this](IMarkSurround& marks) { marks.DelElement(Chosen(marks).get()); }); });
    button(tr("清空"), [this] { WithMarks([](IMarkSurround& marks) { marks.Clear(); }); });
    button(tr("开始漫游"), [this] { WithMarks([](IMarkSurround& marks) { marks.StartRamble(kTourInterval, 0, 1); }); });
    button(tr("暂停"), [this] { WithMarks([](IMarkSurround& marks) { marks.PauseRamble(); }); });
    button(tr("继续"), [this] { WithMarks([](IMarkSurround& marks) { marks.ContinueRamble(); }); });
    button(tr("停止"), [this] { WithMarks([](IMarkSurround& marks) { marks.StopRamble(); }); });
    buttons->addStretch();

    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
      WithMarks([this](IMarkSurround& marks) {
        // A double click can find no mark if the marks changed since the list was filled.
        if (const Ref<IMarkElement> mark = Chosen(marks)) mark->AdjustEnv();
      });
    });
    Reload();
  }

  void Reload() {
    list_->clear();
    const Ref<IMarkSurround> marks = CurrentMarks();
    uint32_t count = 0;
    if (marks) marks->get_ElementCount(&count);
    // Marks count from 1. One that cannot be fetched still gets a row, with an empty name, because
    // `Chosen` finds a mark by its row and a skipped one would shift all that follow.
    for (uint32_t index = 1; index <= count; ++index) {
      Ref<IMarkElement> mark;
      std::string name;
      if (marks->get_element(static_cast<int32_t>(index), &mark) == S_OK) mark->get_Name(&name);
      list_->addItem(ToQt(name));
    }
  }

 private:
  /// The mark of the list's current row, by its place among the marks.
  Ref<IMarkElement> Chosen(IMarkSurround& marks) const {
    Ref<IMarkElement> mark;
    // Row 0 is mark 1. The row is -1 when nothing is current, and the result is then null.
    if (list_->currentRow() >= 0) marks.get_element(list_->currentRow() + 1, &mark);
    return mark;
  }

  // The list is refilled and the map redrawn even when there were no marks to act on, so a stale
  // list empties itself. Refilling drops the current row, so an action has to call `Chosen` before
  // this point, as deleting does.
  void WithMarks(const std::function<void(IMarkSurround&)>& action) {
    if (const Ref<IMarkSurround> marks = CurrentMarks()) action(*marks);
    Reload();
    view_.Invalidate();
  }

  /// The marks are the current project's: none while there is no project.
  void OnMessage(int32_t message, const Variant&, int32_t*) {
    // Closing empties the list directly instead of asking for the marks of a project that is going
    // away.
    if (message == kProjectClosedMessage) list_->clear();
    if (message == kProjectLoadedMessage || message == kProjectPathMessage) Reload();
  }

  MapView& view_;
  QListWidget* list_ = MakeChild<QListWidget>(this);
  MessageListener listener_{std::bind_front(&MarksPanel::OnMessage, this)};
};

}  // namespace

void ShowMarksPanel(MapView& view) {
  if (!CLGetMainWindow()) return;
  // Found by the object name that the constructor sets, so a second call reuses the open panel.
  // Its parent is what gets shown and raised, since that is the pane around it.
  if (auto* const open = CLGetMainWindow()->findChild<MarksPanel*>(kPaneName)) {
    open->Reload();
    open->parentWidget()->show();
    open->parentWidget()->raise();
    return;
  }
  CLShowPane(MakeChild<MarksPanel>(view));
}

}  // namespace lumbra
