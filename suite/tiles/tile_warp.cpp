/*
 * Cuts the window into square cells, projects their corners into the square of all tiles, and
 * draws the tile images back through one affine transform per cell. The constructor collects the
 * cells that show something, then ChooseLevel derives the level and the tile range from them.
 * Tiles lists that range row by row, and Render needs its images in that same order, since Mosaic
 * places each by its index alone. With no cell in view the range stays empty, so Tiles lists
 * nothing and Render returns an empty picture.
 */
#include "suite/tiles/tile_warp.h"

#include <QPainter>
#include <cmath>

namespace lumbra {
namespace {

// Side in pixels that each tile gets in the mosaic, whatever the size of its image.
constexpr int kTileSide = 256;
constexpr int kCellSide = 16;
constexpr D_RECT kWorld{0, 0, 1, 1};

/// Times the tiles that cover the window. A view that is turned or bent would need more, and takes a coarser level.
constexpr int kTileAllowance = 3;

double Distance(D_DOT a, D_DOT b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// The cells' corners, row after row, in the square of all tiles. Those that show nothing are not finite.
std::vector<D_DOT> ProjectCorners(ITransformation& view, QSize corners, TilePlane& plane) {
  std::vector<D_DOT> on_map;
  for (int row = 0; row < corners.height(); ++row) {
    for (int column = 0; column < corners.width(); ++column) {
      on_map.push_back(view.WpToLp({1.0 * column * kCellSide, 1.0 * row * kCellSide}));
    }
  }

  // The map positions are kept, to be compared with the points that come back.
  std::vector<D_DOT> points = on_map;
  plane.ToDegrees(points);

  // Far outside, a projection repeats itself; such points do not come back to where they were.
  std::vector<D_DOT> back = points;
  plane.FromDegrees(back);
  // One map unit, or 1 / scale where that is larger: at a scale of 0.01 a point may come back up
  // to 100 units off.
  const double tolerance = std::max(1.0, 1 / view.GetScale());
  for (size_t index = 0; index < points.size(); ++index) {
    points[index] = Distance(back[index], on_map[index]) < tolerance ? WorldOfDegrees(points[index]) : D_DOT{NAN, NAN};
  }
  return points;
}

// Expects a part within 0 to 1. At level 3 the position 0.6 falls in tile 4, while 1.0 would give
// 8 and is held to 7, the last one. Both corner tiles belong to the rectangle, so its width is the
// number of columns.
QRect TilesOver(const D_RECT& part, int level) {
  const int count = 1 << level;
  const auto tile_at = [&](double position) { return std::min(static_cast<int>(position * count), count - 1); };
  return {QPoint(tile_at(part.xmin), tile_at(part.ymin)), QPoint(tile_at(part.xmax), tile_at(part.ymax))};
}

}  // namespace

TileWarp::TileWarp(ITransformation& view, QSize window, TilePlane& plane, int deepest_level) : window_(window) {
  // Counts corners, one more than cells each way. A width of 256 gives 15 + 2 = 17 corners for 16
  // cells; 257 gives 18, and the last cell reaches past the window.
  const QSize size((window.width() - 1) / kCellSide + 2, (window.height() - 1) / kCellSide + 2);
  const std::vector<D_DOT> corners = ProjectCorners(view, size, plane);

  D_RECT seen = D_RECT::Nothing();
  for (int row = 0; row + 1 < size.height(); ++row) {
    for (int column = 0; column + 1 < size.width(); ++column) {
      const D_DOT* const top = &corners[row * size.width() + column];
      const D_DOT* const bottom = top + size.width();

      // False too for a corner that is not finite. So long a side crosses the date line.
      const bool is_whole = Distance(top[0], top[1]) < 0.5 && Distance(top[0], bottom[0]) < 0.5;
      D_RECT covered = D_RECT::Around(top[0]);
      for (const D_DOT corner : {top[1], bottom[0], bottom[1]}) covered.Include(corner);
      if (!is_whole || !covered.Intersects(kWorld)) continue;

      // Three corners settle an affine transform, so the fourth is not kept.
      cells_.push_back({{column * kCellSide, row * kCellSide, kCellSide, kCellSide}, top[0], top[1], bottom[0]});
      // Only the part inside the square counts, which keeps the positions given to TilesOver
      // within 0 to 1.
      seen.Include(covered.Intersection(kWorld));
    }
  }
  // ChooseLevel reads the middle cell, so there must be one.
  if (!cells_.empty()) ChooseLevel(seen, deepest_level);
}

// Takes the scale from one cell's top side. If its 16 pixels span 1/64 of the square, the whole is
// 1024 pixels wide, or 4 tiles, which is level 2.
void TileWarp::ChooseLevel(const D_RECT& seen, int deepest_level) {
  const Cell& typical = cells_[cells_.size() / 2];
  const double pixels_across_world = kCellSide / Distance(typical.top_left, typical.top_right);
  const double fitting = std::round(std::log2(pixels_across_world / kTileSide));
  level_ = static_cast<int>(std::clamp<double>(fitting, 0, deepest_level));

  // A window of 1024 by 768 allows 3 * 6 * 5 = 90 tiles. The loop below goes one level coarser
  // until the range fits, at the latest at level 0 with its single tile.
  const int64_t allowed = kTileAllowance * (window_.width() / kTileSide + 2) * (window_.height() / kTileSide + 2);
  range_ = TilesOver(seen, level_);
  while (int64_t{range_.width()} * range_.height() > allowed) range_ = TilesOver(seen, --level_);
}

std::vector<TileId> TileWarp::Tiles() const {
  std::vector<TileId> tiles;
  for (int row = range_.top(); row <= range_.bottom(); ++row) {
    for (int column = range_.left(); column <= range_.right(); ++column) tiles.push_back({level_, column, row});
  }
  return tiles;
}

// In a range 4 columns wide, image 5 goes to column 1 of row 1, counted from the range's corner.
QImage TileWarp::Mosaic(std::span<const QImage> tiles) const {
  QImage mosaic(range_.size() * kTileSide, QImage::Format_ARGB32_Premultiplied);
  mosaic.fill(Qt::transparent);

  QPainter painter(&mosaic);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int index = 0; index < std::ssize(tiles); ++index) {
    const QPoint place(index % range_.width(), index / range_.width());
    painter.drawImage(QRect(place * kTileSide, QSize(kTileSide, kTileSide)), tiles[index]);
  }
  return mosaic;
}

Image TileWarp::Render(std::span<const QImage> tiles) const {
  if (cells_.empty()) return {};

  const QImage mosaic = Mosaic(tiles);
  // From the square of all tiles to mosaic pixels: at level 2, with a range that starts at column
  // 1, x = 0.5 becomes (2 - 1) * 256 = 256.
  const auto in_mosaic = [&](D_DOT point) {
    return (QPointF(point.x, point.y) * (1 << level_) - range_.topLeft()) * kTileSide;
  };

  Image picture(window_.width(), window_.height());
  // The canvas has no pixels of its own but paints into the picture's, so the picture must outlive
  // the painting.
  QImage canvas(reinterpret_cast<uchar*>(picture.row(0)), picture.width(), picture.height(), QImage::Format_RGBA8888);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const Cell& cell : cells_) {
    const QPointF origin = in_mosaic(cell.top_left);
    // The step in the mosaic for one window pixel to the right; `down` is the same for one pixel
    // downwards.
    const QPointF across = (in_mosaic(cell.top_right) - origin) / kCellSide;
    const QPointF down = (in_mosaic(cell.bottom_left) - origin) / kCellSide;
    const QTransform cell_to_mosaic(across.x(), across.y(), down.x(), down.y(), origin.x(), origin.y());

    // Drops the previous cell's transform, so that the clip and the translation below are in
    // window pixels.
    painter.resetTransform();
    painter.setClipRect(cell.window);
    painter.translate(cell.window.topLeft());
    // Inverted because the painter maps from the mosaic to the cell. Combining keeps the
    // translation, which applies after it.
    painter.setTransform(cell_to_mosaic.inverted(), /*combine=*/true);

    // Only the piece under the cell, whose corners stay near the window however far the tiles are magnified.
    const QRect piece =
        cell_to_mosaic.mapRect(QRectF(0, 0, kCellSide, kCellSide)).toAlignedRect() + QMargins(2, 2, 2, 2);
    // Source and target are the same rectangle, so the transform alone decides where the piece
    // lands.
    painter.drawImage(piece & mosaic.rect(), mosaic, piece & mosaic.rect());
  }
  painter.end();
  return picture;
}

}  // namespace lumbra
