#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "suite/project/items/data_item.h"
#include "suite/project/project_library.h"
#include "suite/shell/data/attribute_table.h"
#include "suite/shell/data/field_table.h"
#include "suite/shell/data/structure_dialog.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_selector.h"
#include "suite/widgets/qt_types.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

class AttributeTableTest : public DialogTest {
 protected:
  AttributeTableTest() {
    Command("SetItemEditable", "Pipes");
    Command("BrowseAttTable", "Pipes");
  }

  QTableView* Table() { return desktop_.window().findChild<QTableView*>(); }
  QModelIndex Cell(int row, int column) { return Table()->model()->index(row, column); }

  bool Type(int row, int column, const QString& text) {
    const bool taken = Table()->model()->setData(Cell(row, column), text);
    Desktop::Settle();
    return taken;
  }

  int32_t Ask(int32_t message, CStoredCls& cls) {
    const tagQelDataItem item{.object = &cls};
    int32_t answer = 0;
    AmpSendMessage(message, Variant::Address(&item), &answer);
    return answer;
  }
};

TEST_F(AttributeTableTest, StoresOnlyWhatFitsAndOnlyWhileTheLayerIsEditable) {
  EXPECT_EQ(Cell(1, 1).data(), "PE");
  EXPECT_TRUE(Type(1, 1, "球墨铸铁"));
  EXPECT_EQ(Cell(1, 1).data(), "球墨铸铁");

  EXPECT_FALSE(Type(1, 0, "粗"));
  EXPECT_FALSE(Type(1, 1, QString(300, 'x')));
  EXPECT_THAT(user_.messages, ElementsAre(HasSubstr("不是有效的"), HasSubstr("最多容纳")));

  Command("SetItemVisible", "Pipes");
  EXPECT_FALSE(Cell(1, 0).flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(Type(1, 0, "250"));
  EXPECT_EQ(PipeValue(2, "管径") + PipeValue(2, "材质"), "200球墨铸铁");
}

TEST_F(AttributeTableTest, ShowsWhatMeetsTheConditionAndGoesToAnObject) {
  tagQelDataItem item;
  ASSERT_TRUE(CXGetInfoByDcPath(CLGetGlobalQelData(), desktop_.PathOf("Pipes"), &item));
  EXPECT_LT(CLSendQueryDataList(item.object, "管径 > 999", "none"), 0);
  EXPECT_EQ(CLSendQueryDataList(item.object, "管径 > 250", "large"), 2);
  EXPECT_THAT(desktop_.window().findChildren<QTableView*>(), SizeIs(1));
  Desktop::Settle();

  emit Table()->verticalHeader()->sectionDoubleClicked(1);
  EXPECT_NEAR(desktop_.view().Extent().Centre().x, 50, 1);
  EXPECT_NEAR(desktop_.view().Extent().Centre().y, 80, 1);
}

TEST_F(AttributeTableTest, ShowsOnlyTheSelectedAndSelectsItsRowsOnTheMap) {
  CLGoToRect({0, 0, 100, 100});
  const QColor highlight(0, 200, 255);
  const auto highlighted = [&] {
    std::string marks;
    for (const double y : {20, 40, 60, 80}) marks += desktop_.ColorAt({50, y}) == highlight ? '#' : '.';
    return marks;
  };
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("点选"));
  desktop_.ClickMap({50, 40});
  ASSERT_EQ(highlighted(), ".#..");

  auto* const only_selected = desktop_.window().findChild<QCheckBox*>();
  ASSERT_TRUE(only_selected);
  only_selected->setChecked(true);
  EXPECT_EQ(Table()->model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 0).data(), "200");
  desktop_.ClickMap({50, 80}, Qt::ShiftModifier);
  EXPECT_EQ(Table()->model()->rowCount(), 2) << "The rows follow the selection while the box is ticked.";
  EXPECT_THAT(FromQt(Table()->parentWidget()->findChild<QLabel*>()->text()), HasSubstr("共 2 条"));
  only_selected->setChecked(false);
  ASSERT_EQ(Table()->model()->rowCount(), 4);

  Table()->selectionModel()->select(QItemSelection(Cell(2, 0), Cell(3, 0)),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_EQ(highlighted(), "..##");

  emit Table()->verticalHeader()->sectionDoubleClicked(0);
  EXPECT_NEAR(desktop_.view().Extent().Centre().y, 20, 1);
  EXPECT_EQ(desktop_.ColorAt({50, 20}), QColor(255, 140, 0));  // Flashing.
  QTest::qWait(600);
  EXPECT_EQ(desktop_.ColorAt({50, 20}), highlight);
}

TEST_F(AttributeTableTest, APickedRowSelectsItAloneAndTheMapsSelectionUnpicksIt) {
  CLGoToRect({0, 0, 100, 100});
  const auto selected = [&] {
    return MapSelector::SelectedIn(*desktop_.Layer("Pipes").As<ILayerSelection>()).value_or(std::vector<ObjectId>());
  };
  const auto pick = [&](int row) {
    Table()->selectionModel()->select(Cell(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Desktop::Settle();
  };
  ASSERT_TRUE(desktop_.ChooseFromMenuBar("点选"));
  desktop_.ClickMap({50, 40});
  desktop_.ClickMap({50, 80}, Qt::ShiftModifier);
  auto* const only_selected = desktop_.window().findChild<QCheckBox*>();
  only_selected->setChecked(true);
  ASSERT_EQ(Table()->model()->rowCount(), 2);

  pick(1);
  EXPECT_THAT(selected(), ElementsAre(4));
  EXPECT_EQ(Table()->model()->rowCount(), 2) << "The rows stay while one of them is picked.";

  only_selected->setChecked(false);
  pick(0);
  ASSERT_THAT(selected(), ElementsAre(1));
  desktop_.ClickMap({50, 60});
  EXPECT_THAT(selected(), ElementsAre(3));
  EXPECT_FALSE(Table()->selectionModel()->hasSelection());
}

TEST_F(AttributeTableTest, AnswersForItsOwnClassHoweverThatWasOpened) {
  EXPECT_EQ(Ask(kDataInUseMessage, data_.blocks), 0);
  EXPECT_EQ(Ask(kReleaseDataMessage, data_.blocks), 0);
  EXPECT_EQ(Ask(kDataInUseMessage, data_.pipes), 1);

  EXPECT_EQ(Ask(kReleaseDataMessage, data_.pipes), 0);
  EXPECT_FALSE(Table());
}

TEST_F(AttributeTableTest, GoesWithItsItemAndWithItsProject) {
  Command("BrowseAttTable", "Blocks");
  Command("RemoveItem", "Pipes");
  ASSERT_THAT(desktop_.window().findChildren<QTableView*>(), SizeIs(1));
  EXPECT_EQ(Cell(0, 0).data(), "东区");

  user_.answers = {Answer::kNo};
  desktop_.Command("CloseProject");
  EXPECT_FALSE(Table());
}

class StructureTest : public DialogTest {
 protected:
  enum Column { kName, kAlias, kType, kLength };

  /// Makes the changes in the dialog of the pipes and accepts it.
  bool Edit(std::function<void(FieldTable&)> change) {
    InNextDialog([change](QDialog& dialog) {
      change(*static_cast<FieldTable*>(dialog.findChild<QTableView*>()));
      dialog.accept();
    });
    return _uiEditAttStru(&data_.pipes, /*read_only=*/false);
  }

  static bool Set(FieldTable& table, int row, Column column, const QVariant& value) {
    return table.model()->setData(table.model()->index(row, column), value);
  }

  CATT_STRU Stored() {
    CATT_STRU structure;
    data_.pipes.att_GetStru(&structure);
    return structure;
  }
};

TEST_F(StructureTest, AddsFieldsWithoutAskingAndKeepsTheValues) {
  EXPECT_FALSE(Edit([](FieldTable&) {}));
  EXPECT_TRUE(Edit([](FieldTable& table) {
    table.AppendField();
    const int added = table.fields().size() - 1;
    table.findChild<QLineEdit*>()->setText("埋深");
    EXPECT_TRUE(table.FinishEditing());
    Set(table, added, kType, static_cast<int>(FieldType::kDouble));
    Set(table, 0, kAlias, "口径");
    Set(table, 1, kLength, 200);
  }));

  const CATT_STRU stored = Stored();
  EXPECT_EQ(stored.fields.back().name, "埋深");
  EXPECT_EQ(stored.fields.back().type, FieldType::kDouble);
  EXPECT_EQ(AliasOf(stored.fields[0]), "口径");
  EXPECT_EQ(PipeValue(3, "管径") + PipeValue(3, "材质") + PipeValue(3, "mpLayer"), "300铸铁2");
  EXPECT_THAT(user_.messages, IsEmpty());
}

TEST_F(StructureTest, LosesValuesOnlyWithConsentAndNeverByHalves) {
  const CATT_STRU before = Stored();
  const auto remove_first = [](FieldTable& table) {
    table.setCurrentIndex(table.model()->index(0, kName));
    table.RemoveCurrentField();
  };

  user_.answers = {Answer::kNo, Answer::kYes};
  EXPECT_FALSE(Edit(remove_first));
  EXPECT_FALSE(Edit([&](FieldTable& table) {
    remove_first(table);
    Set(table, 0, kType, static_cast<int>(FieldType::kLong));
  }));
  EXPECT_THAT(user_.messages, ElementsAre(HasSubstr("管径"), HasSubstr("管径、材质"), HasSubstr("无法修改")));
  EXPECT_FALSE(Edit([](FieldTable& table) {
    table.AppendField();
    table.findChild<QLineEdit*>()->setText("材质");
  }));
  EXPECT_EQ(Stored(), before);

  user_.answers = {Answer::kYes};
  EXPECT_TRUE(Edit(remove_first));
  EXPECT_EQ(Stored().FieldIndex("管径"), -1);
}

TEST(FieldListTest, NamesNeverLeadToAnotherFieldsValues) {
  CFIELD_HEAD hidden = CFIELD_HEAD::Of("Secret", FieldType::kLong);
  hidden.flags = CFIELD_HEAD::kHidden;
  FieldList fields({CFIELD_HEAD::Of("Gone", FieldType::kLong), CFIELD_HEAD::Of("Kept", FieldType::kLong), hidden});
  fields.Remove(0);
  fields.Append();

  ASSERT_EQ(fields.size(), 2);
  EXPECT_FALSE(fields.Rename(0, "Other"));
  for (const char* name : {" ", "kept", "Gone", "SECRET"}) EXPECT_FALSE(fields.Rename(1, name)) << name;
}

}  // namespace
}  // namespace lumbra
