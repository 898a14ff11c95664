#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/display/raster/image.h"
#include "platform/geometry/rect.h"

namespace lumbra {

enum class LineCap : uint8_t { kRound, kButt, kSquare };
enum class LineJoin : uint8_t { kRound, kMiter };

/// How a line is drawn. Lengths are pixels; a line is never thinner than one.
struct Pen {
  Color color;
  double width = 1;
  LineCap cap = LineCap::kRound;
  LineJoin join = LineJoin::kRound;
  /// Lengths of dash, gap, dash, gap and so on; none for a solid line.
  std::span<const double> dashes;
};

/// Which point of a text's box lies on its position.
enum class TextAnchor : uint8_t { kBottomLeft, kCenter };

/// How a text is drawn. Lengths are pixels; angles are degrees, counterclockwise.
struct TextStyle {
  Color color;
  double height = 12;
  /// Of a full-width character; 0 for the same as the height.
  double width = 0;
  double spacing = 0;
  double angle = 0;
  /// Characters stand one below the other, from the position down.
  bool vertical = false;
  TextAnchor anchor = TextAnchor::kBottomLeft;
  Color halo_color = kWhite;
  double halo_width = 0;
};

/// The box of `text` drawn at (0, 0), in pixels with y down.
D_RECT MeasureText(std::string_view text, const TextStyle& style);

/// Draws plain shapes, texts and images on an image, which must outlive it.
///
/// Coordinates are window pixels, y down: pixel (x, y) covers x to x + 1 and y to y + 1. Any coordinate is safe to
/// pass. What is not finite is skipped, and what lies outside costs no more for lying far away.
class Painter {
 public:
  explicit Painter(Image& image);
  ~Painter();

  Image& image();

  /// Nothing is drawn outside this rectangle. At first it is the whole image.
  void SetClip(const RECT& clip);
  const RECT& clip() const;

  /// Off at first. Texts are smooth either way, since small ones cannot be read otherwise.
  void SetAntialiased(bool antialiased);
  bool antialiased() const;

  /// Multiplies the alpha of all that is drawn afterwards; 0 to 1.
  void SetOpacity(double opacity);

  void DrawPolyline(std::span<const D_DOT> points, const Pen& pen);
  /// Each line in turn, where `runs` counts their points; stops at a count that `points` do not cover.
  void DrawPolylines(std::span<const D_DOT> points, std::span<const int32_t> runs, const Pen& pen);
  /// Rings follow each other in `points`; with no `ring_sizes` all points are one ring. A ring in a ring is a hole.
  void FillPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes, Color color);
  /// Parallel lines inside a polygon. One passes through its first point, so they stay in place when the view moves.
  void HatchPolygon(std::span<const D_DOT> points, std::span<const int32_t> ring_sizes, double angle, double spacing,
                    const Pen& pen);
  void FillRect(const D_RECT& rect, Color color);
  void DrawRect(const D_RECT& rect, const Pen& pen);
  void FillCircle(D_DOT center, double radius, Color color);
  void DrawCircle(D_DOT center, double radius, const Pen& pen);

  void DrawText(D_DOT position, std::string_view text, const TextStyle& style);

  /// Blends `source` pixel for pixel, its top left corner at `corner`.
  void DrawImage(const Image& source, POINT corner);
  /// Blends `source` stretched over `target`.
  void DrawImage(const Image& source, const D_RECT& target);

 private:
  struct State;

  std::unique_ptr<State> state_;
};

}  // namespace lumbra
