#pragma once

#include "platform/geodb/classes/stored_class.h"
#include "platform/os/handler.h"

namespace lumbra {

/// Splits "protocol://rest".
class CURLParser {
 public:
  /// False without a protocol or with nothing behind it.
  bool Parser(std::string_view url);
  const std::string& GetProto() const { return protocol_; }
  const std::string& GetRest() const { return rest_; }

 private:
  std::string protocol_;
  std::string rest_;
};

/// What a "GDBP://[user:password@]server[/database[/ds/dataset][/word/class]...]" URL names.
struct tagGDBPathInfo {
  struct Item {
    int32_t kind = 0;
    std::string name;

    friend bool operator==(const Item&, const Item&) = default;
  };

  std::string server;
  Credential login;
  std::string database;
  std::string dataset;
  std::vector<Item> classes;
};

struct CURL2GDBObj {
  /// Looks nothing up. False for another protocol, without a server, and for an unknown type word.
  static bool URL2GDBPath(std::string_view url, tagGDBPathInfo* path);
  /// Holds the login when the path has a user.
  static std::string GDBPath2URL(const tagGDBPathInfo& path);
};

/// Connects and opens the path's database. A path without a user takes what `GetLoginInfo` gives.
bool OpenPathDatabase(const tagGDBPathInfo& path, CGDataBase* database);

/// A class that is asked for by a URL.
struct ClassRequest {
  std::string url;
  int32_t kind = 0;
  int16_t data_type = 0;  ///< The geometry type of a class to be created; the part of a file that holds several.
  bool create = false;    ///< When it does not exist.
};

/// How "file:///" URLs are opened; the library of the older formats sets both.
extern Handler<std::unique_ptr<CStoredCls>(const ClassRequest& request)> file_class_opener;
extern Handler<int16_t(std::string_view url)> file_data_type;

/// Opens the class that a "GDBP://" or a "file:///" URL names.
class CParseURL2XCls {
 public:
  /// False unless the URL names a file or a class.
  bool Parser(std::string_view url);
  /// The kind of the class, or what `file_data_type` says of the file.
  int16_t GetDataType() const;

  /// Null when it cannot be opened or is of another kind.
  std::unique_ptr<CStoredCls> OpenByURL(int32_t kind, int16_t data_type, bool create) const {
    std::unique_ptr<CStoredCls> opened = Open({url_, kind, data_type, create});
    return opened && opened->GetSpaceType() == kind ? std::move(opened) : nullptr;
  }
  /// Null when it cannot be opened or is no `Class`.
  template <class Class>
  std::unique_ptr<Class> OpenByURL(int16_t data_type = 0, bool create = false) const {
    std::unique_ptr<CStoredCls> opened = Open({url_, Class().GetSpaceType(), data_type, create});
    if (!dynamic_cast<Class*>(opened.get())) return nullptr;
    return std::unique_ptr<Class>(static_cast<Class*>(opened.release()));
  }

 private:
  static std::unique_ptr<CStoredCls> Open(const ClassRequest& request);

  std::string url_;
};

}  // namespace lumbra
