/*
 * Checks that classes survive the way into the older file format and back, and that changing a
 * class's fields either keeps its values or changes nothing. ContentOf turns a class into one text
 * per object, so that whole classes are compared as lists, object IDs included. The restructuring
 * tests run the same steps on a local database and on one reached through a server login.
 */
#include <gmock/gmock.h>

#include "common/data/classes/data_class.h"
#include "platform/geodb/sets/object_set.h"
#include "platform/geodb/store/feature_codec.h"
#include "platform/geodb/tools/rapid_copy.h"
#include "platform/geometry/shape_codec.h"
#include "platform/legacy/envelope.h"
#include "platform/os/files.h"
#include "platform/storage/archive.h"
#include "tests/support/older_files.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

/// For each object its ID, the named fields, and all that is drawn of it.
std::vector<std::string> ContentOf(CTableCls& cls, const CATT_STRU& fields, bool with_drawn = true) {
  std::vector<std::string> objects;
  CObjectSet all;
  // Without a condition every object is selected. The ID begins each text, so a class whose
  // objects were renumbered does not compare equal.
  EXPECT_TRUE(cls.att_Select(nullptr, &all));
  for (const ObjectId id : all.ListIDs()) {
    CRecord record;
    cls.att_Get(id, &record);
    std::string& text = objects.emplace_back(std::to_string(id));
    // The caller names the fields, so one list can be read from two classes. A field that yields
    // no value reads "null", which tells it from an empty text.
    for (const CFIELD_HEAD& head : fields.fields) text += " " + record.CvtFldToString(head.name).value_or("null");

    // An object without a feature, or a call without the drawn part, ends after its fields.
    if (const Feature* feature = with_drawn ? cls.ReadFeature(id) : nullptr) {
      Writer shape;
      // The exact bytes of the shape are compared, so a coordinate that was rounded on the way
      // shows up as a difference.
      WriteExact(feature->shape.get(), shape);
      text += shape.bytes() + geodb::EncodeSymbol(*feature) + feature->annotation.text;
    }
  }
  return objects;
}

TEST(OlderFormatExchange, AClassComesBackFromItsFileAsItWas) {
  SampleDatabase data;
  // The deletion leaves a gap in the IDs, and unequal scales would reveal x and y being swapped.
  // Both have to survive the file.
  ASSERT_TRUE(data.pipes.att_Del(2) && data.pipes.UpdateScaleXY(2, 3));
  // A circle, so that a line which is more than a row of points is tried as well.
  ASSERT_TRUE(data.pipes.line_Append(CAnyLine(LineKind::kCircle, {50, 50, 10}), nullptr, nullptr));
  const std::string path = SiteFolder() / "new/folder/class.dat";

  // Every class is exported to the same path, so each export after the first has to replace the
  // file of the one before.
  for (CTableCls* cls :
       std::initializer_list<CTableCls*>{&data.valves, &data.blocks, &data.names, &data.owners, &data.pipes}) {
    SCOPED_TRACE(cls->GetSpaceName());
    CQelDataCls imported;
    ASSERT_TRUE(CQelDataCls(cls).ExportTo6x(path));
    // Written after the export, so it is the opening that has to remove the leftover.
    ASSERT_TRUE(ReplaceFile(path + "~", "left over"));
    ASSERT_TRUE(imported.OpenSource(path));
    EXPECT_FALSE(IsFile(path + "~"));

    CATT_STRU fields;
    cls->att_GetStru(&fields);
    EXPECT_EQ(imported.GetClassType(), cls->GetSpaceType());
    EXPECT_EQ(ContentOf(*imported.GetInnerCls(), fields), ContentOf(*cls, fields));
    // The pipes alone were given a scale above; y must come back as 3 and not as the 2 of x.
    if (double y = 0; cls == &data.pipes) {
      EXPECT_TRUE(imported.GetScaleXY(nullptr, &y) && y == 3);
    }
  }
}

TEST(OlderFormatExchange, ChoosesTheSourceAndRefusesWhatNoFileHolds) {
  SampleDatabase data;
  const OlderFiles files(data);
  // A kind of 0 stands for a source that must not open. "?A" picks the annotations of the points
  // file, while the lines file with "?a" still opens as simple features; the scheme of a URL may
  // be in small letters.
  const std::pair<std::string, int32_t> kCases[] = {
      {files.points, SpaceKind::kSimpleFeatureClass},
      {files.points.string() + "?A", SpaceKind::kAnnotationClass},
      {files.lines.string() + "?a", SpaceKind::kSimpleFeatureClass},
      {files.folder / "missing.wt", 0},
      {"gdbp://KorvelLocal/City/ocls/Owners", SpaceKind::kObjectClass},
      {"GDBP://KorvelLocal/City/ocls/Nothing", 0},
      {data.database.GetFile(), 0},
  };
  // One object is used for all the cases, so a source that fails must also close the class opened
  // before it: its kind and count fall back to 0.
  CQelDataCls opened;
  for (const auto& [source, kind] : kCases) {
    EXPECT_EQ(opened.OpenSource(source), kind != 0) << source;
    EXPECT_EQ(opened.GetClassType(), kind) << source;
    EXPECT_EQ(opened.GetObjCount() > 0, kind != 0) << source;
  }

  // The last case did not open, so there is no class here to export.
  EXPECT_FALSE(opened.ExportTo6x(files.lines.string()));
  EXPECT_FALSE(CQelDataCls(&data.features).ExportTo6x(files.lines.string()));
  ASSERT_TRUE(opened.Create(SpaceKind::kSimpleFeatureClass, nullptr, -1, ""));
  EXPECT_FALSE(opened.ExportTo6x(files.lines.string())) << "mixed geometry";
  // Each refused export named this existing file, and its four objects must still be there.
  EXPECT_EQ(OlderFiles::CountIn(files.lines), 4);
}

TEST(OlderFormatExchange, AFileWhoseObjectsCannotBeReadLeavesItsClassOpenAndEmpty) {
  SampleDatabase data;
  const OlderFiles files(data);
  ClassImage pipes = LegacyContent::Read(files.lines)->FirstPart();
  // The last object is dropped and the rest written back in a regular envelope, so the opening
  // gets as far as the objects before it fails.
  pipes.objects.pop_back();
  ASSERT_TRUE(
      legacy::WriteEnvelope(files.lines, "LB6X", ToBytes(LegacyFileType::kLine, CountedList(std::vector{pipes}))));

  CQelDataCls opened;
  EXPECT_FALSE(opened.OpenSource(files.lines.string()));
  // Unlike a missing file, which leaves a kind of 0, this failure leaves a class of the right kind
  // open without objects.
  EXPECT_EQ(opened.GetClassType(), SpaceKind::kSimpleFeatureClass);
  EXPECT_TRUE(opened.IsOpened());
  EXPECT_EQ(opened.GetObjCount(), 0);
}

/// A local database and one on a server that needs a login: a class is restructured alike in both.
std::vector<CGDataBase> LocalAndServerDatabases(CGDBServer& remote) {
  CGDataBase on_server;
  // The server has to be defined and the login granted before Connect can succeed, and the
  // database is opened through `remote`, which the callers therefore declare ahead of the loop
  // over the result.
  EXPECT_TRUE(DefineServer({"Remote", 2}) && GrantLogin("Remote", {"ann", "secret"}));
  EXPECT_TRUE(remote.Connect("Remote", "ann", "secret") && on_server.Open(&remote, remote.CreateDB("Far")));
  return {CreateLocalDatabase("Near"), on_server};
}

TEST(Restructuring, KeepsEveryValueOrChangesNothing) {
  CGDBServer remote;
  for (const CGDataBase& database : LocalAndServerDatabases(remote)) {
    SCOPED_TRACE(database.GetName());
    CATT_STRU fields{CFIELD_HEAD::Text("size", 8), CFIELD_HEAD::Text("kind", 8), CFIELD_HEAD::Text("year", 8)};
    CQelDataCls cls;
    ASSERT_TRUE(cls.Create(SpaceKind::kObjectClass, &database, 0, "Parts", 0, &fields));
    // The empty value in the last row is a null, which has to stay one when its column becomes a
    // number.
    for (const RecordBuffer& values : {RecordBuffer{"1", "-", "1"}, {"100", "PE", "1999"}, {{}, "钢", "2005"}}) {
      cls.AppendObj(&fields, &values, false);
    }
    // Leaves IDs 2 and 3, which the change of structure must not renumber.
    cls.DelObj(1, false);

    const auto change = [&](int index, std::string_view name, FieldType type) {
      // The new head takes over the old field's ID. That ID ties stored values to a field whose
      // name and type both change, as "year" does when it becomes "built".
      const int16_t id = fields.fields[index].id;
      fields.fields[index] = CFIELD_HEAD::Of(name, type);
      fields.fields[index].id = id;
    };
    change(0, "size", FieldType::kLong);
    change(1, "material", FieldType::kText);
    change(2, "built", FieldType::kShort);
    ASSERT_TRUE(cls.SetAttStru(&fields));
    // A copy, because the refused attempts below go on altering `fields`.
    const CATT_STRU changed = fields;
    EXPECT_THAT(ContentOf(*cls.GetInnerCls(), changed, false), ElementsAre("2 100 PE 1999", "3 null 钢 2005"));

    // "PE" is no number, so this change must fail whether the field keeps its name or gets a new
    // one, and the structure and all values must stay as they were.
    for (const char* name : {"material", "code"}) {
      change(1, name, FieldType::kLong);
      EXPECT_FALSE(cls.SetAttStru(&fields)) << name;
      CATT_STRU present;
      EXPECT_TRUE(cls.GetAttStru(&present) && present == changed);
      EXPECT_THAT(ContentOf(*cls.GetInnerCls(), changed, false), ElementsAre("2 100 PE 1999", "3 null 钢 2005"));
    }
    EXPECT_FALSE(cls.SetAttStru(nullptr));
  }
}

TEST(Restructuring, GivesADeletedFieldsValuesToNoNewField) {
  CGDBServer remote;
  for (const CGDataBase& database : LocalAndServerDatabases(remote)) {
    SCOPED_TRACE(database.GetName());
    CATT_STRU fields{CFIELD_HEAD::Text("kind", 8), CFIELD_HEAD::Text("year", 8)};
    CQelDataCls cls;
    ASSERT_TRUE(cls.Create(SpaceKind::kObjectClass, &database, 0, "Parts", 0, &fields));
    const RecordBuffer values{"PE", "1999"};
    ASSERT_TRUE(cls.AppendObj(&fields, &values, false));

    // The structure is read back from the class, so that its fields carry the IDs that the class
    // knows them by.
    CATT_STRU changed;
    ASSERT_TRUE(cls.GetAttStru(&changed));
    changed.fields.pop_back();
    // "note" takes the place of "year" in the list. Its old value "1999" would fit a number, so
    // values matched by position would show here instead of null.
    ASSERT_TRUE(changed.AppendFld(CFIELD_HEAD::Of("note", FieldType::kLong)));
    changed.fields[0].name = "material";
    ASSERT_TRUE(cls.SetAttStru(&changed));
    EXPECT_THAT(ContentOf(*cls.GetInnerCls(), changed, false), ElementsAre("1 PE null"));
  }
}

}  // namespace
}  // namespace lumbra
