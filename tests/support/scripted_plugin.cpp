// A server plug-in for tests. Its functions answer in each of the ways that the processor has to handle.

#include "platform/server/plug_in.h"

namespace lumbra {
namespace {

class ScriptedPlug final : public CGisBasePlug {
  void AttachHost(CBaseGisOpr*) override {}
  void Initialise() override {}

  void FillOperationTable(std::map<std::string, KorvelOpr>& by_function_code) override {
    for (const char* code : {"Echo", "File", "Raw", "ListMaps"}) by_function_code[code];
  }

  void ProcessRequest(const CBaseSerialOper& request, std::string& response) override {
    CBaseSerialOper record = request;
    if (request.code == "File") record.result_file = request.url;
    response = request.code == "Raw" ? request.io_string : CXMLSerializerEx().Serialize(record) + "#";
  }
};

}  // namespace

int Create_GisOperPlugObj(std::unique_ptr<CGisBasePlug>* plug) {
  *plug = std::make_unique<ScriptedPlug>();
  return 1;
}

}  // namespace lumbra
