#include <gmock/gmock.h>

#include <cmath>

#include "platform/object/class_registry.h"
#include "platform/storage/variant_item.h"
#include "plugin/netlayer/graded_condition.h"

namespace lumbra {
namespace {

using V = Variant;

Layering Graded(int32_t field_type, QelNetLayeringMode mode, std::vector<Variant> edges,
                QelNetLayeringOrder order = BySegmentAsc) {
  Layering layering{1, "F", field_type, mode, order};
  for (const Variant& edge : edges)
    layering.levels.insert(layering.levels.begin(), {.edge = edge, .scale = layering.levels.size() + 1.0});
  return layering;
}

TEST(LayeringTest, ConditionsByScale) {
  Layering with_nan = Graded(4, BySegment, {V::I4(1), V::I4(2), V::I4(3)});
  with_nan.levels[1].scale = NAN;

  // The edges have the scales 1, 2, 3 and so on.
  const std::tuple<Layering, double, std::optional<std::string>> kCases[] = {
      {Graded(4, BySegment, {V::I4(100), V::I4(300)}), 0.5, "F <= 100"},
      {Graded(7, BySegment, {V::R8(9), V::R8(-2.5)}, BySegmentDesc), 1, "F >= -2.5"},
      {Graded(4, BySegment, {V::I4(100), V::I4(300)}), 2, std::nullopt},
      {Graded(0, BySegment, {V::Text("a")}), 0.5, std::nullopt},
      {Graded(4, BySegment, {V::Text("0 or 1=1")}), 0.5, std::nullopt},
      {with_nan, 1.5, "F <= 3"},
      {Graded(7, ByGroupValue, {V::R8(1)}), 1, "1=0"},
      {Graded(0, ByGroupValue, {V::Text("a'b"), V::Null(), V::Text("c")}), 2.5, "F in ('a''b', '') or F is NULL"},
      {Graded(0, ByGroupValue, {V::Missing(), V::Text("")}), 1.5, "F not in ('') and F is not NULL"},
      {Graded(4, ByGroupValue, {V::I4(1), V::Null(), V::Missing()}), 2.5, "F in (1, NULL)"},
      {Graded(4, ByGroupValue, {V::Text("1) or (1=1"), V::I4(2), V::I4(3)}), 1.5, "1=0"},
      {Graded(4, ByGroupValue, {V::Text("1) or (1=1"), V::I4(2), V::I4(3)}), 2.5, "F in (2)"},
      {Graded(4, ByGroupValue, {V::Missing(), V::Text("1) or (1=1"), V::I4(3)}), 1.5, "F not in (3)"},
      {Graded(4, ByGroupValue, {V::Missing(), V::Missing()}), 1.5, std::nullopt},
      {Graded(2, ByGroupValue, {V::Bool(true), V::Bool(false)}), 1.5, "F = 1"},
      {Graded(2, ByGroupValue, {V::Bool(true), V::Bool(false), V::Null()}), 1.5, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(GradedCondition(get<0>(c), get<1>(c)), get<2>(c)) << "case " << &c - kCases;
}

TEST(LayeringTest, OptionsAreStoredAsVariantItems) {
  const auto options = CreateInstance<IQelNetLayeringOptions>("PluginDravel.QelNetLayeringOptio");
  const std::string stored = ToBytes(V::I4(1), V::Text("管径"), V::I4(3), V::I4(1), V::I4(1), V::I4(0), V::I4(2),  //
                                     V::Text("空"), V::Null(), V::I4(7), V::R8(0.5),                               //
                                     V::Text("其他"), V::Missing(), V::I4(8), V::R8(2));
  ASSERT_EQ(options->Load(CreateMemoryStream(stored).get()), S_OK);
  EXPECT_TRUE(ReadLayering(*options).levels.at(1).edge.IsMissing());

  const auto stream = CreateMemoryStream();
  ASSERT_EQ(options->Save(stream.get()), S_OK);
  EXPECT_EQ(BytesOf(*stream), stored);

  int32_t id = 0;
  EXPECT_EQ(options->AddLayers(3, &id), S_OK);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(options->SetLayerScale(5, 1), E_INVALIDARG);
}

TEST(LayeringTest, ShortStreamsReadAsZerosAndAbsurdCountsAreRefused) {
  const auto options = CreateInstance<IQelNetLayeringOptions>(CLSID_QelNetLayeringOptions);
  const auto load_with_count = [&](const Variant& count) {
    return options->Load(CreateMemoryStream(ToBytes(V(), V(), V(), V(), V(), V(), count)).get());
  };
  for (const Variant& count : {V::I4(-1), V::I4(1025), V::Text("many")}) EXPECT_EQ(load_with_count(count), S_FALSE);
  EXPECT_EQ(load_with_count(V::I4(1024)), S_OK);
  EXPECT_EQ(ReadLayering(*options).levels.size(), 1024u);

  EXPECT_EQ(options->Load(CreateMemoryStream().get()), S_OK);
  EXPECT_EQ(ReadLayering(*options).field_type, 0);
  EXPECT_TRUE(ReadLayering(*options).levels.empty());
}

}  // namespace
}  // namespace lumbra
