#include "mapserver/map_processor.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "lumbra/document/class_ids.h"
#include "mapcache/trace_analyser_cache.h"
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

  static void Install(const std::string& library, const std::string& as) {
    EnsureFolder(SiteFolder() / "plugins");
    fs::create_symlink(ExecutableFolder() / "../lib" / library, SiteFolder() / "plugins" / as);
  }

  std::string Ask(const std::string& fields) {
    return FromGbk(processor_.ProcessRequest(processor_.ParseRequest("<Request>" + fields + "</Request>")));
  }

  bool Draws(const char* map) try {
    return processor_.DrawMap(map, 0, 100, 0, 100, 100, 100, 0, {}, {}).at(30, 70) == Color{0, 255, 0};
  } catch (const std::out_of_range&) {
    return false;
  }

  std::string traces_;
  Varn::Server::MapProcessorQ8 processor_;
};

TEST_F(MapProcessorTest, SkipsWhatIsNoPlugInAndLetsTheLaterOneServe) {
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
  EXPECT_FALSE(processor_.LoadFuncPlugs());
  EXPECT_THAT(traces_, AllOf(HasSubstr("OXL_c.so 入口点失败"), HasSubstr("OXL_d.so 失败, 错误码: 0x00000002"),
                             HasSubstr("OXL_e.so 失败, 错误码: 0x00000008"), HasSubstr("OXL_f.so 入口点失败"),
                             Not(HasSubstr("other.so"))));
  EXPECT_THAT(ReadFile("/proc/self/maps").value_or(""), Not(HasSubstr(fs::canonical(unused).string())));
  EXPECT_EQ(Ask("<Code>ListMaps</Code>"), "<Request><Code>ListMaps</Code></Request>#");
}

TEST_F(MapProcessorTest, OnlyAPlugInCanNameAResultFile) {
  Install("OXL_Scripted.so", "OXL_Scripted.so");
  ASSERT_TRUE(processor_.LoadFuncPlugs());
  const std::string file = SiteFolder() / "result";
  ReplaceFile(file, "爆管");

  EXPECT_THAT(Ask("<Code>File</Code><URL>" + file + "</URL>"), EndsWith("</Request>##爆管"));
  EXPECT_THROW(Ask("<Code>File</Code><URL>/absent</URL>"), std::runtime_error);
  EXPECT_EQ(Ask("<Code>Echo</Code><Password>s3cret</Password><ResultFile>" + file + "</ResultFile>"),
            "<Request><Code>Echo</Code></Request>#");
  EXPECT_EQ(Ask("<Code>Echo</Code><IOString>&lt;ResultFile>#&#1;50%</IOString>"),
            "<Request><Code>Echo</Code><IOString>&lt;ResultFile&gt;%23%0150%25</IOString></Request>#");

  EXPECT_THAT([&] { Ask("<Code>Raw</Code>"); }, ThrowsMessage<std::runtime_error>("服务器未返回任何信息"));
  EXPECT_THAT([&] { Ask("<Code>Raw</Code><IOString>a#b</IOString>"); },
              ThrowsMessage<std::runtime_error>(StartsWith("返回串反序列化出错, 原因: ")));
}

TEST_F(MapProcessorTest, LoadsTheChosenMapsWithTheirLoginsAndCachesThem) {
  SampleDatabase data;
  CDataCenter center;
  const ProjectPtr project = CXCreateQelData(&center);
  CXCreateProject(project.get());
  CXAppendItem(project.get(), kProjectRootPath, data.Url(data.blocks));
  CXAppendItem(project.get(), kProjectRootPath, data.Url(data.network));
  ASSERT_TRUE(CXSaveProjectAs(project.get(), (SiteFolder() / "a.qelproj").string()));

  setenv("LUMBRA_TEST_PASSWORD", "s3cret", true);
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", R"(<DeployMap>
      <Map name="Roads" path="a.qelproj"><Login source="Plant" user="anna" passwordVariable="LUMBRA_TEST_PASSWORD"/></Map>
      <Map name="Lost" path="absent.qelproj"/><Map name="Other" path="a.qelproj"/></DeployMap>)");
  processor_.LoadData("roads,LOST");
  for (const char* map : {"Roads", "Lost", "Other"}) processor_.CacheMap(map, true, false);
  processor_.ServeData();
  processor_.BuildTraceAnalyCache();

  Credential login;
  GetLoginInfo("Plant", &login);
  EXPECT_EQ(login, (Credential{"anna", "s3cret"}));
  EXPECT_THAT(traces_,
              AllOf(HasSubstr("加载数据 Roads 成功"), HasSubstr("加载数据 Lost 失败"), Not(HasSubstr("s3cret"))));
  EXPECT_TRUE(Draws("ROADS") && !Draws("Lost") && !Draws("Other"));
  EXPECT_TRUE(GetTraceAnalyCacheObject(&data.network));

  processor_.LoadData("Other");
  EXPECT_TRUE(GetTraceAnalyCacheObject(&data.network)) << "the maps are still served";
  EXPECT_TRUE(Draws("Roads"));
  processor_.CacheMap("Roads", true, false);
  EXPECT_FALSE(Draws("Roads"));
  processor_.ServeData();
  EXPECT_FALSE(GetTraceAnalyCacheObject(&data.network));
}

TEST_F(MapProcessorTest, TracesWhyAMapDoesNotLoad) {
  ReplaceFile(SiteFolder() / "text.qelproj", "text");
  const Ref<IStorage> damaged = CreateCompoundFile(SiteFolder() / "damaged.qelproj");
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
    EXPECT_THAT(traces_, HasSubstr(fmt::format("加载数据 {0} 失败: 工程文件 {1} {2}\n", name,
                                               (SiteFolder() / (name + ".qelproj")).string(), reason)));
  }
}

}  // namespace
}  // namespace lumbra
