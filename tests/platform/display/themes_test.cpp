/*
 * Draws the four sample pipes through themes and reads one pixel of each to see which item gave it
 * its colour. A pipe that no item claims keeps its own blue, and one hidden by its item leaves the
 * canvas white, so the colours tell the cases apart. Saved themes and renderer rules are judged
 * the same way, by what they draw once loaded.
 */
#include "platform/display/themes/themes.h"

#include <gtest/gtest.h>

#include "platform/display/themes/renderer.h"
#include "platform/object/class_registry.h"
#include "platform/storage/persist.h"
#include "tests/support/canvas.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

ThemeField Diameters(std::vector<std::string> ranges) {
  return {"管径", "\"管径\"", ThemeValueType::kInteger, ThemeValueKind::kRanges, std::move(ranges)};
}

ThemeField Materials(std::vector<std::string> values) { return {.name = "材质", .values = std::move(values)}; }

ThemeItemInfo ItemIn(Color color) { return {.symbols = {.line = LineOf(color)}}; }

class ThemesTest : public testing::Test {
 protected:
  // An item's index counts the listed values in order, and the item for other values comes after
  // them. With two fields it runs over the pairs, the second field changing fastest. Removing the
  // old theme first frees its name, so a test can call this repeatedly.
  Ref<IGisClassTheme> AddTheme(const std::vector<ThemeField>& fields, const std::vector<Color>& colors) {
    themes->RemoveTheme("Grades");
    const Ref<IGisClassTheme> theme = themes->AddClassTheme("Grades");
    for (const ThemeField& field : fields) theme->AddField(field);
    for (int32_t index = 0; const Color color : colors) EXPECT_TRUE(theme->SetItemInfo(index++, ItemIn(color)));
    theme->SetOn(true);
    return theme;
  }

  /// The colours of the pipes, which are 100 铸铁, 200 PE, 300 铸铁 and 400 钢, and blue by themselves.
  std::vector<Color> PipeColors() const {
    return {canvas.At(30, 20), canvas.At(30, 40), canvas.At(30, 60), canvas.At(30, 80)};
  }

  std::vector<Color> Drawn(IGisTheme& collection) {
    canvas.Clear();
    EXPECT_EQ(collection.DrawClass(&city.pipes, canvas.display(), 1), kDrawDone);
    return PipeColors();
  }

  SampleDatabase city;
  Canvas canvas;
  Ref<IGisTheme> themes = CreateInstance<IGisTheme>(CLSID_GisThemes);
};

TEST_F(ThemesTest, FeaturesTakeTheSymbolsOfTheirItems) {
  // A lower bound belongs to its range and an upper one does not: 200 falls into 200~4e2, while
  // 400 falls out and stays blue. In the overlap 200 lies in two ranges and takes the second. With
  // two fields, 300 with 铸铁 is pair 2 and turns black, and 400 with 钢 matches no pair.
  const struct {
    const char* what;
    std::vector<ThemeField> fields;
    std::vector<Color> items;
    std::vector<Color> pipes;
  } cases[] = {
      {"values", {Materials({"铸铁", "钢"})}, {kRed, kGreen}, {kRed, kBlue, kRed, kGreen}},
      {"other values", {Materials({"铸铁"})}, {kRed, kBlack}, {kRed, kBlack, kRed, kBlack}},
      {"an edge belongs above",
       {Diameters({"-1.79E+307~200", "200~4e2"})},
       {kRed, kGreen},
       {kRed, kGreen, kGreen, kBlue}},
      {"overlap", {Diameters({"0~1000", "150~250", "9~1", "x"})}, {kRed, kGreen, kBlack}, {kRed, kGreen, kRed, kRed}},
      {"two fields",
       {Diameters({"0~250", "250~500"}), Materials({"铸铁", "PE"})},
       {kRed, kGreen, kBlack},
       {kRed, kGreen, kBlack, kBlue}},
      {"a missing field", {{.name = "压力", .values = {"1"}}}, {kRed}, {kBlue, kBlue, kBlue, kBlue}},
  };
  for (const auto& [what, fields, items, pipes] : cases) {
    AddTheme(fields, items);
    EXPECT_EQ(Drawn(*themes), pipes) << what;
  }
}

TEST_F(ThemesTest, ItemsHideByFlagAndByScale) {
  const Ref<IGisClassTheme> theme = AddTheme({Materials({"铸铁", "PE", "钢"})}, {kRed, kRed, kRed});
  theme->SetItemInfo(0, {.visible = false});
  theme.As<IThemeItemRange>()->SetItemRange(1, {.min_scale = 2, .max_scale = 5});
  theme.As<IThemeItemRange>()->SetItemRange(2, {.min_scale = 0.5, .max_scale = 1});
  // Hidden pipes are white, not blue: an item that hides a feature does not hand it back to its
  // own symbol.
  EXPECT_EQ(Drawn(*themes), (std::vector{kWhite, kWhite, kWhite, kRed}));
}

TEST_F(ThemesTest, OnlyPassOneOfTheLastThemeThatIsOnDraws) {
  const Ref<IGisClassTheme> grades = AddTheme({Materials({"PE"})}, {kRed});
  // Pass 2 reports done without drawing, while a collection with no theme switched on reports that
  // nothing was drawn. A caller can tell the two apart by the result alone.
  EXPECT_EQ(themes->DrawClass(&city.pipes, canvas.display(), 2), kDrawDone);
  grades->SetOn(false);
  EXPECT_EQ(themes->DrawClass(&city.pipes, canvas.display(), 1), kNothingDrawn);
  EXPECT_TRUE(canvas.IsBlank());

  // Names are compared without regard to case, so this one is taken and no theme comes back.
  EXPECT_FALSE(themes->AddSingleTheme("GRADES"));
  const Ref<ISingleTheme> single = themes->AddSingleTheme("All");
  single->SetSymbols({.line = LineOf(kGreen)});
  single->SetOn(true);
  // Although switched on last, this theme loses to the single one, because the place in the
  // collection decides and not the order of switching on.
  grades->SetOn(true);
  EXPECT_EQ(Drawn(*themes), std::vector(4, kGreen));
}

TEST_F(ThemesTest, TheItemOfOtherValuesStaysLastWhenAValueIsAdded) {
  const Ref<IGisClassTheme> theme = AddTheme({Materials({"铸铁"})}, {kRed, kBlack});
  // The new value takes index 1 with no symbols set, so its pipe stays blue, and the item for
  // other values moves to index 2 and keeps its black. Index 3 is then past the end.
  ASSERT_TRUE(theme->AddItem("材质", "PE"));
  EXPECT_EQ(Drawn(*themes), (std::vector{kRed, kBlue, kRed, kBlack}));
  EXPECT_FALSE(theme->SetItemInfo(3, {}));
  EXPECT_FALSE(theme->SetItemInfo(-1, {}));
}

TEST_F(ThemesTest, ThemesComeBackFromAStreamAndStopAtTheirEnd) {
  themes->AddSingleTheme("单一")->SetSymbols({.line = LineOf(kGreen)});
  AddTheme({Diameters({"0~250"})}, {kRed, kBlack});
  const Ref<IPersistStream> persist = themes.As<IPersistStream>();
  EXPECT_EQ(persist->IsDirty(), S_OK);
  const Ref<IStream> stream = CreateMemoryStream();
  ASSERT_EQ(persist->Save(stream.get(), true), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);

  const std::string bytes = BytesOf(*stream);
  const Ref<IGisTheme> loaded = CreateInstance<IGisTheme>(CLSID_GisThemes);
  const Ref<IStream> longer = CreateMemoryStream(bytes + "what follows");
  ASSERT_EQ(loaded.As<IPersistStream>()->Load(longer.get()), S_OK);
  EXPECT_EQ(longer->Position(), bytes.size());
  EXPECT_EQ(loaded->GetTheme("单一").As<ISingleTheme>()->GetSymbols().line, LineOf(kGreen));
  EXPECT_EQ(Drawn(*loaded), (std::vector{kRed, kRed, kBlack, kBlack}));

  // The explicit length keeps the zeros, which would otherwise end the string. A failed load puts
  // the position back and keeps the themes that were there. It answers S_FALSE, which SUCCEEDED
  // accepts, so callers have to compare with S_OK.
  for (const std::string& bad : {std::string("LBL1\0\0\0\0", 8), bytes.substr(0, bytes.size() - 1)}) {
    const Ref<IStream> foreign = CreateMemoryStream(bad);
    EXPECT_EQ(loaded.As<IPersistStream>()->Load(foreign.get()), S_FALSE);
    EXPECT_EQ(foreign->Position(), 0u);
    EXPECT_EQ(loaded->GetCount(), 2);
  }
}

TEST_F(ThemesTest, ARendererKeepsItsRulesAndDrawsOnlyInTheirMode) {
  Classification rules;
  rules.AddField(Materials({"PE"}));
  rules.EditItem(0)->info.symbols.line = LineOf(kRed);
  const Ref<ISymbolization> saved = CreateInstance<ISymbolization>(CLSID_Renderer);
  saved.As<IRuleInfo>()->SetRules(rules);
  const Ref<IStream> stream = CreateMemoryStream();
  saved->Save(stream.get(), true);

  const Ref<ISymbolization> renderer = CreateInstance<ISymbolization>(CLSID_Renderer);
  stream->Seek(0);
  ASSERT_EQ(renderer->Load(stream.get()), S_OK);
  EXPECT_FALSE(renderer.As<IPersistStream>()) << "it would answer in place of its layer";

  // The rules are set in both rounds, and the plain one must ignore them, painting the pipe blue
  // over the red of the first.
  for (const DrawMode mode : {DrawMode::kByRules, DrawMode::kPlain}) {
    canvas.display()->SetRuleInfo(renderer.As<IRuleInfo>().get());
    canvas.display()->SetDrawMode(mode);
    canvas.display()->DrawClass(&city.pipes);
    EXPECT_EQ(PipeColors()[1], mode == DrawMode::kByRules ? kRed : kBlue);
  }
}

}  // namespace
}  // namespace lumbra
