// Targets for the texts that come from outside.

#include "apps/server/map_service.h"
#include "common/data/naming/data_identifier.h"
#include "common/utility/prop_node.h"
#include "common/utility/url_login.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/sample_project.h"
#include "platform/geodb/conditions/condition.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"
#include "plugin/shell/templates/data_template.h"

namespace lumbra {
namespace {

class DataUrls final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    return {data_.Url(data_.pipes), data_.Url(data_.network), "GDBP://anna:secret@Plant/水/ds/甲/acls/a@b",
            "file:///a/b.wl"};
  }

  void Run(std::string_view input) override {
    CQelDataUrl(input).RenameIfExist().Format(true);
    CQelDataIdentifier(UrlWithoutLogin(input), /*open=*/true).IsAllExist();
    if (tagGDBPathInfo path; CURL2GDBObj::URL2GDBPath(input, &path)) CURL2GDBObj::GDBPath2URL(path);
    if (CParseURL2XCls parser; parser.Parser(input)) parser.OpenByURL<CSFeatureCls>();
  }

  SampleDatabase data_;
};

class Conditions final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    return {"管径 >= 2e2 and not (材质 in ('PE', '') or 材质 is NULL)", "Upper(材质) like '%p''_' XOR (mpLayer != -3)",
            "((管径) == (100)) NOT (1=0)", "libID=1 AND outpenw0=2.500000", "管径 not in (1, NULL)"};
  }

  void Run(std::string_view input) override {
    CObjectSet found;
    data_.pipes.AttSelect(input, &found);
    data_.pipes.InfoSelect(input, &found);
    if (const std::optional<Condition> condition = Condition::Parse(input)) {
      std::vector<FieldValue> values;
      for (const std::string& name : condition->fields()) values.push_back(record_.Get(name));
      condition->Matches(values);
    }
    if (data_.pipes.GetObjCount() != 4) std::abort();
  }

  SampleDatabase data_;
  CRecord record_ = RecordFor(data_.pipes, {int64_t{100}, "铸铁"});
};

class PropertyXml final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    return {
        R"(<?xml version="1.0" encoding="gb2312"?><P T="0"><A T="8">a&amp;b</A><B T="7">2024-03-09<C T="5">1e3</C></B></P>)"};
  }

  void Run(std::string_view input) override {
    CQelPropNode node;
    if (std::string written; node.ReadXmlText(input)) node.WriteXmlText(&written);
  }
};

class TemplateXml final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    CQelDataTmpl sound;
    sound.name.value = "water";
    sound.AddItemFromUrl(data_.Url(data_.pipes));
    EnsureFolder(file_.parent_path());
    sound.Save(file_);
    return {*ReadFile(file_)};
  }

  void Run(std::string_view input) override {
    EnsureFolder(file_.parent_path());
    ReplaceFile(file_, input);
    CQelDataTmpl loaded;
    loaded.Load(file_);
    loaded.GetIconPath();
    if (std::string written; loaded.OpenData()) loaded.SaveToXmlText(&written);
  }

  SampleDatabase data_;
  std::filesystem::path file_ = SiteFolder() / "template" / kTemplateDescriptionFile;
};

/// The first line is the query of a map image; the rest is the body of a request for a plug-in.
class Requests final : public FuzzTarget {
 public:
  Requests() {
    CDeployMapConf deployment;
    deployment.Read();
    deployment.AddMap("city", project_.file);
    service_.LoadMaps();
  }

 private:
  std::vector<std::string> Seeds() override {
    return {
        "xmin=0&xmax=1e2&ymin=-0.5&ymax=100&width=64&height=48&states=1,0,1&themes=,,材质\n"
        "<Request><Code>ListMaps</Code><IOString>%23&#1;</IOString></Request>"};
  }

  void Run(std::string_view input) override {
    const size_t line_end = std::min(input.find('\n'), input.size());
    HttpRequest image{"GET", "/maps/city.png"};
    for (const std::string& pair : Split(input.substr(0, line_end), '&')) {
      image.query[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    }
    service_.Respond(image);
    service_.Respond({.method = "POST", .path = "/request", .body = std::string(input.substr(line_end))});
  }

  SampleProject project_;
  MapService service_{{.high_quality = true, .image_memory = 1 << 18, .patience = {}}, [](auto, auto) {}};
};

const RegisterFuzzTarget<DataUrls> kDataUrls("data_url");
const RegisterFuzzTarget<Conditions> kConditions("condition");
const RegisterFuzzTarget<PropertyXml> kPropertyXml("property_xml");
const RegisterFuzzTarget<TemplateXml> kTemplateXml("template_xml");
const RegisterFuzzTarget<Requests> kRequests("request");

}  // namespace
}  // namespace lumbra
