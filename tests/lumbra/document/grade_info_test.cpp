/*
 * Builds grades with GradesOf, compares what they write with bytes put together by StoredGrade,
 * reads a damaged list and passes null pointers. Both helpers use the grade's id as its line style
 * too.
 */
#include "lumbra/document/grades/grade_info.h"

#include <gtest/gtest.h>

#include "platform/object/class_registry.h"
#include "platform/storage/archive.h"
#include "tests/support/failing_stream.h"

namespace lumbra {
namespace {

/// Each grade's line has the grade's ID as its style.
Ref<IGradeInfo> GradesOf(std::initializer_list<int32_t> ids) {
  const auto grades = CreateInstance<IGradeInfo>("Lumbra.GradeInfo");
  for (const int32_t id : ids) {
    // The symbols end with each round, so a grade needs its own copy of them.
    FeatureSymbols symbols{.line{.linstyID = id}};
    grades->SetDisplayInfo(id, {&symbols.point, &symbols.line, &symbols.region});
  }
  return grades;
}

std::string StoredGrade(int32_t id, int32_t visible) {
  // One grade takes 4 + 54 + 4 + 78 + 4 = 144 bytes.
  return ToBytes(id, Reserved<54>(), id, Reserved<78>(), visible);
}

TEST(GradeInfo, WritesItsGradesInAscendingOrder) {
  const auto grades = GradesOf({5, -1, 3});
  grades->put_Visiable(3, 0);
  EXPECT_EQ(grades->put_Visiable(4, 1), S_FALSE);
  // Setting a grade from its own record must neither lose its values nor make it visible again.
  DisplayInfoRecord same;
  grades->GetDisplayInfo(3, &same);
  grades->SetDisplayInfo(3, same);

  const Ref<IStream> stream = CreateMemoryStream();
  EXPECT_EQ(grades->WriteToStream(stream.get()), S_OK);
  EXPECT_EQ(BytesOf(*stream), ToBytes(3) + StoredGrade(-1, 1) + StoredGrade(3, 0) + StoredGrade(5, 1));
  EXPECT_EQ(grades->WriteToStream(CreateFailingStream(100).get()), S_FALSE);
}

TEST(GradeInfo, ReadingMergesTheWholeEntries) {
  const auto grades = GradesOf({1, 2});
  // The count promises far more than the stream holds. Grade 2 is replaced, 3 is added, and 4, one
  // byte short at 143, is dropped. That leaves 1, 2 and 3.
  const std::string cut = ToBytes(UINT32_MAX) + StoredGrade(2, 0) + StoredGrade(3, 1) + StoredGrade(4, 1).substr(1);
  EXPECT_EQ(grades->ReadFromStream(CreateMemoryStream(cut).get()), S_FALSE);

  int32_t number = -1;
  grades->GetGradNum(&number);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(grades->get_Visiable(2, &number), S_OK);
  EXPECT_EQ(number, 0);

  DisplayInfoRecord info;
  grades->GetDisplayInfo(3, &info);
  EXPECT_EQ(info.line->linstyID, 3);
  // Here info still has the line of grade 3, so the call must clear it.
  grades->GetDisplayInfo(4, &info);
  EXPECT_EQ(info.line, nullptr);
}

TEST(GradeInfo, RefusesAMissingRecord) {
  const auto grades = GradesOf({1});
  FeatureSymbols symbols;
  EXPECT_EQ(grades->SetDisplayInfo(2, {&symbols.point, nullptr, &symbols.region}), E_POINTER);
  EXPECT_EQ(grades->GetDisplayInfo(1, nullptr), E_POINTER);

  int32_t number = 0;
  grades->GetGradNum(&number);
  EXPECT_EQ(number, 1);
}

}  // namespace
}  // namespace lumbra
