#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumbra {

/// A request to a server plug-in, or its response.
struct CBaseSerialOper {
  std::string type_name = "Request";
  std::string code;  ///< The function that is asked for.
  std::string user_id;
  std::string ip_address;
  std::string user_name;
  std::string password;  ///< Read from a request, and never written.
  std::string map_name;
  std::string io_string;  ///< The function's own input or output.
  std::string url;
  std::string result_file;  ///< Of a response that ends in "#": a file whose content follows it.
};

/// Turns records into XML and back; see docs/formats/server.md.
class CXMLSerializerEx {
 public:
  /// The text holds no "#", whatever the fields hold, so nothing in them can pass for the end of the record.
  std::string Serialize(const CBaseSerialOper& record) const;

  /// Null, with a reason, for a text that is no record.
  std::unique_ptr<CBaseSerialOper> Deserialize(std::string_view text, std::string* reason) const;
};

}  // namespace lumbra
