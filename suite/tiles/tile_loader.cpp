/*
 * Turns a list of tile locations into images in the same order. Load takes what it can from the
 * cache and from files; Download then requests the web tiles that are still null and polls their
 * replies until all are done, a deadline passes or the user breaks off. Replies still pending at a
 * deadline go to AwaitLateTile, which later puts their image into the cache. The cache and the set
 * of late locations are shared by all loaders, while the network manager, the rest period and the
 * trouble text belong to one loader.
 */
#include "suite/tiles/tile_loader.h"

#include <fmt/format.h>

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <map>
#include <ranges>
#include <set>

#include "lumbra/document/edit_layers.h"
#include "platform/framework/map_view.h"
#include "platform/framework/user_break.h"
#include "platform/os/files.h"
#include "suite/tiles/tile_source.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;

constexpr auto kWaitForNextTile = 2s;
constexpr auto kWaitForAllTiles = 10s;
constexpr auto kRestOfSilentServer = 10s;
constexpr auto kGiveUpOnLateTile = 30s;
constexpr unsigned kPollMilliseconds = 4;

constexpr qint64 kLargestTileBytes = 4 << 20;
constexpr int kLargestTileSide = 1024;
// The cost given at insertion is in bytes, so this is 134217728 bytes, room for 512 tiles of 256
// by 256 pixels at four bytes each.
constexpr qsizetype kCacheBytes = 128 << 20;
constexpr size_t kMostLateTiles = 256;

QCache<QString, QImage>& Cache() {
  static QCache<QString, QImage> cache(kCacheBytes);
  return cache;
}

/// Null unless the bytes are a PNG or JPEG picture of a tile's size.
QImage DecodeAndCache(std::string_view location, QByteArray bytes) {
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, bytes.startsWith("\x89PNG") ? "png" : "jpeg");
  // The first bytes alone choose between the two decoders; with detection off, no other image
  // format is tried on the data.
  reader.setAutoDetectImageFormat(false);
  // The size comes from the header, so an oversized picture is turned away before its pixels are
  // decoded. An accepted one takes at most 1024 * 1024 * 4 = 4194304 bytes.
  const QSize size = reader.size();
  if (size.isEmpty() || std::max(size.width(), size.height()) > kLargestTileSide) return {};

  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // QCache owns what is inserted and may delete it whenever the total cost passes the limit.
  // Callers therefore get a QImage of their own, which shares the pixels, and not a pointer into
  // the cache.
  if (!image.isNull()) Cache().insert(ToQt(location), MakeChild<QImage>(image), image.sizeInBytes());
  return image;
}

constexpr std::string_view kDamagedTiles = "瓦片已损坏";
constexpr std::string_view kSilentServer = "服务器超时未答复";

/// Nothing for a tile that came, or that the server simply does not have.
std::optional<std::string> TroubleOf(QNetworkReply& reply) {
  switch (reply.error()) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentNotFoundError:
      return std::nullopt;
    case QNetworkReply::ConnectionRefusedError:
      return "服务器拒绝连接";
    case QNetworkReply::HostNotFoundError:
      return "找不到服务器";
    case QNetworkReply::TimeoutError:
    // Qt aborts a request that exceeds its transfer timeout, which arrives here as a cancelled
    // operation.
    case QNetworkReply::OperationCanceledError:
      return std::string(kSilentServer);
    default:
      break;
  }
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) return fmt::format("服务器拒绝了请求 (HTTP {})", status.toInt());
  return "无法连接服务器: " + FromQt(reply.errorString());
}

/// The locations of tiles that are still coming after their drawing went on without them.
std::set<QString>& LateTiles() {
  static std::set<QString> locations;
  return locations;
}

void RedrawActiveView() {
  if (Ref<IMapView> view; getActiveView(&view)) view->Update(kUpdateEverything);
}

/// The reply lives on in its manager. When its tile comes, the map is drawn again with it from the cache.
void AwaitLateTile(QNetworkReply* reply, const std::string& location) {
  const QString key = ToQt(location);
  LateTiles().insert(key);
  // Tied to destruction and not to completion, so the location is also released when the manager
  // is deleted and takes the reply with it. An entry left behind would keep the tile from being
  // requested again.
  QObject::connect(reply, &QObject::destroyed, [key] { LateTiles().erase(key); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
    // The read buffer is full at this size, so the reply could wait forever without finishing. The
    // abort makes it finish with an error, and the handler below then deletes it without decoding.
    if (reply->bytesAvailable() >= kLargestTileBytes) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, location] {
    // The reply is still emitting its signal here, so it may only be deleted once control is back
    // in the event loop.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError && !DecodeAndCache(location, reply->readAll()).isNull())
      RedrawActiveView();
  });
}

}  // namespace

TileLoader::TileLoader() = default;
TileLoader::~TileLoader() = default;

void TileLoader::ClearCache() {
  Cache().clear();
  rest_ = {};
  trouble_.reset();
}

std::optional<std::vector<QImage>> TileLoader::Load(std::span<const std::string> locations) {
  // One image is pushed for each location, null if need be, so that images[index] belongs to
  // locations[index] throughout.
  std::vector<QImage> images;
  bool damaged = false;
  for (const std::string& location : locations) {
    if (const QImage* const cached = Cache().object(ToQt(location))) {
      images.push_back(*cached);
      continue;
    }
    if (UserBreak()) return std::nullopt;

    const auto bytes = IsWebAddress(location) ? std::nullopt : ReadFile(location);
    images.push_back(bytes ? DecodeAndCache(location, QByteArray::fromStdString(*bytes)) : QImage());
    // A file that cannot be read is just a missing tile; only bytes that do not decode count as
    // damage.
    if (bytes && images.back().isNull()) damaged = true;
  }

  // While a silent server rests, what it failed to send is still missing for the same reason.
  if (rest_.hasExpired()) {
    trouble_.reset();
    if (!Download(locations, images)) return std::nullopt;
  } else if (std::ranges::none_of(images, &QImage::isNull)) {
    trouble_.reset();
  }
  if (damaged && !trouble_) trouble_ = kDamagedTiles;
  return images;
}

TileLoader::Replies TileLoader::AskForMissingTiles(std::span<const std::string> locations,
                                                   std::span<const QImage> images) {
  Replies pending;
  for (size_t index = 0; index < locations.size(); ++index) {
    if (!images[index].isNull() || !IsWebAddress(locations[index]) || LateTiles().contains(ToQt(locations[index])))
      continue;
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(ToQt(locations[index]));
    request.setHeader(QNetworkRequest::UserAgentHeader, "Lumbra");
    // Until then, a late tile is not asked for again.
    request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kGiveUpOnLateTile).count()));
    pending[index].reset(network_->get(request));
    // With a full buffer Qt stops reading from the connection, which bounds the memory that one
    // reply can take.
    pending[index]->setReadBufferSize(kLargestTileBytes);
  }
  return pending;
}

bool TileLoader::Download(std::span<const std::string> locations, std::span<QImage> images) {
  Replies pending = AskForMissingTiles(locations, images);
  const auto take_if_done = [&](const auto& entry) {
    const auto& [index, reply] = entry;
    // Running the event loop would let commands change the map under the drawing.
    QCoreApplication::sendPostedEvents(reply.get(), QEvent::MetaCall);
    if (!reply->isFinished()) {
      if (reply->bytesAvailable() < kLargestTileBytes) return false;
      if (!trouble_) trouble_ = kDamagedTiles;
      return true;
    }

    if (auto trouble = TroubleOf(*reply)) {
      if (!trouble_) trouble_ = std::move(trouble);
    } else if (reply->error() == QNetworkReply::NoError) {
      images[index] = DecodeAndCache(locations[index], reply->readAll());
      if (images[index].isNull() && !trouble_) trouble_ = kDamagedTiles;
    }
    return true;
  };

  const size_t asked = pending.size();
  const QDeadlineTimer for_all(kWaitForAllTiles);
  QDeadlineTimer for_next(kWaitForNextTile);
  while (!pending.empty() && !for_next.hasExpired() && !for_all.hasExpired()) {
    if (UserBreak()) return false;
    QThread::msleep(kPollMilliseconds);
    // The predicate does the work as well: it stores the image, and its true destroys the reply.
    // Each tile that is done grants another two seconds, so tiles 1.5 seconds apart keep the loop
    // going until the ten seconds for all run out.
    if (std::erase_if(pending, take_if_done) > 0) for_next.setRemainingTime(kWaitForNextTile);
  }

  // A single finished reply, even a 404, proves that the server answers and prevents the rest.
  // Without the first test, a drawing that asked for nothing would start one.
  if (asked > 0 && pending.size() == asked) rest_.setRemainingTime(kRestOfSilentServer);
  // A tile that began to come and never ended is no picture either.
  const auto began = [](const auto& entry) { return entry.second->bytesAvailable() > 0; };
  if (!pending.empty() && !trouble_) trouble_ = std::ranges::any_of(pending, began) ? kDamagedTiles : kSilentServer;
  for (auto& [index, reply] : pending) {
    // A released reply is still a child of the manager, which keeps it alive. Beyond the limit
    // replies stay in pending, and their requests end when it is destroyed on return.
    if (LateTiles().size() < kMostLateTiles) AwaitLateTile(reply.release(), locations[index]);
  }
  // Tiles that an earlier drawing still awaits are as late now.
  const auto awaited = [&](size_t index) {
    return images[index].isNull() && LateTiles().contains(ToQt(locations[index]));
  };
  if (!trouble_ && std::ranges::any_of(std::views::iota(size_t{0}, locations.size()), awaited))
    trouble_ = kSilentServer;
  return true;
}

}  // namespace lumbra
