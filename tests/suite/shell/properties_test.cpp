/*
 * Works the property sheets and the symbol editor as a user would, then reads the outcome back
 * from the layer, the map or the record. InNextDialog has to come before the call that opens the
 * dialog, since that call returns only when the dialog has closed; the queued work runs meanwhile
 * and a dialog left open is cancelled. Other tests skip the dialogs and use the settings objects,
 * whose WriteTo returns an empty text on success and a complaint otherwise.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

#include "common/data/host/data_types.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/class_registry.h"
#include "platform/object/object.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "suite/shell/properties/layer_settings.h"
#include "suite/shell/properties/map_settings.h"
#include "suite/shell/properties/meta_page_provider.h"
#include "suite/shell/properties/property_sheet.h"
#include "suite/shell/properties/property_sheets.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/number_edit.h"
#include "suite/widgets/symbol_editors.h"
#include "tests/suite/shell/dialog_fixture.h"

namespace lumbra {
namespace {

using namespace testing;

// The drawing tests below expect this number to appear as pure red, both as a fill and as a line.
constexpr int32_t kRedColorNo = 0x01FF0000;

/// Notes the calls that it gets, each behind its own name.
class LoggingPage final : public Object<LoggingPage, IRLIPropertyPage> {
 public:
  LoggingPage(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}

  // A page answers S_FALSE for an object that it does not serve, and the sheet then leaves it out.
  HRESULT SetObject(IUnknown*) override { return OkOrFalse(name_ != "foreign"); }
  // The backslash separates tree levels, so the pages become children of one item "top".
  HRESULT get_Title(std::string* title) override { return Give(title, "top\\" + name_); }
  HRESULT CreatePage(QWidget* parent, QWidget** page) override { return Give(page, MakeChild<QWidget>(parent)); }
  HRESULT Refresh() override { return Note("fill", S_OK); }
  // The page named "refusing" still notes the call before it fails, which lets the log show how
  // far the sheet got.
  HRESULT Apply() override { return Note("apply", name_ == "refusing" ? E_INVALIDARG : S_OK); }

 private:
  HRESULT Note(const std::string& call, HRESULT result) {
    *log_ += name_ + ":" + call + " ";
    return result;
  }

  std::string name_;
  std::string* log_;
};

using PropertiesTest = DialogTest;

TEST_F(PropertiesTest, ASheetFillsAPageOnceAndAppliesOnlyFilledOnes) {
  std::string log;
  PropertySheet sheet("sheet", nullptr);
  for (const char* name : {"first", "foreign", "unseen", "refusing"}) sheet.AddPage(LoggingPage::Create(name, &log));

  InNextDialog([](QDialog& dialog) {
    QTreeWidget& titles = *dialog.findChild<QTreeWidget*>();
    const QTreeWidgetItem& top = *titles.topLevelItem(0);
    // Four pages were added, but "foreign" declined the object. A failing ASSERT leaves just this
    // lambda, and InNextDialog still closes the dialog, so the test cannot hang.
    ASSERT_EQ(top.childCount(), 3);
    // Visits "refusing" and goes back to "first", which was filled on opening and must not be
    // filled again. "unseen" is never visited.
    titles.setCurrentItem(top.child(2));
    titles.setCurrentItem(top.child(0));

    dialog.accept();
    // "first" is applied, then "refusing" fails, which keeps the sheet open and turns it to the
    // page at fault.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(titles.currentItem(), top.child(2));
  });
  EXPECT_TRUE(sheet.Run()) << "The first page was applied, although the user cancelled in the end.";
  EXPECT_EQ(log, "first:fill refusing:fill first:apply refusing:apply ");
}

TEST_F(PropertiesTest, TheGeneralPageWritesNothingUntilAllIsSound) {
  const Ref<IMapLayer> layer = desktop_.Layer("Blocks");
  InNextDialog([&](QDialog& dialog) {
    const QList<QDoubleSpinBox*> numbers = dialog.findChildren<QDoubleSpinBox*>();
    dialog.findChild<QLineEdit*>()->setText("街区");
    // The new minimum does not go with the maximum still in place, so the first accept is refused.
    // The name, though sound in itself, must not be written either.
    numbers[1]->setValue(0.00001234);
    dialog.accept();
    EXPECT_EQ(LayerNameOf(*layer), "Blocks");

    numbers[2]->setValue(8);
    dialog.accept();
  });
  EXPECT_TRUE(EditLayerProperties(*layer));

  // Exactly one message, from the first accept; the second one passes.
  EXPECT_THAT(user_.messages, ElementsAre(HasSubstr("显示比率")));
  EXPECT_THAT(desktop_.Outline(), StartsWith("街区"));
  // The small minimum has to come back exactly, so the number field may not round it to a few
  // decimals.
  EXPECT_EQ(GeneralSettings(*layer).values.scales, (ScaleLimits{0.00001234, 8}));
}

// A page that changed nothing counts as not applied, so that a sheet cancelled after a refusal changed nothing.
TEST_F(PropertiesTest, ARefusedFilterAndCancelChangeNothingUnlessAnotherPageWrote) {
  const Ref<IMapLayer> layer = desktop_.Layer("Pipes");
  // The first round types the name that the layer already has, so the general page changes
  // nothing. The second renames the layer before the filter page refuses.
  for (const std::string name : {"Pipes", "管道"}) {
    InNextDialog([&](QDialog& dialog) {
      dialog.findChild<QLineEdit*>()->setText(ToQt(name));
      QTreeWidget& titles = *dialog.findChild<QTreeWidget*>();
      titles.setCurrentItem(titles.findItems("过滤", Qt::MatchRecursive).front());
      const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
      // The edit field is found through its label, whose buddy it is, so the test does not depend
      // on the order of the fields.
      const auto label = std::ranges::find(labels, QString("条件(&C):"), &QLabel::text);
      ASSERT_NE(label, labels.end());
      static_cast<QLineEdit*>((*label)->buddy())->setText("管径 >>");
      dialog.accept();
      ASSERT_TRUE(dialog.isVisible());
      dialog.reject();
    });
    // False for "Pipes" and true for "管道": the rename was written before the refusal, and
    // cancelling does not take it back.
    EXPECT_EQ(EditLayerProperties(*layer), name != "Pipes") << name;
  }
  EXPECT_THAT(user_.messages, ElementsAre(HasSubstr("管径 >>"), HasSubstr("管径 >>")));
  EXPECT_EQ(LayerNameOf(*layer), "管道");
}

TEST_F(PropertiesTest, TextThatIsNoNumberTurnsBackToItsPageForCorrection) {
  const Ref<IMapLayer> layer = desktop_.Layer("Blocks");
  InNextDialog([&](QDialog& dialog) {
    QTreeWidget& titles = *dialog.findChild<QTreeWidget*>();
    QTreeWidgetItem* const general = titles.currentItem();
    QDoubleSpinBox* const maximum = dialog.findChildren<QDoubleSpinBox*>()[2];
    TypeOver(*maximum, "2e");
    // Moves the focus away and turns to another page first, so the unfinished number has to
    // survive both until the sheet is accepted.
    titles.setFocus();
    titles.setCurrentItem(titles.itemBelow(general));

    dialog.accept();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_.messages, ElementsAre("请输入一个有效的数字。"));
    EXPECT_EQ(titles.currentItem(), general);
    EXPECT_EQ(maximum->text(), "2e");
    // The faulty text is selected, ready to be typed over.
    EXPECT_EQ(maximum->findChild<QLineEdit*>()->selectedText(), "2e");

    // End drops the selection; otherwise the "3" would replace "2e" instead of making it "2e3",
    // which is 2000.
    QTest::keyClick(maximum, Qt::Key_End);
    QTest::keyClicks(maximum, "3");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_TRUE(EditLayerProperties(*layer));
  EXPECT_EQ(GeneralSettings(*layer).values.scales.maximum, 2e3);
}

TEST_F(PropertiesTest, DisplayAndLabelSettingsAreDrawnAndSurviveReopening) {
  {
    const Ref<IMapLayer> layer = desktop_.Layer("Blocks");
    DisplaySettings display(*layer);
    // Keeps the two names under which the option is stored and replaces only the record and its
    // switch.
    display.options.region = {display.options.region.switch_name, display.options.region.record_name,
                              PATTERN_INFOstruct{.fillclr = kRedColorNo}, /*used=*/true};
    // Only this option is set. After reopening it reads as false, while sizes_grow, left alone,
    // still reads as not chosen.
    display.options.pens_grow.value = 0;
    ASSERT_EQ(display.WriteTo(*layer), "");

    LabelPageSettings labels(*layer);
    labels.enabled = true;
    EXPECT_NE(labels.WriteTo(*layer), "") << "There is no field yet.";
    labels.record.spec = labels.fields.at(0);
    ASSERT_EQ(labels.WriteTo(*layer), "");
  }

  CQelProject* const project = CLGetGlobalQelData();
  const std::string file = ProjectFolder() / "water.qelproj";
  // The inner scope has let go of its layer by now. The three calls run from left to right, and a
  // failure stops the rest.
  ASSERT_TRUE(CXSaveProjectAs(project, file) && CXCloseProject(project) && CXOpenProject(project, file));

  const Ref<IMapLayer> layer = desktop_.Layer("Blocks");
  CLGoToRect({0, 0, 100, 100});
  EXPECT_EQ(desktop_.ColorAt({32, 8}), QColor(Qt::red));
  EXPECT_EQ(DisplaySettings(*layer).options.pens_grow.Chosen(), false);
  EXPECT_EQ(DisplaySettings(*layer).options.sizes_grow.Chosen(), std::nullopt);
  EXPECT_TRUE(LabelPageSettings(*layer).enabled);
  EXPECT_EQ(LabelPageSettings(*layer).record.spec, "名称");
}

TEST_F(PropertiesTest, AMapIsProjectedOnlyIntoAKnownSystem) {
  Ref<IMap> map;
  ASSERT_TRUE(CXGetMap(CLGetGlobalQelData(), &map));
  MapSettings settings(*map);
  settings.name = "水网";
  settings.projected = true;

  // Neither an empty target nor an unknown code is accepted, and the name set above must not reach
  // the map with them.
  for (const char* target : {"", "EPSG:0"}) {
    settings.target = target;
    EXPECT_NE(settings.WriteTo(*map), "") << target;
  }
  EXPECT_NE(MapSettings(*map).name, "水网");

  settings.target = " EPSG:4547 ";
  EXPECT_EQ(settings.WriteTo(*map), "");
  // The blanks around the code are gone from what the map keeps.
  EXPECT_THAT(MapSettings(*map), FieldsAre("水网", "", true, "EPSG:4547"));
}

TEST_F(PropertiesTest, EveryKindOfClassHasMetadata) {
  const std::tuple<CStoredCls*, int32_t, QString> cases[] = {
      {&data_.pipes, 2, "线简单要素类"}, {&data_.owners, 2, "对象类"}, {&data_.network, 1, "Pipes、Valves"}};
  for (const auto& [cls, pages, fact] : cases) {
    tagQelDataType type;
    std::vector<std::string> prog_ids;
    ASSERT_TRUE(DTGetDataType(cls, type));
    // Exactly one class must be registered for the type, and front() below relies on it.
    ASSERT_EQ(AptGetTypeProgID(type.type.ToString(), prog_ids), 1);

    const auto provider = CreateInstance<IMetaPageProvider>(prog_ids.front());
    int32_t count = 0;
    QWidget sheet;
    QWidget* page = nullptr;
    ASSERT_EQ(provider->Initialize({&data_.database, type.class_id}), S_OK);
    provider->GetPageCount(&count);
    // The sheet becomes the parent of the page and so deletes it when it goes out of scope at the
    // end of the round.
    ASSERT_EQ(provider->GetPage(0, &sheet, &page), S_OK);

    EXPECT_EQ(count, pages);
    EXPECT_THAT(page->findChildren<QLabel*>(), Contains(Property(&QLabel::text, fact)));
  }
}

TEST_F(PropertiesTest, ASymbolEditorChangesItsRecordOnlyWhenAccepted) {
  LINSTYLE_INFOstruct style{.linstyID = 1, .outpenw0 = 0.1f, .outclr0 = kRedColorNo, .xscale = 0.3f};
  LINSTYLE_INFOstruct expected = style;
  for (const bool accepted : {false, true}) {
    InNextDialog([accepted](QDialog& dialog) {
      dialog.findChild<QDoubleSpinBox*>()->setValue(40);
      if (accepted) dialog.accept();
    });
    EXPECT_EQ(_uiEditLinInfo(style), accepted);
    if (accepted) expected.outpenw0 = 40;
    // Compares the whole record, so fields that nobody touched, such as xscale with 0.3f, have to
    // come back exactly. In the first round the dialog is left open and InNextDialog cancels it.
    EXPECT_EQ(style, expected);
  }

  InNextDialog([this](QDialog& dialog) {
    auto* const width = dialog.findChild<QDoubleSpinBox*>();
    TypeOver(*width, "4e");
    // Return would accept the dialog, but "4e" is no number, so it stays open with the text kept,
    // and is cancelled afterwards.
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_.messages, ElementsAre("请输入一个有效的数字。"));
    EXPECT_EQ(width->text(), "4e");
  });
  EXPECT_FALSE(_uiEditLinInfo(style));
  EXPECT_EQ(style, expected);

  QImage cell(60, 30, QImage::Format_RGB32);
  cell.fill(Qt::white);
  QPainter painter(&cell);
  // The rectangle covers the rows 5 to 24. Its middle is red, and row 3 must stay white although
  // the pen is 40 wide by now.
  _uiDrawSymbol(painter, QRect(10, 5, 40, 20), style);
  EXPECT_EQ(cell.pixelColor(30, 15), QColor(Qt::red));
  EXPECT_EQ(cell.pixelColor(30, 3), QColor(Qt::white));
}

}  // namespace
}  // namespace lumbra
