#pragma once

#include <QImage>
#include <QRect>
#include <span>
#include <vector>

#include "platform/display/raster/image.h"
#include "platform/display/transformation.h"
#include "suite/tiles/tile_plane.h"
#include "suite/tiles/tile_source.h"

namespace lumbra {

/// How tiles lie in one view. The window is cut into cells so small that the projection is affine within each, so only
/// their corners are projected.
class TileWarp {
 public:
  TileWarp(ITransformation& view, QSize window, TilePlane& plane, int deepest_level);

  /// Those in view, of the level that suits its scale.
  std::vector<TileId> Tiles() const;

  /// The window's picture, from one image for each of `Tiles`. It is transparent where an image is null.
  Image Render(std::span<const QImage> tiles) const;

 private:
  struct Cell {
    QRect window;
    // Three of its corners, in the square of all tiles.
    D_DOT top_left;
    D_DOT top_right;
    D_DOT bottom_left;
  };

  void ChooseLevel(const D_RECT& seen, int deepest_level);
  QImage Mosaic(std::span<const QImage> tiles) const;

  QSize window_;
  std::vector<Cell> cells_;
  int level_ = 0;
  /// Columns and rows.
  QRect range_;
};

}  // namespace lumbra
