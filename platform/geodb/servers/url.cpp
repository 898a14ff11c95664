#include "platform/geodb/servers/url.h"

#include <algorithm>

#include "platform/geodb/servers/logins.h"
#include "platform/geodb/store/failure.h"
#include "platform/object/text.h"

namespace lumbra {
namespace {

constexpr std::string_view kProtocolEnd = "://";
constexpr std::string_view kDatabaseProtocol = "GDBP";

bool HasProtocol(std::string_view url, std::string_view protocol) {
  CURLParser parser;
  return parser.Parser(url) && EqualsNoCase(parser.GetProto(), protocol);
}

bool IsContainerWord(std::string_view word) {
  return EqualsNoCase(word, "ds") || EqualsNoCase(word, "rcat") || EqualsNoCase(word, "3dfds");
}

void ReadServerElement(std::string_view element, tagGDBPathInfo& path) {
  const size_t at = element.find('@');
  path.server = element.substr(at == element.npos ? 0 : at + 1);
  if (at == element.npos) return;

  const size_t colon = std::min(element.find(':'), at);
  path.login.user = element.substr(0, colon);
  if (colon < at) path.login.password = element.substr(colon + 1, at - colon - 1);
}

/// Reads pairs of a word and a name.
bool ReadItems(std::span<const std::string> elements, tagGDBPathInfo& path) {
  for (; elements.size() >= 2; elements = elements.subspan(2)) {
    const int32_t kind = KindOfTypeWord(elements[0]);
    if (IsContainerWord(elements[0])) {
      path.dataset = elements[1];
    } else if (kind > 0 && !elements[1].empty()) {
      path.classes.push_back({kind, elements[1]});
    } else {
      return false;
    }
  }
  return elements.empty();
}

int32_t CreateAt(CStoredCls& cls, CGDataBase& database, const tagGDBPathInfo& path, int16_t geometry_type) {
  Transaction transaction(&database);
  ClassInfo info{path.classes.front().name, geometry_type,
                 database.xcls_IsExist(SpaceKind::kFeatureDataset, path.dataset)};
  if (info.dataset_id == 0 && !path.dataset.empty()) info.dataset_id = database.fds_Create(path.dataset);

  const int32_t id = cls.Create(&database, info);
  return id > 0 && transaction.Commit() ? id : 0;
}

}  // namespace

Handler<std::unique_ptr<CStoredCls>(const ClassRequest&)> file_class_opener;
Handler<int16_t(std::string_view)> file_data_type;

bool CURLParser::Parser(std::string_view url) {
  const size_t end = url.find(kProtocolEnd);
  const bool valid =
      end != url.npos && end > 0 && url.find_first_of(":/\\ ") == end && end + kProtocolEnd.size() < url.size();
  protocol_ = valid ? url.substr(0, end) : "";
  rest_ = valid ? url.substr(end + kProtocolEnd.size()) : "";
  return valid;
}

bool CURL2GDBObj::URL2GDBPath(std::string_view url, tagGDBPathInfo* path) {
  CURLParser parser;
  if (!path || !parser.Parser(url) || !EqualsNoCase(parser.GetProto(), kDatabaseProtocol)) return false;
  const std::vector<std::string> elements = Split(TrimRight(parser.GetRest(), "/"), '/');
  if (elements.empty()) return false;

  tagGDBPathInfo parsed;
  ReadServerElement(elements[0], parsed);
  if (elements.size() > 1) parsed.database = elements[1];
  if (parsed.server.empty() || (elements.size() > 2 && !ReadItems(std::span(elements).subspan(2), parsed)))
    return false;

  *path = std::move(parsed);
  return true;
}

std::string CURL2GDBObj::GDBPath2URL(const tagGDBPathInfo& path) {
  std::string url = std::string(kDatabaseProtocol).append(kProtocolEnd);
  if (!path.login.user.empty()) url += path.login.user + ':' + path.login.password + '@';
  url += path.server;
  if (path.database.empty()) return url;

  url += '/' + path.database;
  if (!path.dataset.empty()) url += "/ds/" + path.dataset;
  for (const tagGDBPathInfo::Item& item : path.classes)
    url += '/' + std::string(TypeWordOf(item.kind)) + '/' + item.name;
  return url;
}

bool OpenPathDatabase(const tagGDBPathInfo& path, CGDataBase* database) {
  Credential login = path.login;
  if (login.user.empty()) GetLoginInfo(path.server, &login);

  CGDBServer server;
  return database && server.Connect(path.server, login.user, login.password) && database->Open(&server, path.database);
}

bool CParseURL2XCls::Parser(std::string_view url) {
  tagGDBPathInfo path;
  const bool valid = HasProtocol(url, "file") || (CURL2GDBObj::URL2GDBPath(url, &path) && !path.classes.empty());
  url_ = valid ? url : "";
  return valid;
}

int16_t CParseURL2XCls::GetDataType() const {
  if (tagGDBPathInfo path; CURL2GDBObj::URL2GDBPath(url_, &path))
    return static_cast<int16_t>(path.classes.front().kind);
  return url_.empty() ? int16_t{0} : file_data_type(url_);
}

std::unique_ptr<CStoredCls> CParseURL2XCls::Open(const ClassRequest& request) {
  if (HasProtocol(request.url, "file")) return file_class_opener(request);

  tagGDBPathInfo path;
  CGDataBase database;
  std::unique_ptr<CStoredCls> cls = MakeClass(request.kind);
  const bool names_kind = CURL2GDBObj::URL2GDBPath(request.url, &path) && path.classes.front().kind == request.kind;
  if (!cls || !names_kind || !OpenPathDatabase(path, &database)) return nullptr;

  const std::string& name = path.classes.front().name;
  if (const int32_t id = database.xcls_IsExist(request.kind, name)) return OpenClass(&database, id);
  if (request.create) return CreateAt(*cls, database, path, request.data_type) ? std::move(cls) : nullptr;

  geodb::Record(geodb::Failure({geodb::Code::kNotFound, "类不存在：" + name}));
  return nullptr;
}

}  // namespace lumbra
