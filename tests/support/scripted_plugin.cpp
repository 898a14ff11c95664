// A server plug-in for tests. Its functions answer in each of the ways that the processor has to handle.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/server/plug_in.h"
#include "suite/project/served_documents.h"

namespace lumbra {
namespace {

/// "Wait" says that it has begun in the file URL.begun, waits a while for the file URL, and then answers with the names
/// of the maps that it began with.
class ScriptedPlug final : public CGisBasePlug {
  void AttachHost(CBaseGisOpr* host) override { host_ = host; }
  void Initialise() override {
    if (std::getenv("LUMBRA_SCRIPTED_PLUG_FAILS")) throw std::runtime_error("无法初始化");
  }

  void FillOperationTable(std::map<std::string, KorvelOpr>& by_function_code) override {
    for (const char* code : {"Echo", "File", "Raw", "ListMaps", "Wait"}) by_function_code[code];
  }

  void ProcessRequest(const CBaseSerialOper& request, std::string& response) override {
    CBaseSerialOper record = request;
    if (request.code == "File") record.result_file = request.url;
    if (request.code == "Wait") record.io_string = MapsAfterWaiting(request.url);
    response = request.code == "Raw" ? request.io_string : CXMLSerializerEx().Serialize(record) + "#";
  }

  std::string MapsAfterWaiting(const std::filesystem::path& go) const {
    const CMapDocMng& documents = host_->documents();
    std::ofstream(go.string() + ".begun").flush();
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(go); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> names;
    documents.GetDocumentNameLst(&names);
    return Join(names, ",");
  }

  CBaseGisOpr* host_ = nullptr;
};

}  // namespace

int Create_GisOperPlugObj(std::unique_ptr<CGisBasePlug>* plug) {
  *plug = std::make_unique<ScriptedPlug>();
  return 1;
}

}  // namespace lumbra
