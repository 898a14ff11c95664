#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/xml.h"

namespace lumbra {

/// The login for one data server of a deployed map.
struct _DATA_DSN {
  std::string data_source;
  std::string user_name;
  std::string password;
};

/// One deployed map.
struct CMapItem {
  std::string name;
  std::filesystem::path project;
  /// Passwords come from the credential or the environment variable that the file names.
  std::vector<_DATA_DSN> logins;
};

/// The site's "Deploy-Map.xml": the maps that its server offers. See docs/formats/server.md.
class CDeployMapConf {
 public:
  /// A site without the file has no maps. False for a damaged file, and for one that is empty or has another root;
  /// `error` then says why.
  bool Read();
  const std::string& error() const { return error_; }
  /// Whether the file was there when it was read.
  bool found() const { return found_; }

  std::vector<CMapItem> GetMapItemList() const;
  /// Ignores case, as the server does.
  bool HasMap(std::string_view name) const;

  /// Adds a map to what was read, and writes the file.
  bool AddMap(std::string_view name, const std::filesystem::path& project);

 private:
  bool Fail(std::string_view reason);

  CXMLDocment document_;
  std::string error_;
  bool found_ = false;
};

}  // namespace lumbra
