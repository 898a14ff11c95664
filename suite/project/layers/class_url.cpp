/*
 * Opens a geodatabase class from its URL, and reads a layer's URL back without its login.
 * OpenClassAt goes step by step from the URL to the path, the database, the class id and the
 * class; the first step that fails gives null and its reason.
 */
#include "suite/project/layers/class_url.h"

#include "common/utility/url_login.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "lumbra/document/layer/data_source_path.h"
#include "platform/geodb/database.h"
#include "platform/geodb/servers/url.h"
#include "platform/object/text.h"

namespace lumbra {

std::unique_ptr<CStoredCls> OpenClassAt(std::string_view url, std::string* why) {
  const auto failed = [&](std::string reason) -> std::unique_ptr<CStoredCls> {
    if (why) *why = std::move(reason);
    return nullptr;
  };

  // Data of another protocol, such as a file, only its own layer opens.
  if (!StartsWithNoCase(url, kDataUrlScheme)) return nullptr;
  tagGDBPathInfo path;
  // A path that names only a database has no class to open, so it counts as invalid too.
  if (!CURL2GDBObj::URL2GDBPath(url, &path) || path.classes.empty())
    return failed("数据地址无效：" + UrlWithoutLogin(url));
  CGDataBase database;
  if (!OpenPathDatabase(path, &database)) return failed(LastGeodbError().reason);

  const tagGDBPathInfo::Item& named = path.classes.back();
  const int32_t id = database.xcls_IsExist(named.kind, named.name);
  if (id <= 0) return failed("类不存在：" + named.name);
  std::unique_ptr<CStoredCls> opened = OpenClass(&database, id);
  return opened ? std::move(opened) : failed(LastGeodbError().reason);
}

std::string DataUrlOf(IUnknown* layer) {
  std::string url;
  // A layer without IDataItem leaves the text empty.
  if (const auto data = As<IDataItem>(layer)) data->get_URL(&url);
  return UrlWithoutLogin(url);
}

}  // namespace lumbra
