#include <gmock/gmock.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/object/class_registry.h"
#include "platform/os/site.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "plugin/netlayer/ui/grade_table.h"
#include "plugin/netlayer/ui/layering_grid.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/property_page.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

using namespace testing;

constexpr std::string_view kPresetRows = "管径 ≥ 300 @(默认), 管径 ＜ 300 @0.5, 管径 ＜ 80 @2";

/// The graded-display page of a layer, as a sheet would show it, and a user's hands on it.
class OpenPage {
 public:
  explicit OpenPage(IUnknown* layer, HRESULT taken = S_OK) {
    QWidget* window = nullptr;
    EXPECT_EQ(page_->SetObject(layer), taken);
    page_->CreatePage(&sheet_, &window);
    page_->Refresh();
    sheet_.show();
    Desktop::Settle();
  }

  void Apply() { page_->Apply(); }
  CQelLayeringGrid& grid() { return *sheet_.findChild<CQelLayeringGrid*>(); }
  bool HasGrid() const { return sheet_.findChild<CQelLayeringGrid*>() != nullptr; }

  QAbstractButton& Button(const QString& text) {
    const auto buttons = sheet_.findChildren<QAbstractButton*>();
    return **std::ranges::find(buttons, text, &QAbstractButton::text);
  }

  /// From whichever list offers it. False when none that shows does.
  bool Choose(const QString& text) {
    for (QComboBox* const list : sheet_.findChildren<QComboBox*>()) {
      if (!list->isVisible() || !list->isEnabled() || list->findText(text) < 0) continue;
      list->setCurrentText(text);
      emit list->activated(list->currentIndex());
      Desktop::Settle();
      return true;
    }
    return false;
  }

  /// Leaves the editor open.
  void Type(int row, GradeTable::Column column, const QString& text) {
    grid().setCurrentIndex(grid().model()->index(row, column));
    grid().edit(grid().currentIndex());
    qobject_cast<QLineEdit*>(grid().indexWidget(grid().currentIndex()))->setText(text);
  }

  /// Tries the texts in turn in the dialog for the number of segments, and then cancels it if it is still open.
  void AskForSegments(const QStringList& attempts) {
    QTimer::singleShot(0, [&] {
      auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      for (const QString& attempt : attempts) {
        dialog->findChild<QLineEdit*>()->setText(attempt);
        dialog->accept();
      }
      if (dialog->isVisible()) dialog->reject();
    });
    Button("[修改]").click();
    Desktop::Settle();
  }

  QStringList Labels() const {
    QStringList texts;
    for (const QLabel* const label : sheet_.findChildren<QLabel*>()) texts << label->text();
    return texts;
  }

  /// The texts of the controls that can be used, as "启用管段分级显示, 分级数量：3".
  QStringList EnabledTexts() const {
    QStringList texts;
    for (const QLabel* const label : sheet_.findChildren<QLabel*>()) {
      if (label->isEnabled()) texts << label->text();
    }
    for (const QAbstractButton* const button : sheet_.findChildren<QAbstractButton*>()) {
      if (button->isEnabled()) texts << button->text();
    }
    for (const QComboBox* const list : sheet_.findChildren<QComboBox*>()) {
      if (list->isEnabled()) texts << "list";
    }
    return texts;
  }

  std::string Rows() {
    const QAbstractItemModel& table = *grid().model();
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
      rows << table.index(row, GradeTable::kValueColumn).data().toString() + " @" +
                  table.index(row, GradeTable::kScaleColumn).data().toString();
    }
    return FromQt(rows.join(", "));
  }

 private:
  Ref<IRLIPropertyPage> page_ = CreateInstance<IRLIPropertyPage>(CLSID_QelProp_NetLayering);
  QWidget sheet_;
};

class GradedPageTest : public Test {
 protected:
  void OpenNetwork() {
    CXAppendItem(CLGetGlobalQelData(), kProjectRootPath, data_.Url(data_.network));
    page_.emplace(desktop_->Layer("Net").get());
    page_->Button("启用管段分级显示").click();
  }

  /// 300 short pipes, each with a diameter and a material of its own.
  void AddPipesOfDistinctValues() {
    Transaction transaction(&data_.database);
    for (int64_t n = 0; n < 300; ++n) {
      const CRecord record = RecordFor(data_.pipes, {n, std::to_string(n)});
      data_.pipes.line_Append(CAnyLine({{0, 0}, {1, 1}}), &record, nullptr);
    }
    ASSERT_TRUE(transaction.Commit());
  }

  static Ref<IQelNetLayeringOptions> OptionsOf(const Ref<IMapLayer>& layer) {
    Ref<IQelNetLayeringOptions> options;
    layer.As<IQelNetLayer>()->get_LayeringOptions(&options);
    return options;
  }

  /// Whether anything is drawn where the pipe at this height runs, in a view of this width.
  bool PipeShows(double y, double width) {
    CLGoToRect(D_RECT::Around({30, y}, width / 2));
    const double pixel = 1 / desktop_->view().parameters().scale_x;
    return std::ranges::any_of(std::array{-pixel, 0.0, pixel}, [&](double shift) {
      return desktop_->ColorAt({30, y + shift}) != Qt::white;
    });
  }

  SampleDatabase data_;
  std::optional<Desktop> desktop_{std::in_place};
  std::optional<ScriptedUser> user_{std::in_place};
  std::optional<OpenPage> page_;
};

TEST_F(GradedPageTest, TheControlsFollowTheFieldAndRegrade) {
  OpenNetwork();
  EXPECT_EQ(page_->Rows(), kPresetRows);
  EXPECT_TRUE(page_->grid().isColumnHidden(GradeTable::kStyleColumn));

  page_->AskForSegments({"1", "1025", "many"});
  EXPECT_THAT(user_->messages,
              ElementsAre("分段数必须介于 2 与 1024 之间。", user_->messages.at(0), HasSubstr("整数")));
  EXPECT_EQ(page_->Rows(), kPresetRows);

  page_->AskForSegments({"2"});
  ASSERT_TRUE(page_->Choose("从小到大排列"));
  EXPECT_EQ(page_->Rows(), "管径 ≤ 250 @(默认), 管径 ＞ 250 @1");

  ASSERT_TRUE(page_->Choose("一值一级"));
  EXPECT_THAT(page_->Rows(), StartsWith("100 @0, 200 @0"));
  EXPECT_FALSE(page_->Button("[修改]").isVisible());

  ASSERT_TRUE(page_->Choose("材质"));
  EXPECT_EQ(page_->Rows(), "PE @0, 钢 @0, 铸铁 @0, (不在列出值范围内) @0");
  EXPECT_FALSE(page_->Choose("分段分级") || page_->Choose("从大到小排列"));

  page_->Button("启用管段分级显示").click();
  EXPECT_FALSE(page_->Choose("管径") || page_->grid().isEnabled());
  EXPECT_THAT(page_->EnabledTexts(), UnorderedElementsAre("分级数量：4", "启用管段分级显示"));
  EXPECT_EQ(ReadLayering(*OptionsOf(desktop_->Layer("Net"))).field_name, "");
}

TEST_F(GradedPageTest, TheGridHasThreeFixedColumnsAndThePageNoCaptions) {
  OpenNetwork();
  page_->Button("启用分级着色").click();
  const CQelLayeringGrid& grid = page_->grid();
  EXPECT_EQ(std::tuple(grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)), std::tuple(150, 80, 100));
  for (int column = 0; column < GradeTable::kColumnCount; ++column) {
    EXPECT_FALSE(grid.model()->index(0, column).data(Qt::ToolTipRole).isValid()) << column;
  }
  EXPECT_EQ(page_->Labels(), QStringList{"分级数量：3"});
}

TEST_F(GradedPageTest, AppliedGradesDrawTheMapAndAreThereAfterARestart) {
  OpenNetwork();
  page_->Button("启用分级着色").click();
  page_->Type(0, GradeTable::kValueColumn, "400");
  page_->Type(1, GradeTable::kScaleColumn, "1.5");
  page_->Apply();
  page_.reset();

  const std::string file = ProjectFolder() / "graded.qelproj";
  user_->files = {file};
  desktop_->Command("SaveProject");
  user_.reset();
  desktop_.emplace();
  user_.emplace();
  desktop_->Command("OpenProject", file);

  ASSERT_TRUE(desktop_->Layer("Net"));
  EXPECT_EQ(OpenPage(desktop_->Layer("Net").get()).Rows(), "管径 ≥ 400 @(默认), 管径 ＜ 400 @1.5, 管径 ＜ 80 @2");
  CLGoToRect({0, 0, 100, 100});
  EXPECT_EQ(desktop_->ColorAt({30, 80}), QColor(173, 89, 135));
  EXPECT_EQ(desktop_->ColorAt({30, 60}), QColor(91, 174, 189));
  EXPECT_TRUE(PipeShows(80, 1000));
  EXPECT_FALSE(PipeShows(60, 1000));
}

TEST_F(GradedPageTest, TooManyValuesFallBackToSegmentsOrLeaveNoGrades) {
  AddPipesOfDistinctValues();
  OpenNetwork();

  page_->Choose("一值一级");
  EXPECT_EQ(page_->Rows(), kPresetRows);
  page_->Apply();

  page_->Choose("材质");
  EXPECT_EQ(page_->Rows(), "");
  page_->Apply();
  EXPECT_THAT(user_->messages,
              ElementsAre(HasSubstr("\"管径\" 的不同值总数为 302"), HasSubstr("\"材质\" 的不同值总数为 303")));
  EXPECT_EQ(OpenPage(desktop_->Layer("Net").get()).Rows(), "") << "What the page showed is stored.";
}

TEST_F(GradedPageTest, ThePageFallsBackToSegmentsWhileTheBoxOnTooManyValuesIsOpen) {
  AddPipesOfDistinctValues();
  OpenNetwork();

  std::string rows_under_the_box;
  const auto box = _uiMessageBox.Replace([&](const Message&) {
    Desktop::Settle();
    rows_under_the_box = page_->Rows();
    return Answer::kOk;
  });
  page_->Choose("一值一级");
  EXPECT_EQ(rows_under_the_box, kPresetRows);
}

TEST_F(GradedPageTest, TheStoredFieldStaysBesideALongerNameAndWithoutData) {
  CATT_STRU fields;
  data_.pipes.att_GetStru(&fields);
  fields.AppendFld(CFIELD_HEAD::Of("管径2", FieldType::kLong));
  ASSERT_TRUE(data_.pipes.att_SetStru(fields));

  for (const std::string& url : {data_.Url(data_.network), data_.Url(data_.network) + "Gone"}) {
    const auto layer = CreateInstance<IMapLayer>(CLSID_QelNetLayer);
    layer.As<IDataItem>()->put_URL(url);
    WriteLayering(*OptionsOf(layer),
                  {.enable = 1, .field_name = "管径", .levels = {{.edge = Variant::I4(-5), .scale = 3}}});

    OpenPage page(layer.get());
    // Over data that cannot be opened no field is listed, so the grades leave the count alone.
    EXPECT_EQ(page.Labels(), QStringList{url.ends_with("Gone") ? "" : "分级数量：2"});
    page.Type(1, GradeTable::kValueColumn, "管径 ＞ -5");  // As it stands, so the sign is not lost.
    page.Apply();
    const Layering stored = ReadLayering(*OptionsOf(layer));
    EXPECT_THAT(stored, FieldsAre(1, "管径", 4, BySegment, BySegmentAsc, 0,
                                  ElementsAre(FieldsAre("管径 ＞ -5", Variant::I4(-5), 0, 3))));
  }
}

TEST_F(GradedPageTest, AScaleLeftAsShownKeepsTheDigitsThatItsTextLeavesOut) {
  const auto layer = CreateInstance<IMapLayer>(CLSID_QelNetLayer);
  layer.As<IDataItem>()->put_URL(data_.Url(data_.network));
  WriteLayering(*OptionsOf(layer),
                {.enable = 1, .field_name = "管径", .levels = {{.edge = Variant::I4(100), .scale = 1e-7}}});
  OpenPage page(layer.get());
  page.Type(1, GradeTable::kScaleColumn, "0");
  page.Apply();
  EXPECT_EQ(ReadLayering(*OptionsOf(layer)).levels.at(0).scale, 1e-7F);
}

TEST_F(GradedPageTest, APageMadeWithoutAPlaceForItsWindowStillLiesInTheSheet) {
  QWidget sheet;
  const auto page = CreateInstance<IRLIPropertyPage>(CLSID_QelProp_NetLayering);
  EXPECT_EQ(page->CreatePage(&sheet, nullptr), S_OK);
  EXPECT_EQ(sheet.children().size(), 1);
}

TEST_F(GradedPageTest, OnlyANetworkWithOptionsGetsAGrid) {
  const OpenPage of_a_plain_layer(CreateInstance<IUnknown>(CLSID_SFeatureLayer).get(), S_FALSE);
  EXPECT_FALSE(of_a_plain_layer.HasGrid());
  EXPECT_THAT(of_a_plain_layer.EnabledTexts(), ElementsAre("")) << "the count alone";
}

TEST_F(GradedPageTest, AGridComputesOnlyWhatIsStillAskedFor) {
  CXAppendItem(CLGetGlobalQelData(), kProjectRootPath, data_.Url(data_.network));
  const Ref<IMapLayer> network = desktop_->Layer("Net");
  const Ref<IQelNetLayeringOptions> options = OptionsOf(network);
  WriteLayering(*options, {.field_name = "材质", .mode = ByGroupValue, .levels = {{.edge = Variant::Text("PE")}}});
  CQelLayeringGrid grid;
  grid.SetLayer(network.As<IGroupLayer>());

  // Options for another field ask for a computation of their own, which the page makes.
  grid.SetField({"管径", FieldType::kLong});
  EXPECT_FALSE(grid.LoadFromOptions(*options));
  Desktop::Settle();
  EXPECT_THAT(grid.grades().entries, IsEmpty());

  grid.SetField({"材质", FieldType::kText});
  ASSERT_TRUE(grid.LoadFromOptions(*options));
  Desktop::Settle();
  EXPECT_THAT(grid.grades().entries, ElementsAre(Field(&tagLayeringEdge::value, Variant::Text("PE"))));

  grid.SetLayer(nullptr);
  grid.SetField({"管径", FieldType::kLong});
  Desktop::Settle();
  EXPECT_THAT(grid.grades().entries, IsEmpty()) << "without a network no grades are left";
}

}  // namespace
}  // namespace lumbra
