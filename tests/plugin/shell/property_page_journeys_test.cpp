#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/layer_restriction.h"
#include "lumbra/feature/topological/feature_layer_operations.h"
#include "platform/os/files.h"
#include "tests/plugin/shell/journey_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

/// Has `work` fill in the page of that title in the layer's property sheet, which the tree's menu opens. The sheet is
/// cancelled if it is still open afterwards.
void InPropertyPage(Desktop& desktop, std::string_view layer, const QString& title,
                    const std::function<void(QDialog&)>& work) {
  bool found_sheet = false;
  QTimer waiting;  // The menu runs first, and the sheet only once it is chosen.
  QObject::connect(&waiting, &QTimer::timeout, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || found_sheet) return;
    found_sheet = true;
    auto* const titles = dialog->findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> found = titles->findItems(title, Qt::MatchRecursive);
    if (found.size() == 1) {
      titles->setCurrentItem(found.front());
      work(*dialog);
    }
    EXPECT_EQ(found.size(), 1) << title.toStdString();
    if (dialog->isVisible()) dialog->reject();
  });
  waiting.start(10);
  desktop.Click(layer);
  ASSERT_TRUE(desktop.Choose("高级属性..."));
  EXPECT_TRUE(found_sheet);
}

/// The editor beside a label of a page in view.
template <class Editor>
Editor& EditorOf(QDialog& dialog, const QString& label) {
  for (QLabel* const name : dialog.findChildren<QLabel*>()) {
    if (name->text() == label && name->isVisibleTo(dialog.window())) {
      if (auto* const editor = qobject_cast<Editor*>(name->buddy())) return *editor;
      if (auto* const editor = name->buddy()->findChild<Editor*>()) return *editor;
    }
  }
  ADD_FAILURE() << "no editor beside " << label.toStdString();
  throw std::runtime_error("no editor");
}

QCheckBox& SwitchOf(QDialog& dialog, const QString& label) {
  for (QCheckBox* const box : dialog.findChildren<QCheckBox*>()) {
    if (box->text() == label && box->isVisibleTo(dialog.window())) return *box;
  }
  ADD_FAILURE() << "no switch " << label.toStdString();
  throw std::runtime_error("no switch");
}

TEST_F(JourneyTest, ALayersFilterNeedsASoundConditionAndIsSavedWithIt) {
  const auto filter = [&] {
    const auto kept = desktop_->Layer("Pipes").As<ILayerFilter>();
    std::string condition;
    D_RECT area;
    int16_t mode = 0, flag = 0;
    kept->GetAttCondition(&condition);
    kept->GetSpaRectCondition(&area, &mode, &flag);
    return fmt::format("{} | {} {} {} {} {} {}", condition, area.xmin, area.ymin, area.xmax, area.ymax, mode, flag);
  };
  const std::string none = filter();

  InPropertyPage(*desktop_, "Pipes", "过滤", [&](QDialog& dialog) {
    // The page says what the filter does not do.
    const QList<QLabel*> hints = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(hints, [](QLabel* hint) { return hint->text().contains("并不按它过滤"); }));
    EditorOf<QLineEdit>(dialog, "条件(&C):").setText("管径 >>");
    SwitchOf(dialog, "只显示矩形范围内的要素(&R)").setChecked(true);
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre(HasSubstr("管径 >>")));
    EXPECT_EQ(filter(), none) << "Nothing was written.";

    EditorOf<QLineEdit>(dialog, "条件(&C):").setText("管径 >= 200");
    for (const auto& [corner, value] : {std::pair{"最小 X:", 0}, {"最小 Y:", 0}, {"最大 X:", 100}, {"最大 Y:", 70}})
      EditorOf<QDoubleSpinBox>(dialog, corner).setValue(value);
    SwitchOf(dialog, "仅完全在范围内者(&I)").setChecked(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(filter(), "管径 >= 200 | 0 0 100 70 0 1");

  user_->answers = {Answer::kYes};
  user_->files = {file_};
  ASSERT_TRUE(desktop_->window().close());
  Restart();
  desktop_->Command("OpenLastProject");
  EXPECT_EQ(filter(), "管径 >= 200 | 0 0 100 70 0 1");

  // A spatial filter can be moved, not taken away.
  InPropertyPage(*desktop_, "Pipes", "过滤", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "条件(&C):").text(), "管径 >= 200");
    EXPECT_FALSE(SwitchOf(dialog, "只显示矩形范围内的要素(&R)").isEnabled());
    EditorOf<QLineEdit>(dialog, "条件(&C):").clear();
    EditorOf<QDoubleSpinBox>(dialog, "最小 Y:").setValue(50);
    EditorOf<QDoubleSpinBox>(dialog, "最大 Y:").setValue(100);
    dialog.accept();
  });
  EXPECT_EQ(filter(), " | 0 50 100 100 0 1");
}

TEST_F(JourneyTest, AFeatureLayerShowsNotesOfAFieldAndTakesADisplayMode) {
  desktop_->Command("AppendItem", "", data_.Url(data_.features));
  const Ref<IFeatureLayer> layer = desktop_->Layer("Features").As<IFeatureLayer>();
  ASSERT_TRUE(layer);

  InPropertyPage(*desktop_, "Features", "动态注记", [&](QDialog& dialog) {
    EditorOf<QComboBox>(dialog, "显示方式(&D):").setCurrentText("显示符号");
    SwitchOf(dialog, "显示动态注记(&E)").setChecked(true);
    EditorOf<QComboBox>(dialog, "注记字段(&F):").setEditText("");
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre("请选择注记字段。"));

    EXPECT_EQ(EditorOf<QComboBox>(dialog, "注记字段(&F):").findText("名称"), 0) << "The fields are offered.";
    EditorOf<QComboBox>(dialog, "注记字段(&F):").setEditText("名称");
    EditorOf<QDoubleSpinBox>(dialog, "字高(&H):").setValue(12);
    dialog.accept();
  });
  const auto note = [&] {
    std::string field;
    int16_t mode = 0, size = 0;
    int32_t font = 0, colour = 0, on = 0;
    layer->get_DynamicNote(&on);
    layer->GetDynNoteInfo(&field, &mode, &font, &size, &colour);
    return fmt::format("{} {} {}", on, field, size);
  };
  EXPECT_EQ(note(), "1 名称 12");
  int32_t mode = 0, symbols = 0;
  layer.As<IFeatureLayerOperations>()->get_DisplayMode(&mode);
  layer->get_DispSymbolFlag(&symbols);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(symbols, 1) << "A display mode switches the symbols on.";

  desktop_->Command("SaveProjectAs", file_);
  desktop_->Command("CloseProject");
  desktop_->Command("OpenProject", file_);
  const Ref<IFeatureLayer> reopened = desktop_->Layer("Features").As<IFeatureLayer>();
  std::string field;
  int16_t kept_mode = 0, size = 0;
  int32_t font = 0, colour = 0, on = 0;
  reopened->get_DynamicNote(&on);
  reopened->GetDynNoteInfo(&field, &kept_mode, &font, &size, &colour);
  EXPECT_EQ(fmt::format("{} {} {}", on, field, size), "1 名称 12");
}

TEST_F(JourneyTest, ALayersLoginChangesWithoutItsPasswordEverShowingOrBeingSaved) {
  constexpr char kPassword[] = "open-sesame";
  const Ref<IMapLayer> layer = desktop_->Layer("Pipes");
  const auto login = [&] {
    std::string server, name, password;
    int32_t database = 0, cls = 0;
    As<ILayerLogin>(layer.get())->GetGDBLogInfo(&server, &database, &name, &password, &cls);
    return std::tuple{server, database, name, password, cls};
  };
  const auto [server, database, name, password, cls] = login();

  InPropertyPage(*desktop_, "Pipes", "数据连接", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "数据服务器(&S):").text(), ToQt(server));
    EditorOf<QLineEdit>(dialog, "数据服务器(&S):").clear();
    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_->messages, ElementsAre("请填写数据服务器。"));

    EditorOf<QLineEdit>(dialog, "数据服务器(&S):").setText(ToQt(server));
    EditorOf<QLineEdit>(dialog, "用户名(&U):").setText("anna");
    QLineEdit& typed = EditorOf<QLineEdit>(dialog, "新密码(&P):");
    EXPECT_EQ(typed.echoMode(), QLineEdit::Password);
    typed.setText(kPassword);
    dialog.accept();
  });
  EXPECT_EQ(login(), std::tuple(server, database, std::string("anna"), std::string(kPassword), cls));
  EXPECT_NE(desktop_->ColorAt({50, 20}), Qt::white) << "The open layer still draws.";

  desktop_->Command("SaveProjectAs", file_);
  EXPECT_THAT(ReadFile(file_).value_or(""), Not(HasSubstr(kPassword)));
  desktop_->Command("CloseProject");
  desktop_->Command("OpenProject", file_);
  InPropertyPage(*desktop_, "Pipes", "数据连接", [&](QDialog& dialog) {
    EXPECT_EQ(EditorOf<QLineEdit>(dialog, "用户名(&U):").text(), "anna");
    for (const QLineEdit* const editor : dialog.findChildren<QLineEdit*>()) {
      EXPECT_THAT(FromQt(editor->text()), Not(HasSubstr(kPassword)));
    }
  });
}

}  // namespace
}  // namespace lumbra
