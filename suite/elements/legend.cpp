#include "suite/elements/legend.h"

#include "platform/display/display.h"
#include "platform/display/raster/painter.h"
#include "platform/storage/archive.h"

namespace lumbra {

template <class Archive>
void Transfer(Archive& ar, LegendEntry& entry) {
  ar(CountedText(entry.label), entry.swatch, entry.color);
}

namespace {

// In pixels.
constexpr double kRowHeight = 22;
constexpr double kSwatchWidth = 26;
constexpr double kSwatchHeight = 12;
constexpr double kLabelGap = 8;
constexpr double kLineWidth = 2.5;
constexpr Pen kSwatchEdge{{128, 128, 128}};
constexpr TextStyle kHeadingStyle{.color = kBlack, .height = 15, .anchor = TextAnchor::kCenter};
constexpr TextStyle kLabelStyle{.color = kBlack, .height = 12};

/// Each swatch has a grey edge, so that one in the colour of the panel, such as a white road, shows.
void PaintSwatch(Painter& painter, const LegendEntry& entry, const D_RECT& box) {
  const Color color = Color::From(entry.color);
  const D_DOT centre = box.Centre();

  switch (entry.swatch) {
    case LegendEntry::Swatch::kPoint:
      painter.FillCircle(centre, box.Height() / 2, color);
      painter.DrawCircle(centre, box.Height() / 2, kSwatchEdge);
      break;
    case LegendEntry::Swatch::kLine: {
      const D_RECT band{box.xmin, centre.y - kLineWidth / 2, box.xmax, centre.y + kLineWidth / 2};
      painter.FillRect(band, color);
      painter.DrawRect(band.Grown(1), kSwatchEdge);
      break;
    }
    case LegendEntry::Swatch::kRegion:
      painter.FillRect(box, color);
      painter.DrawRect(box, kSwatchEdge);
      break;
  }
}

}  // namespace

void CLegend::Paint(IDisplay& display, const D_RECT& box) {
  Painter& painter = display.GetPainter();
  painter.DrawText({box.Centre().x, box.ymin + kHeadingStyle.height / 2}, name(), kHeadingStyle);

  double bottom = box.ymin + kHeadingStyle.height;
  for (const LegendEntry& entry : entries_) {
    bottom += kRowHeight;
    if (bottom > box.ymax) break;

    const D_RECT swatch{box.xmin, bottom - kSwatchHeight, box.xmin + kSwatchWidth, bottom};
    PaintSwatch(painter, entry, swatch);
    painter.DrawText({swatch.xmax + kLabelGap, bottom}, entry.label, kLabelStyle);
  }
}

void CLegend::LoadContent(Reader& reader) { reader(CountedList(entries_)); }

void CLegend::SaveContent(Writer& writer) const { writer(CountedList(entries_)); }

}  // namespace lumbra
