/*
 * Builds a map as a unit: the constructor checks the name and opens the server and an empty
 * project, databases and layers are then added, and Deploy saves and registers the result. Until
 * Deploy sets deployed_, the destructor treats all of it as unfinished and takes it back. A
 * database has to be created or attached before the first layer, because the short AddLayer uses
 * the front one.
 */
#include "apps/site/new_map.h"

#include <fmt/format.h>

#include "common/data/naming/data_url.h"
#include "common/utility/paths.h"
#include "lumbra/document/map/map_interfaces.h"
#include "platform/geodb/error.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"

namespace lumbra {
namespace {

CDeployMapConf ReadDeployment() {
  CDeployMapConf deployment;
  if (!deployment.Read()) throw std::runtime_error(deployment.error());
  return deployment;
}

}  // namespace

void Require(bool done, std::string_view what) {
  if (!done) throw std::runtime_error(fmt::format("Cannot {}. {}", what, LastGeodbError().reason));
}

NewMap::NewMap(std::string name) : name_(std::move(name)) {
  // The name becomes a file's name, a step of data URLs and an entry of the server's list of maps.
  if (name_.empty() || name_.starts_with('.') || !CTIsFileNameValid(name_) ||
      name_.find_first_of("@,;") != name_.npos) {
    throw std::runtime_error(fmt::format("\"{}\" cannot name a map; use letters and digits.", name_));
  }
  Require(EnsureFolder(SiteFolder()) && server_.Connect(kLocalServerName), "open the site " + SiteFolder().string());

  project_file_ = ProjectFolder() / (name_ + ".qelproj");
  // A throw from a constructor runs no destructor, so refusing a taken name leaves the existing
  // project file alone.
  if (ReadDeployment().HasMap(name_) || server_.GetDBInfo(name_) || IsFile(project_file_)) {
    throw std::runtime_error(
        fmt::format("The site has a map, database or project \"{}\" already; choose another with --name.", name_));
  }

  project_ = CXCreateQelData(&center_);
  Require(CXCreateProject(project_.get()), "create a project");
  if (Ref<IMap> map; CXGetMap(project_.get(), &map)) map->put_Name(name_);
}

NewMap::~NewMap() {
  // The project goes first, while the databases that its layers refer to are still open.
  project_.reset();
  for (Database& held : databases_) {
    // The name is read before Close because the server needs it afterwards to detach or delete the
    // database.
    const std::string name = held.database.GetName();
    held.database.Close();
    if (deployed_) continue;
    // An attached file belongs to the user and is only detached; a created database is deleted.
    held.attached ? server_.DetachDB(name) : server_.DeleteDB(name);
  }
  if (!deployed_) {
    std::error_code ignored;
    std::filesystem::remove(project_file_, ignored);
  }
}

CGDataBase& NewMap::CreateDatabase(std::string_view suffix) {
  // The first database takes the map's name and ignores the suffix. After an attached "city", a
  // call with "-network" makes "city-network".
  const std::string name = databases_.empty() ? name_ : name_ + std::string(suffix);
  const int32_t id = server_.CreateDB(name);
  Require(id > 0, "create the database " + name);
  return OpenDatabase(id, /*attached=*/false);
}

CGDataBase& NewMap::AttachDatabase(const std::filesystem::path& file) {
  const int32_t id = server_.AttachDB(name_, std::filesystem::absolute(file));
  Require(id > 0, "attach " + file.string());
  return OpenDatabase(id, /*attached=*/true);
}

CGDataBase& NewMap::OpenDatabase(int32_t id, bool attached) {
  // A deque keeps references to its elements valid when more are added at the end, so callers may
  // hold one database while they create the next.
  Database& held = databases_.emplace_back(Database{.attached = attached});
  Require(held.database.Open(&server_, id), "open the database");
  // The first database has the map's own name whether it was created or attached, so name_ serves
  // in the URL.
  if (databases_.size() == 1) {
    CXSetMainStorage(project_.get(), CQelDataUrl({.server = server_.GetSvrName(), .database = name_}).text());
  }
  return held.database;
}

Ref<IMapLayer> NewMap::AddLayer(const CGDataBase& database, int32_t class_id) {
  const ClassInfo info = database.xcls_GetInfo(class_id).value();
  const CQelDataUrl url({.server = server_.GetSvrName(),
                         .database = database.GetName(),
                         .dataset = database.fds_GetName(info.dataset_id),
                         .type_word = CSGetXClsTypeWord(info.kind),
                         .class_name = info.name});

  const int index = CXAppendItem(project_.get(), kProjectRootPath, url.text());
  Ref<IMapLayer> layer;
  Require(index != kNoItem && CXGetLayer(project_.get(), CXGetItemDcPath(project_.get(), index), &layer),
          "add a layer for " + info.name);
  return layer;
}

std::filesystem::path NewMap::Deploy() {
  // The project is saved first, so the deployment never lists a project that failed to save. If
  // either step fails, deployed_ stays false and the destructor cleans up.
  if (!CXSaveProjectAs(project_.get(), project_file_.string()) || !ReadDeployment().AddMap(name_, project_file_)) {
    throw std::runtime_error("Cannot write the project and its deployment into " + SiteFolder().string());
  }
  deployed_ = true;
  return project_file_;
}

}  // namespace lumbra
