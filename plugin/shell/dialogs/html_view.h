#pragma once

#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace lumbra {

/// Shows a page from the web or from a file, with its pictures, and follows its links. It runs no scripts, has no
/// context menu and opens no further windows. A page from the web cannot reach files.
class CInplaceHtmlView final : public QTextBrowser {
  Q_OBJECT

 public:
  explicit CInplaceHtmlView(QWidget* parent = nullptr);

  /// Returns at once; the page, or the reason why there is none, shows when it has arrived.
  void Navigate(const QUrl& url);

 signals:
  void TitleChanged(const QString& title);

 private:
  struct Download {
    QUrl url;  ///< After redirections.
    QByteArray bytes;
    QString error;
  };

  /// `done` is not called once the view has turned to another page.
  void Fetch(const QUrl& url, std::function<void(const Download&)> done);
  void ShowPage(const Download& page);
  void FollowLink(const QUrl& link);
  bool PageMayReach(const QUrl& url) const;
  QVariant loadResource(int type, const QUrl& name) override;

  QNetworkAccessManager* network_;
  QUrl page_url_;
  int visit_ = 0;
  QSet<QUrl> requested_pictures_;
};

}  // namespace lumbra
