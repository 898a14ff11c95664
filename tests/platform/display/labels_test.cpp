/*
 * Follows labels from the parsing of their specs to their place on a drawn map, and their settings
 * through saving and loading. The fixture draws a class of the sample city in label mode, at 300
 * by 300 pixels for 100 by 100 units, and the tests look for ink where a label should or should
 * not lie. Records given to the label object stay until replaced, so later steps of a test build
 * on earlier ones.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/display/labels/label_info.h"
#include "platform/display/labels/label_spec.h"
#include "platform/display/themes/themes.h"
#include "platform/object/class_registry.h"
#include "platform/storage/persist.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

TEST(LabelSpec, ParsesPlainAndBracedForms) {
  const std::string full(128, 'F');
  // Bars separate items, and the first and last comma of an item split it into prefix, field and
  // suffix, so {a,b,c,d} keeps b,c as its field. An item with fewer than two commas is counted but
  // not returned. #0# to #3# stand for opening brace, comma, bar and closing brace, while #4#
  // stays as written. Specs are cut at 128 characters: the last one has 129, loses its closing
  // brace and is then read as one plain name.
  const struct {
    std::string spec;
    int count;
    std::vector<tagQelLabelItem> items;
  } cases[] = {
      {"", 0, {}},
      {"NAME", 1, {{"", "NAME", ""}}},
      {"a|b}", 1, {{"", "a|b}", ""}}},
      {"{Pipe ,DIAMETER,mm|#1# ,MATERIAL,}", 2, {{"Pipe ", "DIAMETER", "mm"}, {", ", "MATERIAL", ""}}},
      {"{a,b}", 1, {}},
      {"{a,b|,管径,}", 2, {{"", "管径", ""}}},
      {"{a,b,c,d}", 1, {{"a", "b,c", "d"}}},
      {"{#4#,##0#,#2##3#}", 1, {{"#4#", "#{", "|}"}}},
      {full + "cut", 1, {{"", full, ""}}},
      {"{" + full.substr(3) + ",,}", 1, {{"", "{" + full.substr(3) + ",,", ""}}},
  };
  for (const auto& [spec, count, items] : cases) {
    EXPECT_EQ(CountLabelItems(spec), count) << spec;
    EXPECT_EQ(ParseLabelItems(spec), items) << spec;
  }
  // The answer is true for the plain name and false for the form in braces, so a caller has to
  // read it that way round.
  EXPECT_TRUE(IsBracedLabelSpec("NAME"));
  EXPECT_FALSE(IsBracedLabelSpec("{,NAME,}"));

  // The second item has no value and drops out with its brackets, which leaves DN7 and 7m to be
  // joined by the slash.
  const auto value_of = [](size_t item) { return item == 1 ? std::nullopt : std::optional<std::string>("7"); };
  EXPECT_EQ(ComposeLabel(ParseLabelItems("{DN,A,|(,B,)|,C,m}"), value_of), "DN7 / 7m");
}

class LabelsTest : public testing::Test {
 protected:
  void Label(CObjectSpace& cls) {
    canvas.display()->SetDrawMode(DrawMode::kLabels);
    canvas.display()->SetLabelInfo(labels.get());
    EXPECT_EQ(canvas.display()->DrawClass(&cls), kDrawDone);
  }

  SampleDatabase city;
  Canvas canvas{{0, 0, 100, 100}, 300, 300};
  Ref<ILabelInfo> labels = CreateInstance<ILabelInfo>(kLabelInfoProgId);
};

TEST_F(LabelsTest, LabelsLieAlongLinesBesidePointsAndInsideRegions) {
  city.pipes.line_Append(CVarLine({{5, 90}, {5, 30}}), nullptr, nullptr);
  city.pipes.att_Update(5, RecordFor(city.pipes, {int64_t{500}}));
  labels->SetRecord(LabelKind::kLine, {"{DN,管径,|,材质,|,无此字段,}"});
  labels->SetRecord(LabelKind::kPoint, {"编号"});
  labels->SetRecord(LabelKind::kRegion, {"名称"});

  Label(city.pipes);
  for (const double y : {20, 40, 60, 80}) EXPECT_GT(canvas.InkIn({35, y, 65, y + 6}), 100) << y;
  EXPECT_GT(canvas.InkIn({5, 50, 11, 70}), 50) << "turned with its line, on the side that has room";
  EXPECT_EQ(canvas.Count(kBlue), 0) << "the label pass draws no features";

  canvas.Clear();
  Label(city.valves);
  EXPECT_GT(canvas.InkIn({52, 37, 62, 43}), 20);
  EXPECT_EQ(canvas.InkIn(D_RECT::Around({50, 40}, 2)), 0);

  canvas.Clear();
  // The middle of this window is (40, 40), so ink around (30, 30) tells a label centred on the
  // visible part of the block from one centred on the window.
  canvas.display()->GetTransformation()->ZoomTo({20, 20, 60, 60});
  Label(city.blocks);
  EXPECT_GT(canvas.InkIn(D_RECT::Around({30, 30}, 3)), 50) << "in the middle of what is in view";
}

TEST_F(LabelsTest, LabelsOfOneDynamicDrawingAvoidEachOtherAndStandOutByTheirHalo) {
  labels->SetRecord(LabelKind::kRegion, {.spec = "名称", .height = 40});
  Label(city.blocks);
  const Image once = canvas.image();

  canvas.Clear();
  canvas.display()->BeginDynamicDraw();
  Label(city.blocks);
  // Red would show if this second label were drawn. Its place is taken for the length of one
  // dynamic drawing, so the image must stay as it was with a single label.
  labels->SetRecord(LabelKind::kRegion, {.spec = "名称", .height = 40, .color = ColorNoOf(kRed)});
  Label(city.blocks);
  canvas.display()->EndDynamicDraw();
  EXPECT_TRUE(canvas.image() == once);

  canvas.display()->DrawClass(&city.blocks);
  const int white = canvas.Count(kWhite);
  Label(city.blocks);
  EXPECT_GT(canvas.Count(kRed), 100);
  EXPECT_GT(canvas.Count(kWhite), white + 100);
}

TEST_F(LabelsTest, ScalesAndTheActiveThemeHideLabels) {
  labels->SetRecord(LabelKind::kLine, {.spec = "材质", .min_scale = 4, .max_scale = 9});
  Label(city.pipes);
  EXPECT_TRUE(canvas.IsBlank());

  const Ref<IGisTheme> themes = CreateInstance<IGisTheme>(CLSID_GisThemes);
  const Ref<IGisClassTheme> theme = themes->AddClassTheme("材质");
  theme->AddField({.name = "材质", .values = {"铸铁", "PE"}});
  theme->SetItemInfo(0, {.visible = false});
  theme.As<IThemeItemRange>()->SetItemRange(1, {.min_label_scale = 1, .max_label_scale = 3});
  theme->SetOn(true);
  labels->SetThemes(themes.get());
  // The scale of this view lies between 2 and 4, too small for the first record and right for this
  // one. One item hides its pipes by flag and the other by its label range, which leaves the pipe
  // at height 80, claimed by neither.
  labels->SetRecord(LabelKind::kLine, {.spec = "管径", .min_scale = 2, .max_scale = 9});

  Label(city.pipes);
  EXPECT_EQ(canvas.InkIn({0, 0, 100, 79}), 0);
  EXPECT_GT(canvas.InkIn({0, 80, 100, 90}), 30);
}

TEST_F(LabelsTest, SettingsTravelThroughAStreamAndThroughANode) {
  // The transparent comparison lets the map be searched with a string_view.
  std::map<std::string, std::string, std::less<>> values;
  const SettingsNode node{[&](std::string_view key) {
                            return values.contains(key) ? std::optional(values.find(key)->second) : std::nullopt;
                          },
                          [&](std::string_view key, std::string_view value) { values[std::string(key)] = value; }};
  // Attaching to an empty node writes nothing. The setters called afterwards do, which is how the
  // copy attached later finds its values.
  labels->Attach(node);
  EXPECT_TRUE(values.empty());

  const LabelRecord record{"{DN,管径,}", 0.125, 1e6, 14, 6, 0};
  labels->SetRecord(LabelKind::kLine, record);
  labels->SetEnabled(true);
  labels->SetLevel(3);
  const Ref<IStream> stream = CreateMemoryStream();
  ASSERT_EQ(labels.As<IPersistStream>()->Save(stream.get(), true), S_OK);

  const Ref<ILabelInfo> loaded = CreateInstance<ILabelInfo>(kLabelInfoProgId);
  stream->Seek(0);
  ASSERT_EQ(loaded.As<IPersistStream>()->Load(stream.get()), S_OK);
  const Ref<ILabelInfo> attached = CreateInstance<ILabelInfo>(kLabelInfoProgId);
  attached->Attach(node);

  for (const Ref<ILabelInfo>& copy : {loaded, attached}) {
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_EQ(copy->GetLevel(), 3);
    EXPECT_EQ(copy->GetKind(), LabelKind::kLine);
    EXPECT_EQ(*copy->GetRecord(LabelKind::kLine), record);
  }
}

}  // namespace
}  // namespace lumbra
