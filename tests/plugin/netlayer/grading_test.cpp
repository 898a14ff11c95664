/*
 * Tests how a net layer is divided into grades, each with a scale and a style. One part computes
 * the rows from the attribute values of feature classes held in a local database, and checks the
 * colours and field names this draws on. The other saves grades to a layer's options, loads them
 * back and draws the pipes on a canvas, so that a colour or scale on the wrong row shows up as a
 * wrong pixel. Both parts compare the rows as one text made by RowsOf, with value and scale side
 * by side.
 */
#include <gmock/gmock.h>

#include <deque>

#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/themes/themes.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "plugin/netlayer/grading/grade_colors.h"
#include "plugin/netlayer/grading/grade_computation.h"
#include "plugin/netlayer/grading/grade_storage.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using namespace testing;
using enum FieldType;

/// As "value @scale, value @scale".
std::string RowsOf(const Grades& grades) {
  std::vector<std::string> rows;
  // RowCount includes rows that have no entry of their own, such as the one before the first edge.
  for (size_t row = 0; row < grades.RowCount(); ++row)
    rows.push_back(grades.ValueText(row) + " @" + grades.ScaleText(row));
  return Join(rows, ", ");
}

std::vector<FieldValue> Numbers(int64_t first, int64_t count) {
  std::vector<FieldValue> numbers;
  while (count-- > 0) numbers.emplace_back(first++);
  return numbers;
}

class GradeComputationTest : public Test {
 protected:
  // Creates a class of lines with one line per value. All lines share the same shape, because only
  // the attribute matters here.
  CSFeatureCls* LineClass(const CATT_STRU& fields, const std::vector<FieldValue>& values = {}) {
    CSFeatureCls& cls = classes_.emplace_back();
    cls.Create(&database_, {"Pipes" + std::to_string(classes_.size()), SimpleGeometry::kLine}, &fields);
    // The commit has to come before the pointer is returned, so that the computation finds the
    // values stored.
    Transaction transaction(&database_);
    for (const FieldValue& value : values) {
      const CRecord record = RecordFor(cls, {value});
      cls.line_Append(CAnyLine({{0, 0}, {1, 1}}), &record, nullptr);
    }
    EXPECT_TRUE(transaction.Commit());
    return &cls;
  }

  /// The rows for classes with these values, or the message. One more class lacks the field.
  std::string Compute(Grades& grades, const std::vector<std::vector<FieldValue>>& values_by_class,
                      DiameterPreset preset = DiameterPreset::kAllowed) {
    // This class has no field of the wanted name. Its 99999 would stretch the range or add a row
    // if it were counted.
    std::vector<CSFeatureCls*> classes{LineClass({CFIELD_HEAD::Of("other", kLong)}, {int64_t{99'999}})};
    for (const auto& values : values_by_class) {
      classes.push_back(LineClass({CFIELD_HEAD::Of(grades.field.name, grades.field.type)}, values));
    }
    const std::optional<std::string> refusal = ComputeGrades(grades, classes, preset);
    // The rows follow the message, so an expected text that ends with the message also proves that
    // a refusal leaves no rows behind.
    return refusal.value_or("") + RowsOf(grades);
  }

  CGDataBase database_ = CreateLocalDatabase("Grades");
  // A deque, because LineClass hands out pointers that must stay valid while more classes are
  // added at the end.
  std::deque<CSFeatureCls> classes_;
};

// Three edges cut 0 to 300 into steps of 75; the edges 75, 150 and 225 come out as 70, 150 and
// 220. The last row has scale 1 and each one before it a tenth of the next, down to the first,
// which shows the default. Descending order reverses the edges but not the scales.
TEST_F(GradeComputationTest, SegmentsDivideTheRangeOfAllClassesAtRoundNumbers) {
  const struct {
    FieldType type;
    QelNetLayeringOrder order;
    int32_t edges;
    FieldValue minimum, maximum;
    std::string rows;
  } cases[] = {
      {kLong, BySegmentAsc, 3, 0.0, 300.0, "d ≤ 70 @(默认), d ＞ 70 @0.01, d ＞ 150 @0.1, d ＞ 220 @1"},
      {kShort, BySegmentDesc, 3, 0.0, 300.0, "d ≥ 220 @(默认), d ＜ 220 @0.01, d ＜ 150 @0.1, d ＜ 70 @1"},
      {kDouble, BySegmentAsc, 2, 2.0, 8.0, "d ≤ 4 @(默认), d ＞ 4 @0.1, d ＞ 6 @1"},
      {kFloat, BySegmentAsc, 1, 5.0, 100.0, "d ≤ 52.5 @(默认), d ＞ 52.5 @1"},
      {kInt64, BySegmentAsc, 1, 1000.0, 1015.0, "d ≤ 1007 @(默认), d ＞ 1007 @1"},
      {kDouble, BySegmentAsc, 3, -50.0, -10.0, "d ≤ -40 @(默认), d ＞ -40 @0.01, d ＞ -30 @0.1, d ＞ -20 @1"},
      {kLong, BySegmentAsc, 1, {}, {}, "d ≤ 0 @(默认), d ＞ 0 @1"},
  };
  for (const auto& c : cases) {
    Grades grades{.field = {"d", c.type}, .mode = BySegment, .order = c.order, .segment_count = c.edges};
    // Maximum and minimum sit in different classes, so neither class alone gives the right range.
    EXPECT_EQ(Compute(grades, {{c.maximum}, {c.minimum}}), c.rows);
  }
}

TEST_F(GradeComputationTest, TheMostSegmentsStillHaveRisingScalesAndStyles) {
  Grades grades{.field = {"d", kDouble}, .mode = BySegment, .segment_count = 1023};
  Compute(grades, {{0.0, 50.0}});
  // A tenth for each step back from 1 is too small for a double long before the first of 1023
  // edges, so zero is allowed here, but nothing negative and no NaN.
  EXPECT_THAT(grades.entries, Each(Field(&tagLayeringEdge::scale, Ge(0))));
  EXPECT_DOUBLE_EQ(grades.entries[1021].scale, 0.1);
  EXPECT_EQ(grades.entries[1022].scale, 1);
  // One style more than there are edges, for the row before the first edge.
  EXPECT_EQ(grades.styles.size(), 1024U);
}

TEST_F(GradeComputationTest, ADiameterGetsThePresetAndKeepsItsStylesWhenDividedAnew) {
  Grades grades{.field = {"DIAMETER", kDouble}, .mode = BySegment, .order = BySegmentAsc};
  // The field name alone brings in the preset, even with no values to look at. It replaces the
  // ascending order by a descending one and sets the count of edges to 2.
  EXPECT_EQ(Compute(grades, {}), "DIAMETER ≥ 300 @(默认), DIAMETER ＜ 300 @0.5, DIAMETER ＜ 80 @2");
  EXPECT_EQ(grades.segment_count, 2);
  const auto preset = grades.styles;
  EXPECT_EQ(ColorOf(preset[0].outclr0), (Color{173, 89, 135}));
  EXPECT_EQ(preset[0].outpenw0, 2);

  grades.segment_count = 3;
  // Without kIgnored the preset would set the count back to 2. Three edges between 0 and 80 lie at
  // 20, 40 and 60, and the descending order begins with 60.
  EXPECT_THAT(Compute(grades, {{0.0, 80.0}}, DiameterPreset::kIgnored), StartsWith("DIAMETER ≥ 60"));
  // Two edges had three styles, which stay. The fourth row is new and gets the first of the dark
  // colours.
  EXPECT_THAT(grades.styles,
              ElementsAre(preset[0], preset[1], preset[2], NewGradeStyle(ColorNoOf({0x99, 0x99, 0x33}))));
}

TEST_F(GradeComputationTest, EachValueIsAGrade) {
  Grades texts{.field = {"d", kText}};
  // "a" and "A" are one value, shown as it was met first. The closing row is for values that are
  // not listed.
  EXPECT_EQ(Compute(texts, {{"铸铁", "b", "A"}, {"a", "钢"}}), "A @0, b @0, 钢 @0, 铸铁 @0, (不在列出值范围内) @0");
  EXPECT_EQ(texts.order, BySegmentAsc);

  Grades numbers{.field = {"管径", kLong}, .order = BySegmentDesc};
  // Sorted as numbers, since as text 9 would come before 10; the 9 found in both classes is listed
  // once.
  EXPECT_EQ(Compute(numbers, {{9.0, -2.0}, {10.0, 9.0}}), "10 @0, 9 @0, -2 @0, (不在列出值范围内) @0");

  Grades flags{.field = {"d", kBool}};
  // A Boolean needs no data: it has its two values and no row for others.
  EXPECT_EQ(Compute(flags, {}), "0 @0.1, -1 @0.1");
}

TEST_F(GradeComputationTest, MoreThan256ValuesAreRefused) {
  Grades grades{.field = {"d", kLong}};
  // The second class holds 200 to 255, which the first has already, so the total stays at exactly
  // 256. The closing row makes it 257 and does not count towards the limit.
  Compute(grades, {Numbers(0, 256), Numbers(200, 56)});
  EXPECT_EQ(grades.RowCount(), 257U);

  // Here a single class exceeds the limit, and the message names the field.
  EXPECT_EQ(Compute(grades, {Numbers(0, 257)}),
            "分级数量不能大于 256\n\"d\" 的不同值总数为 257, 超出最大分级数量 256。");
  // Each class has 200 values and would pass alone. Together they cover 0 to 299, so the limit
  // must be checked again on the union.
  EXPECT_EQ(Compute(grades, {Numbers(0, 200), Numbers(100, 200)}),
            "分级数量不能大于 256\n不同值总数为 300, 超出最大分级数量 256。");
}

TEST_F(GradeComputationTest, FieldsAreListedOnceWithThePreferredOnesFirst) {
  // Neither this field nor the date field may appear in the list.
  CFIELD_HEAD hidden = CFIELD_HEAD::Of("hidden", kLong);
  hidden.flags = CFIELD_HEAD::kHidden;
  CSFeatureCls* const classes[] = {
      LineClass({CFIELD_HEAD::Of("DN", kLong), CFIELD_HEAD::Of("管径", kLong), CFIELD_HEAD::Of("laid", kDate), hidden}),
      LineClass({CFIELD_HEAD::Of("dn", kText), CFIELD_HEAD::Of("压力", kFloat), CFIELD_HEAD::Of("管径_设计", kLong),
                 CFIELD_HEAD::Of("一二三四五六七八九十", kText), CFIELD_HEAD::Of("age", kShort)})};

  std::vector<std::string> names;
  for (const tagLayeringField& field : LayeringFieldsOf(classes)) names.push_back(field.name);
  // "dn" in the second class is the same name as "DN" and is not repeated, although its type
  // differs. The name of ten characters is cut to nine.
  EXPECT_THAT(names, ElementsAre("管径_设计", "管径", "压力", "age", "DN", "一二三四五六七八九"));
}

TEST(GradeColors, The32DarkOnesComeInTurn) {
  constexpr uint32_t kDarkOnes[] = {0x999933, 0x666666, 0x333333, 0x996699, 0x669999, 0x999999, 0x339966, 0x663366,
                                    0x663300, 0x990033, 0x666699, 0x660033, 0x006633, 0x660099, 0x993366, 0x666633,
                                    0x996600, 0x666600, 0x009933, 0x336666, 0x996633, 0x336633, 0x333366, 0x993333,
                                    0x003300, 0x999900, 0x336699, 0x003366, 0x003399, 0x333300, 0x006699, 0x000000};
  std::vector<int32_t> colors;
  BuildDefaultLayerColors(40, colors);
  // There are 32 colours for 40 places, so the last eight start over from the first.
  ASSERT_EQ(colors.size(), 40U);
  for (size_t n = 0; n < std::size(kDarkOnes); ++n) {
    const uint32_t rgb = kDarkOnes[n];
    EXPECT_EQ(ColorOf(colors[n]), (Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)})) << n;
  }
  EXPECT_TRUE(std::equal(colors.begin() + 32, colors.end(), colors.begin()));

  std::vector<int32_t> started{colors[2], 77};
  // The 3 is the total wanted, not a number to add: two are there, so one is appended.
  BuildDefaultLayerColors(3, started);
  EXPECT_THAT(started, ElementsAre(colors[2], 77, colors[0])) << "those it holds are not taken again";
}

TEST(GradeColors, TextsAreReadByTheirLastSixDigitsAndOnlyDarkOnesAreTaken) {
  EXPECT_EQ(ParseHexColor("#AD5987"), RGB(0xAD, 0x59, 0x87));
  EXPECT_EQ(ParseHexColor("xx0000FF"), RGB(0, 0, 0xFF)) << "what leads is not read";
  // Fewer than six digits give 0, which is black.
  EXPECT_EQ(ParseHexColor("FFFFF"), 0U);

  // Hue is in degrees, the other two run from 0 to 1. For 255, 0, 51 red is largest, so the hue is
  // 60 * (0 - 51) / 255 = -12, which wraps to 348. Greys have no spread to divide by and get hue
  // 0.
  const struct {
    float red, green, blue;
    float hue, saturation, value;
  } kCases[] = {
      {0, 0, 0, 0, 0, 0},        {204, 204, 153, 60, 0.25F, 0.8F}, {255, 0, 51, 348, 1, 1},
      {51, 102, 0, 90, 1, 0.4F}, {0, 51, 102, 210, 1, 0.4F},       {153, 153, 153, 0, 0, 0.6F},
  };
  for (const auto& c : kCases) {
    const Hsv hsv = RgbToHsv(c.red, c.green, c.blue);
    EXPECT_FLOAT_EQ(hsv.hue, c.hue) << &c - kCases;
    EXPECT_FLOAT_EQ(hsv.saturation, c.saturation) << &c - kCases;
    EXPECT_FLOAT_EQ(hsv.value, c.value) << &c - kCases;
  }

  constexpr std::string_view kTable[] = {"#CCCC99", "#999933", "#CBCBCB", "#999933"};
  std::vector<int32_t> colors;
  // False means that the table ran out: two of the three colours wanted were found.
  EXPECT_FALSE(AppendPaletteColors(3, colors, kTable));
  EXPECT_THAT(colors, ElementsAre(ColorNoOf({0x99, 0x99, 0x33}), ColorNoOf({0xCB, 0xCB, 0xCB})))
      << "0xCC is already too bright, and a colour is taken once";
  // Two are there already, so even an empty table is enough, and the request for none below takes
  // nothing away.
  EXPECT_TRUE(AppendPaletteColors(2, colors, {}));
  EXPECT_TRUE(AppendPaletteColors(0, colors, kTable));
  EXPECT_EQ(colors.size(), 2U);
}

TEST(LayeringFields, ANameIsInATableWholeInAnyCase) {
  constexpr std::string_view kTable[] = {"管径", "Diameter"};
  EXPECT_TRUE(IsNameInTable("DIAMETER", kTable));
  EXPECT_FALSE(IsNameInTable("管径2", kTable));
  // An empty name must not pass as the beginning of some entry.
  EXPECT_FALSE(IsNameInTable("", kTable));
}

TEST(Grades, TypedTextCountsOnlyWhenItFits) {
  Grades grades{.field = {"d", kDouble}, .mode = BySegment, .entries = {{Variant::R8(200), 1}, {Variant::UI1(9), 2}}};
  // Rows 0 and 1 lie on either side of the first edge, so typing in row 0 changes the text of
  // both. The number is read as 95.5, without the minus.
  EXPECT_TRUE(grades.TypeEdge(0, "d ＞ -95.5"));
  EXPECT_TRUE(grades.TypeScale(2, "0.25"));
  // 300 neither fits the byte held by this edge nor lies below 95.5 as the order demands. 12 would
  // do both, so there it is the blank at the end that is refused.
  for (const char* text : {"", "abc", "1.2.3", "300", "d ＞ 12 "}) EXPECT_FALSE(grades.TypeEdge(2, text)) << text;
  // 1e99 is a valid number but beyond the range of a float.
  for (const char* text : {"abc", "1e99", "nan"}) EXPECT_FALSE(grades.TypeScale(1, text)) << text;
  // Row 0 shows the default and has no scale that could be typed.
  EXPECT_FALSE(grades.TypeScale(0, "5"));
  EXPECT_EQ(RowsOf(grades), "d ≥ 95.5 @(默认), d ＜ 95.5 @1, d ＜ 9 @0.25");
}

TEST(Grades, TheCountOfGradesHasTheRowBeforeTheFirstEdge) {
  Grades grades{.mode = BySegment};
  // Without edges there is still one segment that takes in everything; in the mode by value below,
  // rows and entries are the same, so none can remain.
  EXPECT_EQ(grades.CountOfGrades(), 1U);
  grades.entries = {{Variant::I4(100)}, {Variant::I4(200)}};
  EXPECT_EQ(grades.CountOfGrades(), 3U);

  grades.mode = ByGroupValue;
  EXPECT_EQ(grades.CountOfGrades(), 2U);
  grades.entries.clear();
  EXPECT_EQ(grades.CountOfGrades(), 0U);
}

class GradeStorageTest : public Test {
 protected:
  GradeStorageTest() {
    layer_.As<IDataItem>()->put_URL(data_.Url(data_.network));
    // The options belong to the layer, so what SaveGrades writes to them later takes effect when
    // this layer is drawn.
    layer_.As<IQelNetLayer>()->get_LayeringOptions(&options_);
    options_->put_Enable(true);
  }

  /// Of the pipes of 100, 200, 300 and 400, at scale 1.
  std::vector<Color> PipeColors() {
    Canvas canvas;
    layer_->Draw(0, canvas.display(), nullptr);
    return {canvas.At(30, 20), canvas.At(30, 40), canvas.At(30, 60), canvas.At(30, 80)};
  }

  void ExpectToLoadBack(const Grades& saved) {
    // Starts with the field alone, so everything compared below has to come from what was stored.
    Grades loaded{.field = saved.field};
    ASSERT_TRUE(LoadGrades(loaded, *options_, *layer_));
    EXPECT_EQ(RowsOf(loaded), RowsOf(saved));
    // Loading may yield more styles than there are rows, and the surplus is dropped. A list that
    // is too short gets default styles and fails the comparison.
    loaded.styles.resize(saved.styles.size());
    EXPECT_EQ(loaded.styles, saved.styles);
  }

  SampleDatabase data_;
  Ref<IGroupLayer> layer_ = CreateInstance<IGroupLayer>(CLSID_QelNetLayer);
  Ref<IQelNetLayeringOptions> options_;
  // From 350 up red, below 350 green from scale 0.01, below 150 black from scale 2.
  Grades segments_{.field = {"管径", kLong},
                   .mode = BySegment,
                   .custom_color = true,
                   .entries = {{Variant::I4(350), 0.01}, {Variant::I4(150), 2}},
                   .styles = {LineOf(kRed, 3), LineOf(kGreen, 3), LineOf(kBlack, 3)}};
};

TEST_F(GradeStorageTest, ARangeKeepsItsColorInEitherOrderAndARowItsScale) {
  SaveGrades(segments_, *options_, *layer_);
  // The pipe of 100 belongs to the black range, but that row appears from scale 2 and the canvas
  // draws at 1, so the background shows.
  EXPECT_THAT(PipeColors(), ElementsAre(kWhite, kGreen, kGreen, kRed));
  EXPECT_EQ(ReadLayering(*options_).levels[0].name, "管径 ＜ 350");
  EXPECT_EQ(ReadLayering(*options_).levels[0].scale, 0.01F);
  ExpectToLoadBack(segments_);

  // Reversing moves the colours along with their ranges, while the scales stay with the row
  // numbers. Red is now the last row and inherits scale 2, so the pipe of 400 disappears and the
  // one of 100 appears.
  segments_.SetOrder(BySegmentAsc);
  SaveGrades(segments_, *options_, *layer_);
  EXPECT_THAT(PipeColors(), ElementsAre(kBlack, kGreen, kGreen, kWhite));
  ExpectToLoadBack(segments_);

  Grades other{.field = {"材质", kText}};
  EXPECT_FALSE(LoadGrades(other, *options_, *layer_));
}

TEST_F(GradeStorageTest, ValuesThatAreNotListedTakeTheLastRow) {
  Grades values = segments_;
  values.mode = ByGroupValue;
  // The missing value stands for whatever is not listed, here 200 and 400, which are drawn in its
  // black.
  values.entries = {{Variant::I4(300)}, {Variant::I4(100)}, {Variant::Missing()}};
  for (const QelNetLayeringOrder order : {BySegmentDesc, BySegmentAsc}) {
    // Turning the order may swap 300 and 100, but the row for the rest has to stay last and each
    // value has to keep its colour.
    values.SetOrder(order);
    SaveGrades(values, *options_, *layer_);
    EXPECT_THAT(PipeColors(), ElementsAre(kGreen, kBlack, kRed, kBlack));
    ExpectToLoadBack(values);
  }
}

TEST_F(GradeStorageTest, NoGradesReplaceTheStoredOnes) {
  SaveGrades(segments_, *options_, *layer_);
  SaveGrades({.field = {"材质", kText}}, *options_, *layer_);
  EXPECT_EQ(ReadLayering(*options_).field_name, "材质");
  EXPECT_TRUE(ReadLayering(*options_).levels.empty());
  // The pipes are still drawn, but a theme left over from the first save would show one of these
  // three colours.
  EXPECT_THAT(PipeColors(), Each(Not(AnyOf(kRed, kGreen, kBlack))));

  Grades loaded{.field = segments_.field};
  EXPECT_FALSE(LoadGrades(loaded, *options_, *layer_)) << "Another field's grades are not loaded.";
  Grades unchosen;
  EXPECT_TRUE(LoadGrades(unchosen, *options_, *layer_));
  EXPECT_EQ(unchosen.field.name, "材质") << "A grid without a field keeps the stored one.";
}

TEST_F(GradeStorageTest, AModeOfNeitherKindShowsNoRowsAndLeavesTheThemeEmpty) {
  // Stored directly, because 5 is neither of the two modes that the grades here use. The level at
  // 300 is there so that it could show up as a row by mistake.
  WriteLayering(*options_, {.enable = 1,
                            .field_name = "管径",
                            .mode = static_cast<QelNetLayeringMode>(5),
                            .custom_color = 1,
                            .levels = {{.edge = Variant::I4(300), .scale = 2}}});
  Grades loaded{.field = segments_.field};
  ASSERT_TRUE(LoadGrades(loaded, *options_, *layer_));
  EXPECT_EQ(RowsOf(loaded), "");

  // Saving what was loaded must give a theme with neither fields nor items, even though a level
  // was stored before.
  SaveGrades(loaded, *options_, *layer_);
  Ref<IUnknown> themes;
  As<IThemeRender>(ChildLayersOf(*layer_).front().get())->get_Themes(&themes);
  const auto theme = themes.As<IGisTheme>()->GetTheme(kGradedDisplayTheme).As<IGisClassTheme>();
  ASSERT_TRUE(theme);
  EXPECT_TRUE(theme->GetFields().empty());
  EXPECT_EQ(theme->GetItemCount(), 0);
}

TEST_F(GradeStorageTest, PointsAppearNoSoonerThanTheLastPipes) {
  using Range = std::pair<double, double>;
  const std::pair<Range, Range> cases[] = {
      {{0, 500}, {1000, 999}}, {{0, 5000}, {1000, 5000}}, {{2000, 3000}, {2000, 3000}}};
  const Ref<IMapLayer> valves = ChildLayersOf(*layer_).back();
  // The last pipes now appear at 1000, so the valves may not start earlier. A range ending at 500
  // becomes 1000 to 999, which is empty, and one that starts at 2000 is left alone.
  segments_.entries[1].scale = 1000;

  // Copied, not bound by reference, because the range is overwritten with what the layer reports
  // after saving.
  for (auto [range, expected] : cases) {
    valves->put_MinScale(range.first);
    valves->put_MaxScale(range.second);
    SaveGrades(segments_, *options_, *layer_);
    valves->get_MinScale(&range.first);
    valves->get_MaxScale(&range.second);
    EXPECT_EQ(range, expected);
  }
}

}  // namespace
}  // namespace lumbra
