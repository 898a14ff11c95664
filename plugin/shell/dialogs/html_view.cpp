#include "plugin/shell/dialogs/html_view.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include "platform/os/encoding.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr int kTimeoutMilliseconds = 30'000;
constexpr qint64 kLargestDownload = 32 << 20;
constexpr int kPageMargin = 16;

/// Pages that are not UTF-8 are taken for GBK.
QString DecodePage(const QByteArray& bytes) {
  const std::string_view text(bytes.data(), bytes.size());
  return IsUtf8(text) ? ToQt(text) : ToQt(FromGbk(text));
}

/// Qt's documents forget a link's target, so links into other windows lose their address beforehand.
QString WithoutNewWindowLinks(QString html) {
  static const QRegularExpression kLink(R"(<a\s(?:[^<>]*\s)?target\s*=\s*+["']?+(?!_self|_top|_parent|["'])[^<>]*>)",
                                        QRegularExpression::CaseInsensitiveOption);
  return html.replace(kLink, "<a>");
}

QImage Placeholder() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

CInplaceHtmlView::CInplaceHtmlView(QWidget* parent)
    : QTextBrowser(parent), network_(MakeChild<QNetworkAccessManager>(this)) {
  setFrameShape(QFrame::NoFrame);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setOpenLinks(false);
  document()->setDocumentMargin(kPageMargin);
  network_->setTransferTimeout(kTimeoutMilliseconds);
  connect(this, &QTextBrowser::anchorClicked, this, &CInplaceHtmlView::FollowLink);
}

void CInplaceHtmlView::Navigate(const QUrl& url) {
  ++visit_;
  Fetch(url, [this](const Download& page) { ShowPage(page); });
}

void CInplaceHtmlView::Fetch(const QUrl& url, std::function<void(const Download&)> done) {
  QNetworkReply* const reply = network_->get(QNetworkRequest(url));
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
    if (received > kLargestDownload) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, visit = visit_, done = std::move(done)] {
    reply->deleteLater();
    if (visit != visit_) return;
    const bool failed = reply->error() != QNetworkReply::NoError;
    done({reply->url(), failed ? QByteArray() : reply->readAll(), failed ? reply->errorString() : QString()});
  });
}

void CInplaceHtmlView::ShowPage(const Download& page) {
  ++visit_;
  page_url_ = page.url;
  requested_pictures_.clear();
  document()->clear();

  if (page.error.isEmpty()) {
    setHtml(WithoutNewWindowLinks(DecodePage(page.bytes)));
    scrollToAnchor(page.url.fragment());
  } else {
    setHtml(tr("<title>无法显示网页</title><h2>无法显示网页</h2><p>%1</p>").arg(page.error.toHtmlEscaped()));
  }
  emit TitleChanged(documentTitle());
}

void CInplaceHtmlView::FollowLink(const QUrl& link) {
  const QUrl url = page_url_.resolved(link);
  if (url.hasFragment() && url.matches(page_url_, QUrl::RemoveFragment)) {
    scrollToAnchor(url.fragment());
  } else if (PageMayReach(url)) {
    Navigate(url);
  }
}

bool CInplaceHtmlView::PageMayReach(const QUrl& url) const {
  return url.scheme() == "http" || url.scheme() == "https" || (url.isLocalFile() && page_url_.isLocalFile());
}

// The answer is never null, since the document would then look for a file of that name by itself.
QVariant CInplaceHtmlView::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return QString(" ");

  const QUrl url = page_url_.resolved(name);
  if (url.scheme() == "data" || PageMayReach(url)) {
    if (requested_pictures_.contains(url)) return Placeholder();
    requested_pictures_.insert(url);
    Fetch(url, [this, name](const Download& download) {
      const QImage picture = QImage::fromData(download.bytes);
      if (picture.isNull()) return;
      document()->addResource(QTextDocument::ImageResource, name, picture);
      document()->markContentsDirty(0, document()->characterCount());
    });
  }
  return Placeholder();
}

}  // namespace lumbra
