#include <gtest/gtest.h>

#include "suite/elements/legend.h"
#include "tests/support/canvas.h"
#include "tests/support/viewed_map.h"

namespace lumbra {
namespace {

constexpr D_RECT kEnvelope{50, 50, 350, 250};

D_RECT InkOf(const Image& image) {
  const RECT ink = InkBounds(image);
  return {1.0 * ink.left, 1.0 * ink.top, 1.0 * ink.right, 1.0 * ink.bottom};
}

Image PictureOf(ICartoElement& element) {
  const auto view = ImageView::Create();
  element.Draw(view->display.get(), kEnvelope);
  return view->image;
}

TEST(CartoElements, DrawInsideTheirEnvelopeAndTheSameAfterLoading) {
  for (const Guid& class_id : {CLSID_NorthArrow, CLSID_Legend, CLSID_ScaleBar}) {
    const auto element = CreateInstance<ICartoElement>(class_id);
    element->put_IsDispFrame(1);
    if (const auto legend = element.As<ILegend>()) legend->put_Entries({{"DN300", LegendEntry::Swatch::kLine, 255}});
    const Image picture = PictureOf(*element);
    EXPECT_TRUE(kEnvelope.Grown(1).Contains(InkOf(picture)));

    const Ref<IStream> stream = CreateMemoryStream();
    element.As<IPersistStream>()->Save(stream.get(), true);
    const std::string bytes = BytesOf(*stream);
    const auto loaded = CreateInstance<IPersistStream>(class_id);
    EXPECT_EQ(loaded->Load(CreateMemoryStream(bytes.substr(0, bytes.size() - 1)).get()), S_FALSE);
    EXPECT_EQ(loaded->Load(CreateMemoryStream(bytes).get()), S_OK);
    EXPECT_EQ(PictureOf(*loaded.As<ICartoElement>()), picture);

    element->put_Visible(0);
    EXPECT_EQ(PictureOf(*element), ImageView::Create()->image);
  }
}

TEST(CartoElements, TheScaleBarSpansARoundDistance) {
  const auto bar = CreateInstance<ICartoElement>(CLSID_ScaleBar);
  bar->put_FastDraw(1);

  for (const auto& [pixels_per_metre, metres] : {std::pair{1.0, 200}, {0.03, 5000}, {16.0, 10}}) {
    const auto view = ImageView::Create();
    view->display->GetTransformation()->SetParameters({.scale_x = pixels_per_metre, .scale_y = pixels_per_metre});
    bar->Draw(view->display.get(), {0, 0, 300 / pixels_per_metre, 50 / pixels_per_metre});
    EXPECT_NEAR(InkOf(view->image).Width(), metres * pixels_per_metre, 2);
  }
}

TEST(CartoElements, TheLegendLeavesOutRowsThatDoNotFit) {
  const auto legend = CreateInstance<ILegend>(CLSID_Legend);
  legend->put_Entries(std::vector<LegendEntry>(20, {"地块", LegendEntry::Swatch::kRegion, RGB(0, 128, 0)}));

  const D_RECT ink = InkOf(PictureOf(*legend.As<ICartoElement>()));
  EXPECT_GT(ink.Height(), 150);
  EXPECT_TRUE(kEnvelope.Contains(ink));
}

}  // namespace
}  // namespace lumbra
