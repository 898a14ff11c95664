#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumbra {

/// Reads tiles from files and from the web, through a cache in memory that all loaders share.
class TileLoader {
 public:
  TileLoader();
  ~TileLoader();

  /// One image for each location, null for a tile that is missing, no picture, or late. Nothing when the user broke
  /// off. While it waits, the only events that are handled are those that `UserBreak` lets through. A late tile is
  /// still taken when it comes, and the active view is then drawn again.
  std::optional<std::vector<QImage>> Load(std::span<const std::string> locations);

  void ClearCache();

  /// Why the last `Load` lacks tiles that its service should have sent, in words for the user. Nothing when each tile
  /// came or is simply not there.
  const std::optional<std::string>& trouble() const { return trouble_; }

 private:
  /// The requests by the index of their tile.
  using Replies = std::map<size_t, std::unique_ptr<QNetworkReply>>;

  /// Fills the null images, and says what went wrong with the others. False when the user broke off.
  bool Download(std::span<const std::string> locations, std::span<QImage> images);
  /// Asks for each tile on the web that has no image yet and is not still coming from an earlier drawing.
  Replies AskForMissingTiles(std::span<const std::string> locations, std::span<const QImage> images);

  std::unique_ptr<QNetworkAccessManager> network_;
  /// A server that kept us waiting in vain is not asked again before this.
  QDeadlineTimer rest_;
  std::optional<std::string> trouble_;
};

}  // namespace lumbra
