#include "common/data/classes/class_object.h"
#include "common/data/host/data_types.h"
#include "common/data/naming/data_identifier.h"
#include "common/data/naming/databases.h"
#include "common/data/naming/free_names.h"
#include "platform/geodb/servers/logins.h"
#include "platform/os/files.h"
#include "platform/os/settings_registry.h"
#include "tests/common/data/data_fixture.h"

namespace lumbra {
namespace {

TEST(DataUrl, SplitsIntoParts) {
  const struct {
    std::string url;
    bool valid;
    DataUrlParts parts;
  } cases[] = {
      {"gdbp://S/D///", true, {"S", "", "", "D"}},
      {"S/D", true, {"S", "", "", "D"}},
      {"GDBP://", false, {}},
      {"GDBP:///D", false, {}},
      {"GDBP://S//X", false, {"S"}},
      {"GDBP://S/D//sfcls/X", true, {"S", "", "", "D"}},
      {"GDBP://S/D/sfcls", false, {"S", "", "", "D", "", "sfcls"}},
      {"GDBP://S/D/sfcls/a@b/Y", true, {"S", "", "", "D", "", "sfcls", "a@b"}},
      {"GDBP://S/D/DS/P", true, {"S", "", "", "D", "P"}},
      {"GDBP://S/D/ds", false, {"S", "", "", "D"}},
      {"GDBP://u:p:q@S/D/rcat/C/w/R", true, {"S", "u", "p:q", "D", "C", "w", "R"}},
      {"GDBP://u:p@q@S", true, {"q@S", "u", "p"}},
      {"GDBP://u@S", true, {"S"}},
      {"GDBP://" + std::string(28, 'u') + "水:p@S", true, {"S", std::string(28, 'u'), "p"}},
  };

  CQelDataUrl url;
  for (const auto& c : cases) {
    url = c.url;
    EXPECT_EQ(url.IsValid(), c.valid) << c.url;
    EXPECT_TRUE(static_cast<DataUrlParts&>(url) == c.parts) << c.url;
  }
}

TEST(DataUrl, ComposesEachLevel) {
  const char* full = "u:p@S/D/rcat/C/sfcls/R";
  EXPECT_EQ(CSFormatServerUrl(full, false), "GDBP://u:p@S");
  EXPECT_EQ(CSFormatGDataBaseUrl(full, true), "GDBP://S/D");
  EXPECT_EQ(CSFormatDataSetUrl(full, false, true), "GDBP://S/D/ds/C");
  EXPECT_EQ(CSFormatXClsUrl(full, false), "GDBP://u:p@S/D/ds/C/sfcls/R");
  EXPECT_EQ(CSFormatDataSetUrl("S/D", false, true), "");
  EXPECT_EQ(CSFormatDataSetUrl("S/D", true, true), "GDBP://S/D");
  EXPECT_EQ(CSFormatXClsUrl("S/D/ds/C", true), "");
  EXPECT_EQ(CSFormatUrlNoLogin("u:p@S/D/sfcls"), "GDBP://S/D/sfcls");

  CQelDataUrl url({"S", "u", "", "D", "", "", "Pipes"});
  EXPECT_EQ(url.text(), "GDBP://u:@S/D");
  for (const int32_t kind : {3, 4, 5, 6, 7, 8, 22, 24, 25, 30, 36, 1000}) {
    EXPECT_TRUE(url.SetXClsType(kind) && url.FormatUrl());
    EXPECT_EQ(CSGetUrlXClsType(url.text()), kind);
  }
  EXPECT_FALSE(url.SetXClsType(SpaceKind::kFeatureSet));
  url.SetXClsType(SpaceKind::kFeatureDataset);
  EXPECT_EQ(url.Format(true), "GDBP://S/D");
}

TEST(DataUrl, ReadsOnePartAndLeavesWhatTheUrlLacks) {
  using Reader = bool (*)(std::string_view, std::string*);
  const struct {
    Reader read;
    std::string url;
    bool valid;
    std::string part;
  } cases[] = {
      {CSGetUrlServer, "GDBP://u:p@S/D", true, "S"},    {CSGetUrlServer, "GDBP:///D", false, "kept"},
      {CSGetUrlGDataBase, "GDBP://S", true, "kept"},    {CSGetUrlGDataBase, "GDBP://S/D/sfcls", false, "D"},
      {CSGetUrlDs, "GDBP://S/D/sfcls/X", true, "kept"}, {CSGetUrlDs, "GDBP://S/D/ds/P", true, "P"},
  };
  for (const auto& c : cases) {
    std::string part = "kept";
    EXPECT_EQ(c.read(c.url, &part), c.valid) << c.url;
    EXPECT_EQ(part, c.part) << c.url;
  }

  std::string class_name = "kept";
  for (const char* url : {"GDBP://S/D/ds/P", "GDBP://S/D/sfcls"}) {
    EXPECT_EQ(CSGetUrlXCls(url, &class_name), 0) << url;
    EXPECT_EQ(class_name, "kept") << url;
  }
  EXPECT_EQ(CSGetUrlXCls("GDBP://S/D/sfcls/X", &class_name), SpaceKind::kSimpleFeatureClass);
  EXPECT_EQ(class_name, "X");
}

using Identity = DataTest;

TEST_F(Identity, TellsWhichLevelsExist) {
  const struct {
    std::string url;
    bool identified;
    uint32_t flags;
    bool exists;
  } cases[] = {
      {"GDBP://KorvelLocal", true, 0x8, true},
      {"GDBP://Nowhere/City", true, 0, false},
      {"GDBP://KorvelLocal/Town", true, 0x8, false},
      {kCity + "/ds/water", true, 0x38, true},
      {kCity + "/ds/Gas", true, 0x18, false},
      {kCity + "/sfcls/Pipes", true, 0x78, true},
      {kCity + "/acls/Pipes", true, 0x18, false},
      {kCity + "/xcls/Pipes", true, 0x58, true},
      {kCity + "/xcls/Water", true, 0x18, false},
      {kCity + "/what/Pipes", false, 0, false},
      {"", false, 0, false},
  };

  for (const auto& c : cases) {
    const CQelDataIdentifier identity(c.url, false);
    EXPECT_EQ(identity.IsExist(), c.identified) << c.url;
    EXPECT_EQ(identity.flags, c.flags) << c.url;
    EXPECT_EQ(CSUrlIsExist(c.url), c.exists) << c.url;
    EXPECT_FALSE(identity.server_object || identity.database_object || identity.object) << c.url;
  }
}

TEST_F(Identity, FlagsWhatItCreatedUntilItIsReleased) {
  CQelDataIdentifier identity(kCity + "/sfcls/Pipes", true);
  EXPECT_EQ(identity.flags, 0x7Fu);
  XClsPtr taken = identity.TakeObject();
  EXPECT_EQ(identity.flags, 0x7Bu);
  identity.Release(CQelDataIdentifier::kReleaseDatabase);
  EXPECT_EQ(identity.flags, 0x79u);
  identity.Release(CQelDataIdentifier::kReleaseServer);
  EXPECT_EQ(identity.flags, 0x78u);

  const CQelDataIdentifier borrowed(&database, pipes.GetSpaceID(), true);
  EXPECT_EQ(borrowed.flags, 0x7Cu);

  // A data class may be of any kind, and the class that it opens tells its dataset.
  const CQelDataIdentifier any(kCity + "/xcls/Pipes", true);
  EXPECT_EQ(any.flags, 0x7Fu);
  EXPECT_TRUE(CSCastToDataCls(any.object) && CSEqualXCls(Unwrapped(any.object), &pipes));
  EXPECT_EQ(any.url, kCity + "/ds/Water/xcls/Pipes");

  const CQelDataIdentifier unknown(&database, 999, true);
  EXPECT_TRUE(unknown.IsExist());
  EXPECT_EQ(unknown.flags, 0x18u);
  EXPECT_EQ(unknown.url, kCity);
  EXPECT_EQ(unknown.object, nullptr);
}

TEST_F(Identity, EveryWayOfNamingAClassGivesItsUrl) {
  const std::string url = kCity + "/ds/Water/sfcls/Pipes";
  CQelDataCls wrapper(&pipes);
  EXPECT_EQ(CSGetXClsUrlByPtr(&pipes), url);
  EXPECT_EQ(CSGetXClsUrlByPtr(&wrapper), url);
  EXPECT_EQ(CSGetXClsUrlByType(&wrapper, kDataClassKind), url);
  EXPECT_EQ(CSGetXClsUrlByID(&database, pipes.GetSpaceID()), url);
  EXPECT_EQ(CSGetXClsUrlByName(&database, "Pipes", SpaceKind::kSimpleFeatureClass), url);
  EXPECT_EQ(CSGetXClsDsIDByUrl(kCity + "/sfcls/Pipes"), dataset_id);

  CQelDataIdentifier by_numbers;
  by_numbers.server = kLocalServerName;
  by_numbers.database_id = database.GetDBID();
  by_numbers.class_id = network.GetSpaceID();
  ASSERT_TRUE(by_numbers.Identify());
  EXPECT_EQ(by_numbers.kind, SpaceKind::kNetwork);
  EXPECT_EQ(by_numbers.url, kCity + "/ds/Water/ncls/Net");

  EXPECT_EQ(CSGetXClsUrlByID(&database, 999), "");
  EXPECT_EQ(CSGetXClsUrlByType(&pipes, SpaceKind::kFeatureSet), "");

  CQelDataCls temporary;
  CGDataBase* scratch = GetTempGDataBase();
  ASSERT_GT(temporary.Create(SpaceKind::kObjectClass, scratch, 0, "T"), 0);
  EXPECT_EQ(CQelDataIdentifier(&temporary).server, "(TempGDataBase)");
  FreeTempGDataBase(scratch);
}

TEST_F(Identity, CanBeIdentifiedAgainAndAgain) {
  CQelDataIdentifier identity(Url(pipes), true);
  for (const uint32_t mask : {0x700, 0x300, 0x100, 0x400, 0x200, 0x700}) {
    ASSERT_TRUE(identity.Identify(true, mask)) << mask;
    EXPECT_TRUE(CSEqualXCls(identity.object, &pipes)) << mask;
  }
  identity = identity.url;
  EXPECT_TRUE(identity.IsXCls() && identity.IsAllExist());

  // A mask without the class leaves it to the caller, who takes it before the identity goes.
  XClsPtr kept;
  {
    CQelDataIdentifier holder(Url(pipes), true);
    ASSERT_TRUE(holder.Identify(true, 0x300));
    kept = holder.TakeObject();
  }
  EXPECT_THAT(Column(kept.get(), "管径"), ElementsAre("100", "200", "300", "400"));

  // A class that went is no longer found; its ID names nothing now.
  const std::string url = kCity + "/ocls/Brief";
  ASSERT_TRUE(CQelXClsObject().CreateByUrl(url, 0, false));
  CQelDataIdentifier brief(url, false);
  ASSERT_TRUE(brief.IsAllExist());
  ASSERT_TRUE(CSRemoveXClsByUrl(url));
  EXPECT_FALSE(brief.Identify());
  EXPECT_EQ(brief.flags & CQelDataIdentifier::kClassFound, 0u);
}

TEST_F(Identity, ChecksLoginsAndKeepsStoredOnesOutOfFreeUrls) {
  DefineHub();
  XClsPtr object;
  int32_t kind = 0;
  EXPECT_FALSE(CSEnsureUrlGDataBase("GDBP://Hub/Gas"));
  EXPECT_FALSE(CSEnsureUrlGDataBase("GDBP://ann:wrong@Hub/Gas"));
  ASSERT_TRUE(CSEnsureUrlGDataBase("GDBP://ann:secret@Hub/Gas"));
  ASSERT_TRUE(CSCreateXClsByUrl("GDBP://ann:secret@Hub/Gas/ocls/A", 0, object, kind, false));
  EXPECT_EQ(CSGetXClsUrlByPtr(object.get()), "GDBP://ann:secret@Hub/Gas/ocls/A");
  EXPECT_FALSE(CSOpenXClsByUrl("GDBP://ann:wrong@Hub/Gas/ocls/A", object, kind));

  // This password cannot be written in a URL.
  ASSERT_TRUE(GrantLogin("Hub", {"bob", "a@b/c"}));
  AppendLoginInfo("Hub", "bob", "a@b/c");
  EXPECT_EQ(CSGetXClsUrlByPtr(CQelXClsObject("GDBP://Hub/Gas/ocls/A")), "GDBP://Hub/Gas/ocls/A");
  EXPECT_EQ(CSRenameIfExist("GDBP://Hub/Gas/ocls/A"), "GDBP://Hub/Gas/ocls/A(2)");
  EXPECT_EQ(CSRenameIfExist("GDBP://ann:secret@Hub/Gas/ocls/A"), "GDBP://ann:secret@Hub/Gas/ocls/A(2)");
}

TEST_F(Identity, NumbersTakenNames) {
  const std::string longest(kLongestUrlName, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {"V", "V(2)"}, {"W(7)", "W(8)"}, {"(5)", "(5)(2)"}, {"X(old)", "X(1)"}, {longest, longest.substr(3) + "(2)"}};

  for (const auto& [taken, free] : cases) {
    const std::string place = kCity + "/ocls/";
    EXPECT_EQ(CSRenameIfExist(place + taken), place + taken);
    ASSERT_GT(CQelDataCls().Create(SpaceKind::kObjectClass, &database, 0, taken), 0);
    EXPECT_EQ(CQelDataUrl(place + taken).RenameIfExist().class_name, free);
    EXPECT_EQ(CSGetUniqueXClsName(&database, taken, SpaceKind::kObjectClass), free);
  }
  EXPECT_EQ(CSRenameIfExist(kCity + "/ds/Water"), kCity + "/ds/Water(2)");
}

TEST_F(Identity, DescribesAClassByWhatItsKindHas) {
  tagQelXClsInfo info;
  ASSERT_TRUE(CSGetXClsInfo(&database, pipes.GetSpaceID(), &info));
  EXPECT_EQ(info.dataset_id, dataset_id);
  EXPECT_NE(info.geometry_type, 0);
  EXPECT_NE(info.guid, Guid{});

  ASSERT_TRUE(CSGetXClsInfoByName(&database, "Net", SpaceKind::kNetwork, &info));
  EXPECT_EQ(info.dataset_id, dataset_id);
  EXPECT_EQ(info.guid, Guid{});
  ASSERT_TRUE(CSGetXClsInfoByPtr(&network, SpaceKind::kNetwork, &info));
  EXPECT_NE(info.guid, Guid{});

  ASSERT_TRUE(CSGetXClsInfo(&database, pipes.GetSpaceID(), &info, SpaceKind::kFeatureClass));
  EXPECT_EQ(info.kind, SpaceKind::kSimpleFeatureClass);
  EXPECT_EQ(CSGetXClsNameByID(&database, pipes.GetSpaceID(), SpaceKind::kFeatureClass), "Pipes");
  EXPECT_EQ(CSGetXClsNameByID(&database, pipes.GetSpaceID(), SpaceKind::kObjectClass), "");
  EXPECT_FALSE(CSGetXClsInfo(&database, owners.GetSpaceID(), &info, SpaceKind::kFeatureClass));

  ASSERT_TRUE(CSGetXClsInfo(&database, owners.GetSpaceID(), &info, SpaceKind::kObjectClass));
  EXPECT_EQ(info.srs_id, 0);
  EXPECT_EQ(info.name, owners.GetSpaceName());

  EXPECT_EQ(CSGetFdsIDByName(&database, "WATER"), dataset_id);
  EXPECT_EQ(CSGetFdsIDByName(&database, "Gas"), 0);
}

using ClassByUrl = DataTest;

TEST_F(ClassByUrl, EveryCreatableKindIsMadeOpenedAndRemoved) {
  for (const int32_t kind : {3, 4, 5, 7, 8, 24, 25, 30, 36}) {
    SCOPED_TRACE(kind);
    const std::string url = kCity + "/ds/New/" + CSGetXClsTypeWord(kind) + "/类";
    CQelXClsObject made;
    ASSERT_TRUE(made.CreateByUrl(url, SimpleGeometry::kLine, false));
    EXPECT_EQ(made.kind(), kind);
    EXPECT_EQ(CSGetXClsDsIDByPtr(made.object()), IsTableKind(kind) ? CSGetFdsIDByName(&database, "new") : 0);
    EXPECT_TRUE(CSEqualXCls(CQelXClsObject(url).object(), made.object()));

    ASSERT_TRUE(made.CreateByUrl(url, 0, false));
    EXPECT_EQ(CSGetXClsNameByPtr(made.object()), "类(2)");

    EXPECT_TRUE(CSRemoveXClsByUrl(url));
    EXPECT_FALSE(CSRemoveXClsByUrl(url));
    EXPECT_FALSE(made.OpenByUrl(url));
  }
}

TEST_F(ClassByUrl, ReplacesOnlyWhatItCanMake) {
  CQelXClsObject made;
  for (const std::string& refused : {Url(network), kCity, std::string("GDBP://KorvelLocal/Town/sfcls/A")}) {
    EXPECT_FALSE(made.CreateByUrl(refused, 0, true)) << refused;
  }
  EXPECT_TRUE(network.HasOpened());

  ASSERT_TRUE(made.CreateByUrl(Url(blocks), SimpleGeometry::kPoint, true));
  EXPECT_FALSE(blocks.HasOpened());
  EXPECT_EQ(CSGetXClsNameByPtr(made), "Blocks");
  EXPECT_EQ(static_cast<CSFeatureCls*>(made)->GetGeomType(), SimpleGeometry::kPoint);
}

TEST_F(ClassByUrl, AnOpenedClassOutlivesItsHolderAndCastsByItsKind) {
  XClsPtr kept;
  {
    CQelXClsObject holder(Url(pipes));
    EXPECT_EQ(static_cast<CAnnotationCls*>(holder), nullptr);
    EXPECT_TRUE(static_cast<CAttributeWrite*>(holder)->att_Update(1, RecordFor(pipes, {150, "PE", 1})));
    kept = holder.Detach();
  }
  EXPECT_THAT(Column(kept.get(), "管径"), ElementsAre("150", "200", "300", "400"));
  EXPECT_FALSE(CSFreeXClsPtr(kept, SpaceKind::kFeatureDataset));
  EXPECT_TRUE(CSFreeXClsPtr(kept, SpaceKind::kSimpleFeatureClass));

  // A borrowed class is no one's to hand over: it stays with its lender.
  CQelXClsObject borrower;
  borrower.Attach(&pipes);
  EXPECT_EQ(borrower.Detach(), nullptr);
  EXPECT_TRUE(borrower.object() == nullptr && pipes.HasOpened());

  int32_t kind = kDataClassKind;
  EXPECT_FALSE(CSOpenXClsByID(&database, network.GetSpaceID(), kind, kept));
  ASSERT_TRUE(CSOpenXClsByID(&database, pipes.GetSpaceID(), kind, kept));
  EXPECT_TRUE(CSCastToDataCls(kept.get()) && CSEqualXCls(kept.get(), &pipes));

  SampleDatabase other("Other");
  ASSERT_EQ(other.pipes.GetSpaceID(), pipes.GetSpaceID());
  EXPECT_FALSE(CSEqualXCls(&other.pipes, &pipes));

  CGDataBase again;
  CGDataBase scratch;
  CGDataBase other_scratch;
  ASSERT_TRUE(again.Open(&server, "City") && scratch.OpenScratch() && other_scratch.OpenScratch());
  EXPECT_TRUE(CSEqualGDataBase(&again, &database));
  EXPECT_TRUE(CSEqualGDataBase(&scratch, &scratch));
  EXPECT_FALSE(CSEqualGDataBase(&scratch, &other_scratch));
}

TEST_F(ClassByUrl, ItsDataTypeListsTheRegisteredComponents) {
  tagQelDataType lines;
  tagQelDataType texts;
  ASSERT_TRUE(DTGetDataType(&pipes, lines) && DTGetDataType(&names, texts));
  EXPECT_EQ(lines.class_id, pipes.GetSpaceID());
  WriteSetting(std::string(kDataTypesKey) + "\\" + lines.type.ToString() + "\\Meta.Page", "", "");

  Texts prog_ids;
  EXPECT_LT(AptGetTypeProgID(texts.type.ToString(), prog_ids), 0);
  EXPECT_EQ(AptGetTypeProgID(lines.type.ToString(), prog_ids), 1);
  EXPECT_THAT(prog_ids, ElementsAre("Meta.Page"));
}

TEST(Databases, AreInstalledOnceInsideTheWorkFolder) {
  const std::filesystem::path work = CSGetWorkFolder();
  EXPECT_TRUE(CSEnsureMasterDataBase());
  EXPECT_TRUE(CSEnsureMasterDataBase());
  EXPECT_TRUE(IsFile(work / "TZDBMASTER.HDF"));
  EXPECT_EQ(CGDBServer().GetDBList().size(), 1);

  EXPECT_FALSE(CSEnsureUrlGDataBase("GDBP://KorvelLocal/..\\outside"));
  ASSERT_TRUE(ReplaceFile(work / "Taken.HDF", "notes"));
  EXPECT_EQ(CSCreateMasterDataBase("korvellocal", kLocalServerName, "", "", "Taken"), 0);
  EXPECT_EQ(ReadFile(work / "Taken.HDF"), "notes");
  EXPECT_EQ(CSCreateMasterDataBase("", kLocalServerName, "", "", "A"), -1);

  for (const auto& [type, installs] : {std::pair<int16_t, bool>{1, false}, {2, true}, {4, false}}) {
    const std::string name = "Engine" + std::to_string(type);
    ASSERT_TRUE(DefineServer({name, type}) && GrantLogin(name, {"ann", "secret"}));
    EXPECT_EQ(CSEnsureMasterDataBase(name, "ann", "secret"), installs) << name;
  }
}

}  // namespace
}  // namespace lumbra
