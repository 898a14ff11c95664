#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/server/request_record.h"

// The contract between the server and its plug-ins. A plug-in is a library "OXL_*.so" in the site's plug-in folder that
// exports `Create_GisOperPlugObj`; mapserver/example_plugin shows one.

namespace lumbra {

class CBaseGisOpr;
class CMapDocMng;

/// What a plug-in says of one function that it serves.
struct KorvelOpr {
  std::string description;
};

class CGisBasePlug {
 public:
  virtual ~CGisBasePlug() = default;

  // Called once each, in this order, before any request. The host outlives the plug-in.
  virtual void AttachHost(CBaseGisOpr* host) = 0;
  virtual void Initialise() = 0;
  virtual void FillOperationTable(std::map<std::string, KorvelOpr>& by_function_code) = 0;

  /// Several requests may arrive at once. The server checks no login: a function that needs one checks the request's.
  virtual void ProcessRequest(const CBaseSerialOper& request, std::string& response) = 0;
};

extern "C" int Create_GisOperPlugObj(std::unique_ptr<CGisBasePlug>* plug);

/// What every served document is given, for plug-ins that reach the server through a document.
struct _GISSERVER_67_PLUG {
  CBaseGisOpr* host = nullptr;
};

/// The server as its plug-ins see it.
class CBaseGisOpr {
 public:
  CBaseGisOpr(const CBaseGisOpr&) = delete;
  CBaseGisOpr& operator=(const CBaseGisOpr&) = delete;

  const CXMLSerializerEx& serializer() const { return serializer_; }

  /// The opened maps; see "suite/project/served_documents.h". On the thread of a request, those that it began with,
  /// which last until it ends; maps loaded meanwhile serve the later requests.
  virtual const CMapDocMng& documents() const = 0;

  /// A record of the type "Error", with the error's name as its code.
  std::string G_Result_Error(std::string_view error_name, std::string_view message) const;

 protected:
  CBaseGisOpr() = default;
  ~CBaseGisOpr() = default;

  _GISSERVER_67_PLUG older_plug_{this};

 private:
  CXMLSerializerEx serializer_;
};

/// The folder of the plug-ins, which need not exist, and that of "Deploy-Map.xml".
std::filesystem::path _gbaGetPlugPath();
std::filesystem::path _gbaGetConfPath();

}  // namespace lumbra
