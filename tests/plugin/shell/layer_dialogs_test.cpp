#include <gmock/gmock.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "platform/framework/document_item.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "plugin/shell/dialogs/html_view.h"
#include "plugin/shell/dialogs/multi_layer_dialog.h"
#include "plugin/shell/dialogs/multi_layer_settings.h"
#include "suite/widgets/qt_types.h"
#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {
namespace {

using namespace testing;

class LayerDialogsTest : public Test {
 protected:
  LayerDialogsTest() { desktop_.Command("AppendItem", "", data_.Url(data_.names) + ";" + data_.Url(data_.network)); }

  /// Has `use` work on the next modal dialog, which then ends with `result`.
  static void InNextDialog(QDialog::DialogCode result, std::function<void(QDialog&)> use) {
    QTimer::singleShot(0, [=] {
      auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      use(*dialog);
      dialog->done(result);
    });
  }

  static QCheckBox& Box(QDialog& dialog, const QString& start) {
    const auto boxes = dialog.findChildren<QCheckBox*>();
    return **std::ranges::find_if(boxes, [&](QCheckBox* box) { return box->text().startsWith(start); });
  }

  std::pair<double, double> ScalesOf(std::string_view name) {
    std::pair<double, double> scales;
    desktop_.Layer(name)->get_MinScale(&scales.first);
    desktop_.Layer(name)->get_MaxScale(&scales.second);
    return scales;
  }

  SampleDatabase data_;
  Desktop desktop_;
  ScriptedUser user_;
};

TEST_F(LayerDialogsTest, OnlyTickedSettingsReachTheLayersInsideAGroup) {
  desktop_.Layer("Pipes")->put_MaxScale(70);
  desktop_.Layer("Valves")->put_MaxScale(90);
  const auto edit = [](QDialog& dialog) {
    Box(dialog, "最小显示比率").click();
    for (auto* number : dialog.findChildren<QDoubleSpinBox*>()) number->setValue(2.5);
  };

  InNextDialog(QDialog::Rejected, edit);
  EXPECT_FALSE(EditLayersDisplay({desktop_.Layer("Net")}));
  EXPECT_THAT(ScalesOf("Pipes"), Pair(0, 70));

  InNextDialog(QDialog::Accepted, edit);
  EXPECT_TRUE(EditLayersDisplay({desktop_.Layer("Net")}));
  EXPECT_THAT(ScalesOf("Pipes"), Pair(2.5, 70));
  EXPECT_THAT(ScalesOf("Valves"), Pair(2.5, 90));
  EXPECT_EQ(ScalesOf("Net").first, 0);

  InNextDialog(QDialog::Rejected, [](QDialog& dialog) { EXPECT_FALSE(Box(dialog, "小于此").isEnabled()); });
  EditLayersDisplay({desktop_.Layer("Names")});
}

TEST_F(LayerDialogsTest, TextThatIsNoNumberKeepsTheDialogOpenForCorrection) {
  InNextDialog(QDialog::Accepted, [this](QDialog& dialog) {
    Box(dialog, "最小显示比率").click();
    auto* const number = dialog.findChildren<QDoubleSpinBox*>().front();
    TypeOver(*number, "2e");
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_THAT(user_.messages, ElementsAre("请输入一个有效的数字。"));
    EXPECT_EQ(number->text(), "2e");

    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClicks(number, "5");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_TRUE(EditLayersDisplay({desktop_.Layer("Pipes")}));
  EXPECT_EQ(ScalesOf("Pipes").first, 2e5);
}

TEST_F(LayerDialogsTest, ThresholdsAreForSimpleFeatureLayersAndKeepTheirScaleWhenOff) {
  const Ref<IMapLayer> names = desktop_.Layer("Names");
  const Ref<IMapLayer> pipes = desktop_.Layer("Pipes");
  names->put_LayerState(kLayerSelectable);
  SetPropertyOf(pipes.get(), "USENOSYMBOLDRAW", Variant::Bool(true));
  SetPropertyOf(pipes.get(), "SCALENOSYMBOLDRAW", Variant::R8(4));

  MultiLayerSettings settings({names, pipes});
  EXPECT_THAT(settings.no_symbols.value, FieldsAre(true, 4));
  settings.state.ticked = true;
  settings.no_symbols = {true, {.on = false, .scale = 9}};
  settings.constant_size = {true, {.on = true, .scale = 6}};
  settings.Write();

  EXPECT_EQ(LayerStateOf(*pipes), kLayerInvisible);
  EXPECT_EQ(PropertyOf(pipes.get(), "USENOSYMBOLDRAW"), Variant::Bool(false));
  EXPECT_EQ(PropertyOf(pipes.get(), "SCALENOSYMBOLDRAW"), Variant::R8(4));
  EXPECT_EQ(PropertyOf(pipes.get(), "CONSTSYBOLSIZE"), Variant::R8(6));
  EXPECT_NE(PropertyOf(names.get(), "CONSTSYBOLSIZE"), Variant::R8(6));
  EXPECT_EQ(MultiLayerSettings({pipes, names, pipes}).layer_count(), 3U) << "a layer given twice is written twice";
}

TEST_F(LayerDialogsTest, TheMetadataSheetHasTheProvidersPages) {
  int pages = 0;
  InNextDialog(QDialog::Rejected, [&](QDialog& sheet) { pages = sheet.findChild<QTabWidget*>()->count(); });
  desktop_.Command("SetMetaData", "@" + desktop_.PathOf("Names"));
  EXPECT_EQ(pages, 2);
}

class WebFrameTest : public Test {
 protected:
  WebFrameTest() {
    ReplaceFile(SiteFolder() / "first.html", R"(<title>First</title><p><a target="_blank" href="second.html">away</a>
                                                <p><a href="second.html" target='_self'>on</a>)");
    ReplaceFile(SiteFolder() / "second.html", ToGbk("<title>第二页</title>"));
  }

  static std::string UrlOf(std::string_view file) { return "file://" + (SiteFolder() / file).string(); }

  CInplaceHtmlView& Open(std::string_view url, std::string_view argument = {}) {
    desktop_.Command("OpenUrl", argument, url);
    auto* const view = desktop_.window().findChild<CInplaceHtmlView*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->documentTitle().isEmpty(); }));
    return *view;
  }

  static QString LinkOf(CInplaceHtmlView& view, const QString& text) {
    return view.document()->find(text).charFormat().anchorHref();
  }

  Desktop desktop_;
};

TEST_F(WebFrameTest, ItFollowsThePagesTitleAndHoldsItsOwnerUntilClosed) {
  CInplaceHtmlView& view = Open(UrlOf("first.html"));
  const QPointer<QWidget> frame = view.window();
  EXPECT_EQ(frame->size(), QSize(900, 500));
  EXPECT_EQ(frame->windowTitle(), "First");
  EXPECT_EQ(QApplication::activeModalWidget(), frame);
  EXPECT_EQ(LinkOf(view, "away"), "");

  emit view.anchorClicked(LinkOf(view, "on"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->windowTitle() == "第二页"; }));

  frame->close();
  Desktop::Settle();
  EXPECT_FALSE(frame || QApplication::activeModalWidget());
}

TEST_F(WebFrameTest, TheMenuAsksForTheAddressAndOpensNothingWhenCancelled) {
  std::optional<std::string> typed;
  const auto asked = AskForText.Replace([&](const TextQuestion& question) {
    EXPECT_EQ(question.caption, "打开网址");
    return typed;
  });
  EXPECT_EQ(desktop_.window().RunCommand("OpenUrl"), S_FALSE);
  EXPECT_EQ(desktop_.window().findChild<CInplaceHtmlView*>(), nullptr);

  typed = UrlOf("first.html");
  desktop_.window().RunCommand("OpenUrl");
  auto* const view = desktop_.window().findChild<CInplaceHtmlView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->documentTitle() == "First"; }));
  view->window()->close();
  Desktop::Settle();
}

TEST_F(WebFrameTest, APageFromTheWebGetsItsPicturesButNoFiles) {
  QImage red(60, 60, QImage::Format_RGB32);
  red.fill(Qt::red);
  QBuffer picture;
  ASSERT_TRUE(red.save(&picture, "PNG") && red.save(ToQt((SiteFolder() / "secret.png").string())));
  const QByteArray page = "<title>Web</title><h2>供水管网</h2><img src='" +
                          QByteArray::fromStdString(UrlOf("secret.png")) + "'><img src='red.png'>";

  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    QTcpSocket* const socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
      socket->write("HTTP/1.0 200 OK\r\n\r\n" + (socket->readAll().contains("red.png") ? picture.data() : page));
      socket->disconnectFromHost();
    });
  });

  CInplaceHtmlView& view = Open("http://127.0.0.1:" + std::to_string(server.serverPort()) + "/");
  const auto width_of = [&](const QString& name) {
    return view.document()->resource(QTextDocument::ImageResource, name).value<QImage>().width();
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return width_of("red.png") == red.width(); }));
  EXPECT_EQ(width_of(ToQt(UrlOf("secret.png"))), 1);
}

TEST_F(WebFrameTest, AGivenTitleAndSizeStayAndAMissingPageIsExplained) {
  CInplaceHtmlView& view = Open(UrlOf("absent.html"), "帮助;800,600;");
  EXPECT_THAT(FromQt(view.toPlainText()), HasSubstr("无法显示网页"));
  EXPECT_EQ(view.window()->windowTitle(), "帮助");
  EXPECT_EQ(view.window()->minimumSize(), QSize(800, 600));
  EXPECT_EQ(view.window()->maximumSize(), QSize(800, 600));
}

}  // namespace
}  // namespace lumbra
