#include "suite/project/layers/class_url.h"

#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/layer/data_source_path.h"
#include "platform/geodb/database.h"
#include "platform/geodb/servers/url.h"

namespace lumbra {

std::unique_ptr<CStoredCls> OpenClassAt(std::string_view url) {
  tagGDBPathInfo path;
  CGDataBase database;
  if (!CURL2GDBObj::URL2GDBPath(url, &path) || path.classes.empty() || !OpenPathDatabase(path, &database)) {
    return nullptr;
  }

  const tagGDBPathInfo::Item& named = path.classes.back();
  return OpenClass(&database, database.xcls_IsExist(named.kind, named.name));
}

std::string DataUrlOf(IUnknown* layer) {
  std::string url;
  if (const auto data = As<IDataItem>(layer)) data->get_URL(&url);
  return UrlWithoutLogin(url);
}

}  // namespace lumbra
