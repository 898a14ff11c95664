/*
 * Exercises servers, logins, attached databases, the installer, the temporary database and object
 * URLs against one site. The tests' CGDBServer objects meet in the catalogue file of the database
 * folder: what one of them defines, grants or attaches, another finds by name. A server has to be
 * defined before a login is granted on it, and connected before a database is created on it. URLs
 * go through the same lookup, taking the login from those stored with AppendLoginInfo.
 */
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/platform/geodb/geodb_checks.h"

namespace lumbra {
namespace {

// A failed ASSERT leaves just this helper, not the test that called it. The 2 is the value that
// GetConnectType later returns.
void DefinePlant() {
  ASSERT_TRUE(DefineServer({"Plant", 2, {{"MngrModule", "kvLegacyBroker"}}}) && GrantLogin("Plant", {"ann", "s3cret"}));
}

TEST(Server, ChecksLoginsAndStoresNoPassword) {
  DefinePlant();
  // Differs only in case from the server name KorvelLocal that the installer test uses, so it
  // counts as taken.
  EXPECT_FALSE(DefineServer({"korvellocal"}));
  EXPECT_EQ(FindServer("PLANT")->parameters.at("MngrModule"), "kvLegacyBroker");

  CGDBServer server;
  ASSERT_TRUE(server.Connect("plant", "ann", "s3cret"));
  EXPECT_EQ(server.GetSvrName(), "Plant");
  EXPECT_EQ(server.GetConnectType(), 2);
  // A password in the wrong case, an unknown user and an empty login are refused with the same
  // code.
  for (const Credential& wrong : {Credential{"ann", "S3cret"}, {"bob", "s3cret"}, {}}) {
    EXPECT_FALSE(server.Connect("Plant", wrong.user, wrong.password));
    EXPECT_EQ(LastGeodbError().code, ErrorCode::kRefused);
  }
  // The failed attempts also cost the object its earlier connection, so it can no longer create a
  // database.
  EXPECT_FALSE(server.CreateDB("Refused"));
  EXPECT_FALSE(server.Connect("Nowhere"));

  // A second grant for the same user replaces the password. The raw bytes of the catalogue are
  // then searched, since a password kept as plain text would show up there.
  ASSERT_TRUE(GrantLogin("Plant", {"ann", "other"}));
  EXPECT_FALSE(server.Connect("Plant", "ann", "s3cret"));
  EXPECT_FALSE(Contains(*ReadFile(DatabaseFolder() / "catalogue.sqlite"), "other"));
}

// The local server connects without a catalogue. Reading calls must then fail or come back empty
// without creating the file, which is left to the first writer.
TEST(Server, ReadingASiteWithoutItsCatalogueMakesNoneAndSaysSo) {
  const std::filesystem::path file = DatabaseFolder() / "catalogue.sqlite";
  ASSERT_FALSE(IsFile(file));
  CGDBServer server;
  ASSERT_TRUE(server.Connect(kLocalServerName));
  EXPECT_FALSE(server.GetDBInfo("City"));
  EXPECT_EQ(LastGeodbError().reason, "数据库目录不存在：" + file.string());
  // Both calls have to fail: DetachDB is reached only after Connect has returned false.
  EXPECT_FALSE(server.Connect("Plant") || server.DetachDB("City"));
  EXPECT_TRUE(server.GetDBList().empty());
  EXPECT_FALSE(IsFile(file));

  DefinePlant();
  EXPECT_TRUE(IsFile(file)) << "a writer makes it";
}

TEST(Server, FindsStoredLoginsAndAsksOnlyForServersThatExist) {
  DefinePlant();
  Credential login{"stale", "stale"};
  // The local server needs no login, so the stale values must be overwritten with an empty one.
  EXPECT_EQ(GetLoginInfo(kLocalServerName, &login), LoginAnswer::kFound);
  EXPECT_EQ(login, Credential{});
  EXPECT_EQ(GetLoginInfo("Plant", &login), LoginAnswer::kNone);

  // This prompt always gives up, so kGiveUp shows that it was asked, and kNone for Nowhere shows
  // that an undefined server is turned down before anyone is asked.
  const auto prompt = login_prompt.Replace([](std::string_view, Credential*) { return LoginAnswer::kGiveUp; });
  EXPECT_EQ(GetLoginInfo("Plant", &login), LoginAnswer::kGiveUp);
  EXPECT_EQ(GetLoginInfo("Nowhere", &login), LoginAnswer::kNone);

  // Stored as "plant" and found as "Plant". A stored login comes before the prompt, which would
  // still give up.
  AppendLoginInfo("plant", "ann", "s3cret");
  EXPECT_EQ(GetLoginInfo("Plant", &login), LoginAnswer::kFound);
  EXPECT_EQ(login.password, "s3cret");
}

// Ids are never reused. Copy takes city.id + 1, Renamed + 2 and Twice + 3, and the maximum stays
// at + 3 although Twice and Renamed are deleted by then.
TEST(Server, ListsDatabasesWithLastingIdsAndGuids) {
  SampleDatabase sample;
  CGDBServer& server = sample.server;
  const DatabaseInfo city = *server.GetDBInfo("CITY");
  const auto copy = SiteFolder() / "copy.hdf";
  std::filesystem::copy_file(city.file, copy);

  // The name is taken in another case. The refusal uses up no id, as the next attach still gets
  // city.id + 1.
  EXPECT_FALSE(server.AttachDB("city", copy));
  EXPECT_EQ(server.AttachDB("Copy", copy), city.id + 1);
  // The copied file holds the same content as the original, so attaching it has to give it a guid
  // of its own, or opening by guid would be ambiguous.
  EXPECT_NE(server.GetDBGlobalID("Copy"), city.guid);

  ASSERT_TRUE(server.DetachDB("City"));
  // Detaching takes the database off the list but leaves classes that are already open usable.
  EXPECT_EQ(sample.pipes.GetObjCount(), 4);
  // One file is attached under two names. Deleting Twice must spare the file, because Renamed
  // still uses it; it disappears with the deletion of Renamed below.
  ASSERT_TRUE(server.AttachDB("Renamed", city.file) && server.AttachDB("Twice", city.file) && server.DeleteDB("Twice"));
  CGDataBase database;
  ASSERT_TRUE(database.Open(nullptr, city.guid));
  EXPECT_EQ(database.GetName(), "Renamed");

  ASSERT_TRUE(server.DeleteDB("Renamed"));
  EXPECT_FALSE(IsFile(city.file));
  EXPECT_EQ(server.GetMaxDBID(), city.id + 3);
  EXPECT_EQ(CGDBServer().GetDBName(city.id + 1), "Copy");
}

TEST(Server, InstallerChecksTheLoginAndNeverOverwrites) {
  DefinePlant();
  CGDBServer server;
  // Splits at single spaces, so a value cannot contain one. The first word takes the place of the
  // program name.
  const auto install = [&](const std::string& line) {
    return RunDatabaseInstaller(server, Split("kvVaultSetup " + line, ' '));
  };
  ASSERT_TRUE(server.Connect(kLocalServerName));
  const std::string local = "-T KorvelLocal --mode Install -S KorvelLocal -D ";
  // The word after -D is taken as its value even when it looks like an option, so the database is
  // really named "-S".
  ASSERT_TRUE(install(local + "-S -d 10 2 0 a.HDF"));
  EXPECT_GT(CGDBServer().GetDBID("-S"), 0);

  const std::string bytes = *ReadFile(DatabaseFolder() / "a.HDF");
  // The file exists already, so the run must fail and leave its bytes as they were.
  EXPECT_FALSE(install(local + "B -d 10 2 0 a.HDF"));
  EXPECT_EQ(ReadFile(DatabaseFolder() / "a.HDF"), bytes);
  // A database name must not lead out of the folder, and without -d there is no file to create.
  EXPECT_FALSE(install(local + "../B -d 10 2 0 b.HDF"));
  EXPECT_FALSE(install(local + "B"));

  const std::string on_hub = "-T KorvelLocal --mode Install -S Hub -D H -d 10 2 0 h.HDF";
  ASSERT_TRUE(DefineServer({"Hub"}) && GrantLogin("Hub", {"bob", "pw"}));
  EXPECT_FALSE(install(on_hub)) << "connected to another server";
  // The || lets install run after the failed login, so a refused connection must not be enough for
  // the installer.
  EXPECT_FALSE(server.Connect("Hub", "bob", "no") || install(on_hub));
  EXPECT_TRUE(server.Connect("Hub", "bob", "pw") && install(on_hub));

  // On Plant the -T value has to suit the server and the passwords on the line have to match the
  // login: the first two runs break one condition each.
  ASSERT_TRUE(GrantLogin("Plant", {"bob", "s3cret"}) && server.Connect("Plant", "bob", "s3cret"));
  EXPECT_FALSE(install("-T KorvelLocal --mode Install -S Plant -D C -d 10 2 0 C.DBF"));
  EXPECT_FALSE(install("-T Oracle --mode Install -S Plant -P no -D C -p no -d 10 2 0 C.DBF"));
  EXPECT_TRUE(install("-T Oracle --mode Install -S Plant -P s3cret -D C -p s3cret -d 10 2 0 C.DBF"));
  // An object that has not connected to Plant finds no C, so the accepted run did not register it
  // locally.
  EXPECT_EQ(CGDBServer().GetDBID("C"), 0);
}

// The temporary database is shared and counted. It keeps its classes until the last taker frees
// it, and the next taker gets an empty one.
TEST(Server, TemporaryDatabaseLastsWhileItIsTaken) {
  CGDataBase* database = GetTempGDataBase();
  const int32_t id = CObjectCls().Create(database, {"T"});
  EXPECT_EQ(database->GetDBID(), kTempDatabaseId);
  EXPECT_FALSE(database->GetGDBServer());

  // Takes and frees once more while the first take is still held, which must not end the database.
  FreeTempGDataBase(GetTempGDataBase());
  EXPECT_TRUE(OpenClass(database, id));
  FreeTempGDataBase(database);

  database = GetTempGDataBase();
  EXPECT_FALSE(OpenClass(database, id));
  FreeTempGDataBase(database);
}

// Recomposing must give back the same text, even with a second colon before the @ or an @ inside a
// class name, so the split has to choose the right separators.
TEST(Url, SplitsAndComposes) {
  for (const char* url : {"GDBP://S", "GDBP://u:p:q@S/D", "GDBP://S/D/ds/水/sfcls/a@b/acls/c"}) {
    tagGDBPathInfo path;
    ASSERT_TRUE(CURL2GDBObj::URL2GDBPath(url, &path)) << url;
    EXPECT_EQ(path.server, "S");
    EXPECT_EQ(CURL2GDBObj::GDBPath2URL(path), url);
  }
  // In turn: nothing, no server, a garbled scheme, a foreign scheme, a user without a server, an
  // unknown kind of object and a kind without a name.
  for (const char* url :
       {"", "GDBP://", "GDBP:////", "http://S/D", "GDBP://u@/D", "GDBP://S/D/what/a", "GDBP://S/D/sfcls"}) {
    tagGDBPathInfo path;
    EXPECT_FALSE(CURL2GDBObj::URL2GDBPath(url, &path)) << url;
  }
}

TEST(Url, OpensAndCreatesClassesThatOutliveTheirDatabase) {
  DefinePlant();
  CGDBServer server;
  ASSERT_TRUE(server.Connect("Plant", "ann", "s3cret") && server.CreateDB("D"));

  CParseURL2XCls parser;
  // The URL ends at the database and names no class, so there is nothing to open.
  EXPECT_FALSE(parser.Parser("gdbp://Plant/D"));
  ASSERT_TRUE(parser.Parser("gdbp://Plant/D/ds/Water/sfcls/Pipes"));
  // Even with the create flag this fails, because no login for Plant is stored yet.
  EXPECT_FALSE(parser.OpenByURL<CSFeatureCls>(SimpleGeometry::kLine, true));

  AppendLoginInfo("Plant", "ann", "s3cret");
  EXPECT_FALSE(parser.OpenByURL<CSFeatureCls>());
  ASSERT_TRUE(parser.OpenByURL<CSFeatureCls>(SimpleGeometry::kLine, true));
  // The name exists by now, but as another type of class.
  EXPECT_FALSE(parser.OpenByURL<CFeatureCls>());

  // No database object is held here, so the class itself has to keep its database and server alive
  // for the calls below.
  const auto pipes = parser.OpenByURL<CSFeatureCls>();
  ASSERT_TRUE(pipes);
  EXPECT_EQ(pipes->line_Append(CAnyLine({{0, 0}, {1, 1}}), nullptr, nullptr), 1);
  EXPECT_EQ(pipes->GetGDataBase()->fds_GetName(pipes->GetDsID()), "Water");
  EXPECT_EQ(pipes->GetGDataBase()->GetGDBServer()->GetLogin().user, "ann");
}

}  // namespace
}  // namespace lumbra
