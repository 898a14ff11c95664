#include "suite/shell/data/structure_dialog.h"

#include <fmt/format.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/utility/wait_cursor.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/object/text.h"
#include "suite/shell/data/field_table.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/icons.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr QSize kFirstSize(640, 460);

bool UserAcceptsLoss(const std::vector<std::string>& fields) {
  const std::string question =
      fmt::format("下列字段已有的值将被删除、截短或转换，且无法撤销：\n{}\n是否继续？", Join(fields, "、"));
  return fields.empty() || AskYesNo(question);
}

class StructureDialog final : public QDialog {
 public:
  StructureDialog(CTableCls& cls, const CATT_STRU& structure, bool read_only)
      : QDialog(DialogParent()), cls_(cls), table_(MakeChild<FieldTable>(structure, read_only, this)) {
    setWindowTitle(tr("属性结构 - %1").arg(ToQt(cls.GetSpaceName())));
    resize(kFirstSize);

    auto* const tools = MakeChild<QHBoxLayout>();
    if (!read_only) {
      tools->addWidget(MakeTool("new", tr("添加字段(&A)"), &FieldTable::AppendField));
      tools->addWidget(MakeTool("deletelayer", tr("删除字段(&D)"), &FieldTable::RemoveCurrentField));
      tools->addStretch();
    }
    tools->addWidget(MakeChild<QLabel>(read_only ? tr("图层不可编辑，属性结构只读。")
                                                 : tr("双击单元格修改；已有字段不能改名，可设别名。")));

    auto* const layout = MakeChild<QVBoxLayout>(this);
    layout->addLayout(tools);
    layout->addWidget(table_);
    layout->addWidget(read_only ? MakeDialogButtons(*this, QDialogButtonBox::Close) : MakeDialogButtons(*this));
  }

  /// Stays open when the change fails, and counts as rejected when there was none.
  void accept() override {
    if (!table_->FinishEditing()) return;

    const FieldList& fields = table_->fields();
    if (!fields.IsChanged()) return reject();
    if (cls_.GetObjCount() > 0 && !UserAcceptsLoss(fields.FieldsAtRisk())) return;

    if (Write(fields)) return QDialog::accept();
    _uiMsgError("无法修改属性结构\n" + LastGeodbError().reason);
  }

 private:
  QPushButton* MakeTool(std::string_view icon, const QString& text, void (FieldTable::*action)()) {
    auto* const button = MakeChild<QPushButton>(IconNamed(icon), text, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, table_, action);
    return button;
  }

  bool Write(const FieldList& fields) {
    const CQelWaitCursor waiting;
    return fields.WriteTo(cls_);
  }

  CTableCls& cls_;
  FieldTable* table_;
};

}  // namespace

bool _uiEditAttStru(CStoredCls* cls, bool read_only) {
  auto* const table = dynamic_cast<CTableCls*>(cls);
  CATT_STRU structure;
  if (!table || !table->att_GetStru(&structure)) {
    _uiMsgInfo("该数据没有属性结构。");
    return false;
  }

  StructureDialog dialog(*table, structure, read_only);
  if (RunDialog(dialog) != QDialog::Accepted) return false;

  EHInvalidate();
  return true;
}

}  // namespace lumbra
