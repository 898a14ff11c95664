/*
 * Draws map tiles with a red disc at the landmark and offers them as files in a folder or through
 * a small HTTP server. Both ways draw with TilePng, which places the disc by LandmarkAt;
 * FindLandmark goes back from a picture to the disc's centre. The server works on a thread of its
 * own and shares only atomic members with the test once the constructor has returned.
 */
#include "tests/support/generated_tiles.h"

#include <fmt/format.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <cmath>
#include <fstream>
#include <future>
#include <numbers>

#include "platform/display/raster/painter.h"
#include "platform/display/raster/png.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr int kSide = 256;

/// In tiles from the north-west.
D_DOT LandmarkAt(int level) {
  static const D_DOT metres = Projected(kLandmark, "EPSG:3857");
  constexpr double kEquator = 2 * std::numbers::pi * 6378137;
  // Projected x runs from minus half to plus half the equator, so the sum is a share of the
  // world's width, and ldexp multiplies it by 2^level. Longitude 114.31 gives 0.8175, at level 3
  // column 6.54. The y term is subtracted because rows count southwards.
  return {std::ldexp(0.5 + metres.x / kEquator, level), std::ldexp(0.5 - metres.y / kEquator, level)};
}

std::string TilePng(int level, int column, int row, Color ground) {
  Image tile(kSide, kSide, ground);
  Painter painter(tile);
  painter.SetAntialiased(true);
  // The centre may lie outside this tile. The disc is drawn all the same, so that one crossing a
  // border has its parts on both tiles.
  painter.FillCircle({(LandmarkAt(level).x - column) * kSide, (LandmarkAt(level).y - row) * kSide}, 8, {255, 0, 0});
  return EncodePng(tile);
}

void Answer(QTcpSocket& client, TileWebServer::Manner manner) {
  using enum TileWebServer::Manner;

  int level = 0;
  int column = 0;
  int row = 0;
  const QByteArray request = client.readAll();
  // The space after "=secret" ends the request target, so the key must be the last parameter and
  // match to its end.
  const bool found = std::sscanf(request, "GET /%d/%d/%d", &level, &column, &row) == 3 && request.contains("=secret ");

  client.write(found ? "HTTP/1.0 200 OK\r\n\r\n" : "HTTP/1.0 404 Not Found\r\n\r\n");
  // No length is announced, so closing the connection is what ends the body. An endless answer
  // adds blocks of 65536 bytes until the client takes none for 100 ms or goes away.
  client.write(QByteArray::fromStdString(manner == kSound ? TilePng(level, column, row, kGround) : "\x89PNG but not"));
  while (client.waitForBytesWritten(100) && manner == kEndless) client.write(QByteArray(1 << 16, 'x'));
  client.disconnectFromHost();
}

}  // namespace

void WriteTiles(const std::filesystem::path& folder, Color ground) {
  for (int level = 0; level <= 18; ++level) {
    const auto column = static_cast<int>(LandmarkAt(level).x);
    const auto row = static_cast<int>(LandmarkAt(level).y);
    for (int x = column - 1; x <= column + 1; ++x) {
      const std::filesystem::path files = folder / std::to_string(level) / std::to_string(x);
      EnsureFolder(files);
      for (int y = row - 1; y <= row + 1; ++y)
        std::ofstream(files / fmt::format("{}.png", y)) << TilePng(level, x, y, ground);
    }
  }
}

void SetTileAddress(std::string_view service, std::string_view address, std::string_view key) {
  const std::filesystem::path file = SettingsFolder() / "TileSources.xml";
  CXMLDocment document;
  document.Open(file);
  CXMLNode entry = (document.Root() ? document.Root() : document.CreateRoot("TileSources")).AppendChild("Source");
  entry.SetAttribute("name", service);
  entry.SetAttribute("address", address);
  entry.SetAttribute("key", key);
  document.Save(file);
}

std::optional<D_DOT> FindLandmark(const Image& picture) {
  D_DOT sum;
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // On the default ground, green falls from 220 to 0 as the disc covers a pixel, so the limit
      // of 110 keeps edge pixels that are at least half covered.
      if (picture.at(x, y).red < 200 || picture.at(x, y).green > 110) continue;
      // Adding 0.5 counts a pixel at its middle: a lone red pixel at (3, 4) gives (3.5, 4.5).
      sum = {sum.x + x + 0.5, sum.y + y + 0.5};
      ++count;
    }
  }
  return count > 0 ? std::optional(D_DOT{sum.x / count, sum.y / count}) : std::nullopt;
}

D_DOT Projected(D_DOT degrees, std::string_view system) {
  CoordinateTransformer transformer;
  transformer.SetSource(*MAP_SRSstruct::From("EPSG:4326"));
  transformer.SetTarget(*MAP_SRSstruct::From(system));
  transformer.Project({&degrees, 1});
  return degrees;
}

TileWebServer::TileWebServer(Manner manner) {
  std::promise<int> port;
  std::future<int> listening = port.get_future();
  // The server is created inside the thread because Qt sockets belong to the thread that makes
  // them. In the class, thread_ is declared last, so it is stopped and joined before the atomics
  // it uses are destroyed.
  thread_ = std::jthread([this, manner, port = std::move(port)](std::stop_token stop) mutable {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    port.set_value(server.serverPort());

    while (!stop.stop_requested()) {
      server.waitForNewConnection(10);
      // Accepted sockets are children of the server, so each round visits them all again. The zero
      // wait keeps an idle one from holding up the rest, and keeps a silent server from counting a
      // request it left unread twice.
      for (QTcpSocket* client : server.findChildren<QTcpSocket*>()) {
        // A client may open connections that it never uses.
        if (manner == Manner::kLate && !released_) continue;
        if (!client->waitForReadyRead(0) || !client->canReadLine()) continue;
        ++requests_;
        if (manner != Manner::kSilent) Answer(*client, manner == Manner::kLate ? Manner::kSound : manner);
      }
    }
  });
  // Waits until the thread is listening, so pattern() has the real port from the start.
  port_ = listening.get();
}

}  // namespace lumbra
