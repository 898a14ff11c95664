#pragma once

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "common/data/sets/data_set.h"
#include "tests/support/sample_database.h"

namespace lumbra {

using Ids = std::vector<ObjectId>;
using Texts = std::vector<std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

/// The sample database "City".
class DataTest : public testing::Test, public SampleDatabase {
 protected:
  static inline const std::string kCity = "GDBP://KorvelLocal/City";

  /// Changes the sample database behind its back.
  void Damage(const std::string& statement) {
    sqlite3* file = nullptr;
    sqlite3_open(database.GetFile().c_str(), &file);
    // The spatial index's triggers call functions that only the database's own connections know.
    std::vector<std::string> triggers;
    const auto collect = [](void* names, int, char** values, char**) {
      static_cast<std::vector<std::string>*>(names)->push_back(values[0]);
      return 0;
    };
    sqlite3_exec(file, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Pipes'", collect,
                 &triggers, nullptr);
    for (const std::string& trigger : triggers) {
      sqlite3_exec(file, ("DROP TRIGGER \"" + trigger + "\"").c_str(), nullptr, nullptr, nullptr);
    }
    char* error = nullptr;
    sqlite3_exec(file, statement.c_str(), nullptr, nullptr, &error);
    ASSERT_EQ(error, nullptr) << std::string(error ? error : "");
    sqlite3_close(file);
  }
};

/// The server "Hub", of the local engine, which lets in "ann" with the password "secret".
inline void DefineHub() {
  ASSERT_TRUE(DefineServer({.name = "Hub"}));
  ASSERT_TRUE(GrantLogin("Hub", {"ann", "secret"}));
}

inline CQelQueryCondition Where(std::string_view clause) {
  CQelQueryCondition condition;
  condition.SetAttCondition(clause);
  return condition;
}

inline Ids Selected(CObjectSpace* source, const CQelQueryCondition& condition = {}) {
  CQelDataSet set;
  EXPECT_TRUE(set.Select(source, &condition)) << LastGeodbError().reason;
  return WalkIDs(set);
}

/// A field of every object of a class, as text.
inline Texts Column(CObjectSpace* cls, std::string_view field) {
  CQelDataSet set;
  EXPECT_TRUE(set.Select(cls));

  Texts values;
  CRecord record;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) {
    EXPECT_TRUE(set.GetAtt(kCurrentObject, &record));
    values.push_back(record.CvtFldToString(field).value_or("null"));
  }
  return values;
}

inline std::vector<D_RECT> Bounds(CObjectSpace* cls) {
  CQelDataSet set;
  EXPECT_TRUE(set.Select(cls));

  std::vector<D_RECT> rects;
  for (int32_t at = set.MoveFirst(); at >= 0; at = set.MoveNext()) set.GetRect(kCurrentObject, &rects.emplace_back());
  return rects;
}

}  // namespace lumbra
