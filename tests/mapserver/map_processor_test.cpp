/*
 * Sets up plug-ins, projects and a Deploy-Map.xml in the site folder and checks what a map
 * processor makes of them. Plug-ins are loaded first because they answer the requests, then
 * LoadData reads the deployment, and CacheMap turns a loaded map into what DrawMap draws. Results
 * are read from outside: the served maps through a request to a plug-in, the caches through the
 * colour of one pixel, and failures through exceptions, return values and the texts gathered in
 * traces_.
 */
#include "mapserver/map_processor.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "lumbra/document/class_ids.h"
#include "mapcache/map_cache.h"
#include "mapcache/trace_analyser_cache.h"
#include "mapserver/processor_core.h"
#include "platform/framework/data_center.h"
#include "platform/geodb/servers/logins.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/storage/storage.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class MapProcessorTest : public Test {
 protected:
  MapProcessorTest() {
    processor_.Trace.push_back([this](std::string_view text, auto) { traces_ += std::string(text) + "\n"; });
  }

  // The target is not checked by create_symlink, so an absent library gives a dangling link, which
  // the loader then has to cope with. A second link of the same name in one test would throw.
  static void Install(const std::string& library, const std::string& as) {
    EnsureFolder(SiteFolder() / "plugins");
    fs::create_symlink(ExecutableFolder() / "../lib" / library, SiteFolder() / "plugins" / as);
  }

  // The project stores URLs, so a map loaded from it still needs the database behind them.
  static void SaveProject(SampleDatabase& data, const fs::path& file) {
    CDataCenter center;
    const ProjectPtr project = CXCreateQelData(&center);
    CXCreateProject(project.get());
    CXAppendItem(project.get(), kProjectRootPath, data.Url(data.blocks));
    CXAppendItem(project.get(), kProjectRootPath, data.Url(data.network));
    ASSERT_TRUE(CXSaveProjectAs(project.get(), file.string()));
  }

  /// The names of the maps, from a plug-in.
  std::string maps_seen_by_plug_ins() {
    const std::string go = SiteFolder() / "go";
    ReplaceFile(go, "");
    return Ask("<Code>Wait</Code><URL>" + go + "</URL>");
  }

  // Replies come in GBK and are converted for comparison with the literals here. Exceptions from
  // parsing and processing pass through, which the tests of refused requests rely on.
  std::string Ask(const std::string& fields) {
    return FromGbk(processor_.ProcessRequest(processor_.ParseRequest("<Request>" + fields + "</Request>")));
  }

  // Looks at one pixel inside a green block: with 100 pixels for 100 units, row 70 from the top is
  // height 30 on the map. A name without a cache ends in std::out_of_range, which counts as not
  // drawn; other exceptions reach the test.
  bool Draws(const char* map) try {
    return processor_.DrawMap(map, 0, 100, 0, 100, 100, 100, 0, {}, {}).at(30, 70) == Color{0, 255, 0};
  } catch (const std::out_of_range&) {
    return false;
  }

  // Declared before processor_ and so destroyed after it: the trace callback has a string to write
  // to as long as the processor lives.
  std::string traces_;
  Varn::Server::MapProcessorQ8 processor_;
};

TEST_F(MapProcessorTest, SkipsWhatIsNoPlugInAndLetsTheLaterOneServe) {
  // Has to come before the first Install, which creates the folder.
  EXPECT_THAT([&] { processor_.LoadFuncPlugs(); }, ThrowsMessage<std::runtime_error>("GIS 服务器功能插件目录不存在"));

  Install("OXL_Example.so", "OXL_a.so");
  Install("OXL_Scripted.so", "OXL_b.dll");
  Install("liblumbra_object.so", "OXL_c.so");
  Install("absent.so", "OXL_d.so");
  Install("absent.so", "other.so");
  ReplaceFile(SiteFolder() / "plugins" / "OXL_e.so", "no library");
  // A library that nothing else loads shows whether it is let go of.
  const std::string unused = "/usr/lib/x86_64-linux-gnu/libuuid.so.1";
  fs::create_symlink(unused, SiteFolder() / "plugins" / "OXL_f.so");
  // False means that some plug-in failed, not that none is loaded: the request at the end is still
  // answered.
  EXPECT_FALSE(processor_.LoadFuncPlugs());
  EXPECT_THAT(traces_, AllOf(HasSubstr("OXL_c.so 入口点失败"), HasSubstr("OXL_d.so 失败, 错误码: 0x00000002 ("),
                             HasSubstr("OXL_e.so 失败, 错误码: 0x00000008"), HasSubstr("OXL_f.so 入口点失败"),
                             Not(HasSubstr("other.so"))));
  // The kernel lists mapped files by their resolved path, so the link has to be resolved too, or
  // the text would be absent whether or not the library was unloaded.
  EXPECT_THAT(ReadFile("/proc/self/maps").value_or(""), Not(HasSubstr(fs::canonical(unused).string())));
  EXPECT_EQ(Ask("<Code>ListMaps</Code>"), "<Request><Code>ListMaps</Code></Request>#");
}

TEST_F(MapProcessorTest, APlugInThatThrowsAsItStartsIsSkipped) {
  Install("OXL_Scripted.so", "OXL_a.so");
  Install("OXL_Example.so", "OXL_b.so");
  setenv("LUMBRA_SCRIPTED_PLUG_FAILS", "1", true);
  EXPECT_FALSE(processor_.LoadFuncPlugs());
  unsetenv("LUMBRA_SCRIPTED_PLUG_FAILS");
  EXPECT_THAT(traces_, HasSubstr("OXL_a.so 失败, 插件在初始化时发生异常: 无法初始化"));
  EXPECT_THAT([&] { Ask("<Code>Echo</Code>"); }, ThrowsMessage<std::invalid_argument>("无效的请求, 不识别功能码"));
  EXPECT_THAT(Ask("<Code>ListMaps</Code>"), HasSubstr("<Code>ListMaps</Code>"));
}

TEST_F(MapProcessorTest, OnlyAPlugInCanNameAResultFile) {
  Install("OXL_Scripted.so", "OXL_Scripted.so");
  ASSERT_TRUE(processor_.LoadFuncPlugs());
  const std::string file = SiteFolder() / "result";
  ReplaceFile(file, "爆管");

  // A result file adds a second # and its text to the reply. The text survives the conversion in
  // Ask, so it is sent in GBK too.
  EXPECT_THAT(Ask("<Code>File</Code><URL>" + file + "</URL>"), EndsWith("</Request>##爆管"));
  EXPECT_THAT([&] { Ask("<Code>File</Code><URL>/absent</URL>"); },
              ThrowsMessage<std::runtime_error>("无法读取结果文件"));
  // The file exists and could be read, yet a ResultFile that comes with the request is dropped, as
  // the password is, and the reply ends at the first #.
  EXPECT_EQ(Ask("<Code>Echo</Code><Password>s3cret</Password><ResultFile>" + file + "</ResultFile>"),
            "<Request><Code>Echo</Code></Request>#");
  // Since # separates the parts of a reply and % starts an escape, both are escaped inside a
  // field: # becomes %23, the character 1 becomes %01 and % becomes %25.
  EXPECT_EQ(Ask("<Code>Echo</Code><IOString>&lt;ResultFile>#&#1;50%</IOString>"),
            "<Request><Code>Echo</Code><IOString>&lt;ResultFile&gt;%23%0150%25</IOString></Request>#");

  EXPECT_THAT([&] { Ask("<Code>Raw</Code>"); }, ThrowsMessage<std::runtime_error>("服务器未返回任何信息"));
  EXPECT_THAT([&] { Ask("<Code>Raw</Code><IOString>a#b</IOString>"); },
              ThrowsMessage<std::runtime_error>(StartsWith("返回串反序列化出错, 原因: ")));
}

TEST_F(MapProcessorTest, LoadsTheChosenMapsWithTheirLoginsAndCachesThem) {
  Install("OXL_Scripted.so", "OXL_Scripted.so");
  ASSERT_TRUE(processor_.LoadFuncPlugs());
  SampleDatabase data;
  SaveProject(data, SiteFolder() / "a.qelproj");

  setenv("LUMBRA_TEST_PASSWORD", "s3cret", true);
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap>
      <Map name="Roads" path="a.qelproj"><Login source="Plant" user="anna" passwordVariable="LUMBRA_TEST_PASSWORD"/></Map>
      <Map name="Lost" path="absent.qelproj"/><Map name="Other" path="a.qelproj"/></DeployMap>)");
  // In the order of start-up, each step finds what the one before it made.
  EXPECT_TRUE(processor_.LoadData("roads,LOST"));
  EXPECT_THAT(maps_seen_by_plug_ins(), HasSubstr("<IOString>Roads</IOString>"));
  processor_.BuildTraceAnalyCache();
  EXPECT_TRUE(GetTraceAnalyCacheObject(&data.network));
  for (const char* map : {"Roads", "Lost", "Other"}) processor_.CacheMap(map, true, false);

  Credential login;
  GetLoginInfo("Plant", &login);
  EXPECT_EQ(login, (Credential{"anna", "s3cret"}));
  EXPECT_THAT(traces_,
              AllOf(HasSubstr("加载数据 Roads 成功"), HasSubstr("加载数据 Lost 失败"), Not(HasSubstr("s3cret"))));
  EXPECT_TRUE(Draws("ROADS") && !Draws("Lost") && !Draws("Other"));

  EXPECT_TRUE(processor_.LoadData("Other"));
  EXPECT_THAT(maps_seen_by_plug_ins(), HasSubstr("<IOString>Other</IOString>"));
  EXPECT_FALSE(GetTraceAnalyCacheObject(&data.network)) << "they went with the maps that they were built over";
  EXPECT_TRUE(Draws("Roads")) << "until its cache is replaced";
  // Roads is no longer loaded, so this call finds no map to cache and takes the old cache away.
  processor_.CacheMap("Roads", true, false);
  EXPECT_FALSE(Draws("Roads"));
}

TEST_F(MapProcessorTest, KeepsTheServedMapsWhenTheDeploymentIsRefused) {
  Install("OXL_Scripted.so", "OXL_Scripted.so");
  ASSERT_TRUE(processor_.LoadFuncPlugs());
  const fs::path file = SiteFolder() / "Deploy-Map.xml";
  EXPECT_TRUE(processor_.LoadData("")) << "a site without the file has no maps";

  SampleDatabase data;
  SaveProject(data, SiteFolder() / "a.qelproj");
  ReplaceFile(file, R"(<DeployMap><Map name="a" path="a.qelproj"/><Map name="A" path="a.qelproj"/></DeployMap>)");
  ASSERT_TRUE(processor_.LoadData(""));
  EXPECT_THAT(traces_, HasSubstr("地图 a 与 A 的名称只差大小写, 只提供后者"));
  EXPECT_THAT(maps_seen_by_plug_ins(), HasSubstr("<IOString>A</IOString>"));

  // An empty file, an unclosed root, a wrong root and no file at all. The absent file was accepted
  // above, before a deployment had been loaded; here, with a map being served, it is refused.
  const std::optional<std::string_view> cases[] = {"", "<DeployMap>", "<Maps/>", std::nullopt};
  for (const std::optional<std::string_view> content : cases) {
    if (content) {
      ReplaceFile(file, *content);
    } else {
      fs::remove(file);
    }
    // Cleared so that the text must start with the refusal of this round. No map may have begun to
    // load, since the served ones are to stay.
    traces_.clear();
    EXPECT_FALSE(processor_.LoadData("")) << content.value_or("(none)");
    EXPECT_THAT(traces_, AllOf(StartsWith(file.string() + ": "), Not(HasSubstr("正在加载数据"))));
    EXPECT_THAT(maps_seen_by_plug_ins(), HasSubstr("<IOString>A</IOString>"));
  }
}

TEST_F(MapProcessorTest, NamesMatchWithoutCaseInEveryScript) {
  Install("OXL_Scripted.so", "OXL_Scripted.so");
  ASSERT_TRUE(processor_.LoadFuncPlugs());
  SampleDatabase data;
  SaveProject(data, SiteFolder() / "a.qelproj");
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap><Map name="Москва" path="a.qelproj"/>
      <Map name="москва" path="a.qelproj"/><Map name="Élan" path="a.qelproj"/><Map name="Other" path="a.qelproj"/>
      </DeployMap>)");

  // Folding only ASCII letters would miss both names. Of the two spellings of Москва the later one
  // is kept, and the chosen name then finds it.
  ASSERT_TRUE(processor_.LoadData("élan,МОСКВА"));
  EXPECT_THAT(traces_, AllOf(HasSubstr("地图 Москва 与 москва 的名称只差大小写, 只提供后者"),
                             HasSubstr("加载数据 Élan 成功"), Not(HasSubstr("Other"))));
  EXPECT_THAT(maps_seen_by_plug_ins(), AllOf(HasSubstr("москва"), Not(HasSubstr("Москва"))));

  processor_.CacheMap("ÉLAN", true, false);
  EXPECT_FALSE(Draws("Élan")) << "a map is cached by its name as it was deployed";
  processor_.CacheMap("Élan", true, false);
  processor_.CacheMap("москва", true, false);
  EXPECT_TRUE(Draws("élan") && Draws("ÉLAN") && Draws("МОСКВА"));
}

TEST_F(MapProcessorTest, ALoadingWithoutTheCatalogueNamesItAndWritesNothing) {
  {
    SampleDatabase data;
    SaveProject(data, SiteFolder() / "a.qelproj");
  }
  const fs::path catalogue = DatabaseFolder() / "catalogue.sqlite";
  fs::remove(catalogue);
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap><Map name="Roads" path="a.qelproj"/></DeployMap>)");

  ASSERT_TRUE(processor_.LoadData(""));
  processor_.CacheMap("Roads", true, false);
  EXPECT_THAT(traces_, HasSubstr("数据库目录不存在：" + catalogue.string()));
  // SQLite by default creates a database file that it is asked to open and does not find, so a
  // plain opening would leave an empty catalogue here.
  EXPECT_FALSE(fs::exists(catalogue));
}

TEST(MapProcessorCore, KeepsANullCacheAndAnswersWhetherOneWasDeleted) {
  CMapProcessorQ8 core([](std::string_view, Varn::Server::TraceTypeQ8) {});
  EXPECT_TRUE(core.ReplaceMapCache("Élan", std::make_unique<CQelMapCache>()));
  EXPECT_NO_THROW(core.UseMapCache("élan", [](const CQelMapCache&) {}));
  EXPECT_TRUE(core.RemoveMapCache("ÉLAN"));

  // A null cache can be stored but counts as none: using it throws as for an unknown name, and
  // removing it answers false because nothing was deleted.
  EXPECT_TRUE(core.ReplaceMapCache("Élan", nullptr));
  EXPECT_THROW(core.UseMapCache("Élan", [](const CQelMapCache&) {}), std::out_of_range);
  EXPECT_FALSE(core.RemoveMapCache("élan"));
}

TEST_F(MapProcessorTest, TracesWhyAMapDoesNotLoad) {
  ReplaceFile(SiteFolder() / "text.qelproj", "text");
  const Ref<IStorage> damaged = CreateCompoundFile(SiteFolder() / "damaged.qelproj");
  // The class marks the file as a project, but nothing else is stored in it, which sets it apart
  // from the plain text above.
  damaged->SetClass(CLSID_Map);
  damaged->Commit();
  std::vector<std::pair<std::string, std::string>> cases = {
      {"absent", "不存在"}, {"text", "不是工程文件"}, {"damaged", "已损坏"}};
  // Where permissions hold, as they do not for the superuser.
  ReplaceFile(SiteFolder() / "locked.qelproj", "");
  chmod((SiteFolder() / "locked.qelproj").c_str(), 0);
  if (!ReadFile(SiteFolder() / "locked.qelproj")) cases.emplace_back("locked", "无法读取");

  std::string deployment = "<DeployMap>";
  for (const auto& [name, reason] : cases) deployment += fmt::format(R"(<Map name="{0}" path="{0}.qelproj"/>)", name);
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", deployment + "</DeployMap>");
  processor_.LoadData("");

  for (const auto& [name, reason] : cases) {
    EXPECT_THAT(traces_, HasSubstr(fmt::format("加载数据 {0} 失败\n工程文件 {1} {2}\n", name,
                                               (SiteFolder() / (name + ".qelproj")).string(), reason)));
  }
}

TEST(MapImageTest, OnlyTheOpaqueBackgroundBecomesTransparent) {
  using Varn::Server::MapProcessorQ8;
  Image image(4, 1, Color{1, 2, 3});
  MapProcessorQ8::FillBackgroud(image);
  EXPECT_EQ(image.at(3, 0), (Color{254, 254, 254}));

  // Drawn in the background colour, drawn half transparent in it, and drawn in another colour.
  image.row(0)[1] = Color{254, 254, 254};
  image.row(0)[2] = Color{254, 254, 254, 128};
  image.row(0)[3] = Color{254, 254, 253};
  // A pixel drawn in the opaque background colour cannot be told from the background and goes as
  // well. An alpha of 128 or a blue of 253 is enough of a difference to be kept.
  MapProcessorQ8::MakeTransparent(image);
  EXPECT_THAT(image.pixels(), ElementsAre(Color{255, 255, 255, 0}, Color{255, 255, 255, 0}, Color{254, 254, 254, 128},
                                          Color{254, 254, 253}));

  Image nothing(0, 5);
  MapProcessorQ8::MakeTransparent(nothing);
  EXPECT_TRUE(nothing.empty());
}

}  // namespace
}  // namespace lumbra
