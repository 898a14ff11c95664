// A server plug-in in its smallest form. Copy OXL_Example.so into a site's "plugins" folder, then:
//
//     curl -d '<Request><Code>ListMaps</Code></Request>' http://127.0.0.1:8080/request

#include "platform/server/plug_in.h"
#include "suite/project/served_documents.h"

namespace lumbra {
namespace {

class ExamplePlug final : public CGisBasePlug {
 public:
  void AttachHost(CBaseGisOpr* host) override { host_ = host; }
  void Initialise() override {}

  void FillOperationTable(std::map<std::string, KorvelOpr>& by_function_code) override {
    by_function_code["ListMaps"] = {"The names of the opened maps, separated by commas."};
  }

  void ProcessRequest(const CBaseSerialOper& request, std::string& response) override {
    std::vector<std::string> names;
    host_->documents().GetDocumentNameLst(&names);
    response =
        host_->serializer().Serialize({.type_name = "Response", .code = request.code, .io_string = Join(names, ",")});
  }

 private:
  CBaseGisOpr* host_ = nullptr;
};

}  // namespace

int Create_GisOperPlugObj(std::unique_ptr<CGisBasePlug>* plug) {
  *plug = std::make_unique<ExamplePlug>();
  return 1;
}

}  // namespace lumbra
