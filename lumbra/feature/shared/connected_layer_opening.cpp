// The ways in which a layer opens its own class.

#include "common/utility/temporary_database.h"
#include "common/utility/url_login.h"
#include "lumbra/document/layer/data_source_path.h"
#include "lumbra/feature/shared/connected_layer.h"
#include "lumbra/feature/shared/driver_settings.h"
#include "platform/geodb/servers/logins.h"
#include "platform/geodb/servers/url.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

/// Nothing for a URL that has no database part.
std::optional<std::string> WithDatabaseName(std::string url, std::string_view name) {
  const size_t server_end = url.find('/', kDataUrlScheme.size());
  if (server_end == url.npos) return std::nullopt;

  const size_t start = server_end + 1;
  url.replace(start, url.find('/', start) - start, name);
  return url.replace(0, kDataUrlScheme.size(), kDataUrlScheme);
}

}  // namespace

HRESULT ConnectedLayer::ConnectData(int16_t* connected) {
  if (!connected && Rules().connecting_needs_answer) return S_FALSE;
  connect_pending_ = true;
  return Give(connected, 1, S_OK);
}

bool ConnectedLayer::ConnectNow() {
  connect_pending_ = true;
  return ConnectDataSource();
}

bool ConnectedLayer::ConnectDataSource() {
  if (GetDataClass() || (adopted_class_ && Rules().adopted_class_counts_unopened)) return true;
  if (adopted_class_ || !connect_pending_ || connect_failed_) return false;
  if (Rules().uses_temporary_database && info_.database_id == kTempDatabaseId) return OpenTempData();
  if (!url_.empty() && OpenDataByUrl()) return true;

  if (EqualsNoCase(info_.server, kLocalServerName) || (url_.empty() && Rules().logs_in_anywhere)) return OpenByLogin();
  connect_failed_ = true;
  return false;
}

bool ConnectedLayer::OpenTempData() { return OpenById(CQelTempGDataBase()); }

bool ConnectedLayer::OpenDataByUrl() {
  valid_ = false;
  if (const Variant type = PropertyOf(this, "DATATYPE"); Rules().reads_data_type && !type.IsEmpty()) {
    data_type_ = static_cast<int8_t>(type.Low16());
  }
  const Variant needs_creating = PropertyOf(this, "NEEDCREATE");

  if (!CURLParser().Parser(url_)) return false;
  shows_file_ = !StartsWithNoCase(url_, kDataUrlScheme);
  if (shows_file_) ResolveDocumentRelativePath(this, relative_path_, &url_);

  CParseURL2XCls parser;
  if (!parser.Parser(url_)) return false;

  SetOwnClass(nullptr);
  const bool create = needs_creating.type() == VT_BOOL && IsSwitchedOn(needs_creating);
  std::unique_ptr<CStoredCls> cls = parser.OpenByURL(Rules().class_kind, data_type_, create);
  if (!cls) return false;

  TakeIdentityOf(*cls);
  connect_pending_ = true;
  SetOwnClass(std::move(cls));
  return true;
}

bool ConnectedLayer::OpenByLogin() {
  valid_ = false;
  CGDBServer server;
  if (!LogIn(&server)) return false;
  if (info_.class_id <= 0) {
    OnLoginWithoutClass(server);
    return false;
  }

  if (info_.database_guid.IsNull()) info_.database_guid = server.GetDBGlobalID(server.GetDBName(info_.database_id));
  CGDataBase database;
  if (!database.Open(&server, info_.database_guid)) return false;
  if (FollowsRenamedDatabase() && !url_.empty() && !shows_file_) return OpenInRenamedDatabase(database);

  info_.database_id = database.GetDBID();
  return OpenById(&database);
}

bool ConnectedLayer::LogIn(CGDBServer* server) {
  Credential login{info_.login, info_.password};
  if (login.user.empty() || login.password.empty() || EqualsNoCase(info_.server, kLocalServerName)) {
    const LoginAnswer answer = GetLoginInfo(info_.server, &login);
    if (answer == LoginAnswer::kGiveUp) connect_failed_ = true;
    if (answer != LoginAnswer::kFound) return false;
  }

  remembers_login_ = ReadCatalogSaveFlag(Rules().catalog_word);
  if (!server->Connect(info_.server, login.user, login.password)) {
    info_.state = kLayerLoginRefused;
    return false;
  }

  // Only now: a refused login that was kept would be found by every later lookup, and the user never asked again.
  if (!login.user.empty()) SetLoginTexts(info_, {}, login.user, login.password);
  RegisterLogin();
  return true;
}

bool ConnectedLayer::OpenInRenamedDatabase(const CGDataBase& database) {
  const std::optional<std::string> url = WithDatabaseName(url_, database.GetName());
  if (!url || GbkSize(*url) >= kUrlWidth) return false;

  url_ = *url;
  connect_failed_ = !OpenDataByUrl();
  return !connect_failed_;
}

bool ConnectedLayer::OpenById(const CGDataBase* database) {
  valid_ = false;
  std::unique_ptr<CStoredCls> cls = MakeClass(Rules().class_kind);
  if (!cls || !cls->Open(database, info_.class_id)) return false;

  TakeSymbolsOf(*cls);
  SetOwnClass(std::move(cls));
  return true;
}

void ConnectedLayer::SetOwnClass(std::unique_ptr<CStoredCls> cls) {
  std::swap(own_class_, cls);  // The earlier class lives until everything has let go of it.
  valid_ = own_class_ != nullptr;
  if (cls) reference_ = {};
  OnClassChanged(GetDataClass());
}

}  // namespace lumbra
