#pragma once

#include <cstdint>
#include <string>

namespace lumbra {

class CStoredCls;

/// What a project knows about one of its items.
struct tagQelDataItem {
  enum Kind : int32_t {
    kOther = 0,  ///< A group, a service, or data that does not open. It has only a name and a path.
    kClass = 1,
  };

  std::string name;
  std::string dc_path;
  Kind kind = kOther;

  /// The `SpaceKind` of `object`.
  int32_t type_code = 0;
  /// The opened class, which stays the project's.
  CStoredCls* object = nullptr;

  // Where the class lies; empty for a file.
  std::string server;
  std::string database;
  std::string user;
  std::string password;

  /// For a layer whose data does not open, why, naming the database, its file or the class; empty when unknown.
  std::string why_no_data;
};

}  // namespace lumbra
