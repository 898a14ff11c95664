#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/framework/data_center.h"
#include "platform/geodb/database.h"
#include "suite/project/project_library.h"

namespace lumbra {

/// Throws what could not be done, with the geodatabase's reason.
void Require(bool done, std::string_view what);

/// A map being added to the open site: a database, a project and a deployment, all of one name. Unless it gets as far
/// as being deployed, it leaves nothing behind. Every operation throws when it fails.
class NewMap {
 public:
  /// Refuses a name that is taken, or cannot name a file.
  explicit NewMap(std::string name);
  NewMap(const NewMap&) = delete;
  NewMap& operator=(const NewMap&) = delete;
  ~NewMap();

  /// The map's database, in the site. A second call makes another, whose name is the map's followed by `suffix`.
  CGDataBase& CreateDatabase(std::string_view suffix = "");
  /// The map's database: the file, where and as it is.
  CGDataBase& AttachDatabase(const std::filesystem::path& file);

  /// Puts a layer for a class of the map's database, or of another that the map made, on top of the project.
  Ref<IMapLayer> AddLayer(int32_t class_id) { return AddLayer(databases_.front().database, class_id); }
  Ref<IMapLayer> AddLayer(const CGDataBase& database, int32_t class_id);

  /// Saves the project and deploys it. Answers the project's file.
  std::filesystem::path Deploy();

 private:
  struct Database {
    CGDataBase database;
    bool attached = false;
  };

  CGDataBase& OpenDatabase(int32_t id, bool attached);

  std::string name_;
  std::filesystem::path project_file_;
  bool deployed_ = false;
  CGDBServer server_;
  std::deque<Database> databases_;
  CDataCenter center_;
  ProjectPtr project_;
};

}  // namespace lumbra
