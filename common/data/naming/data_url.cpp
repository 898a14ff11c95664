#include "common/data/naming/data_url.h"

#include <fmt/format.h>

#include <span>

#include "common/data/classes/class_kinds.h"
#include "common/data/naming/data_identifier.h"
#include "common/data/naming/free_names.h"
#include "common/utility/url_login.h"
#include "platform/object/result.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr std::string_view kDataClassWord = "xcls";
constexpr size_t kLongestUser = 29;
constexpr size_t kLongestPassword = 63;
constexpr size_t kLongestTypeWord = 31;

bool IsContainerWord(std::string_view word) {
  return EqualsNoCase(word, "ds") || EqualsNoCase(word, "rcat") || EqualsNoCase(word, "3dfds");
}

void ParseServerElement(std::string_view element, DataUrlParts& parts) {
  if (const size_t at = element.find('@'); at != element.npos) {
    const std::string_view login = element.substr(0, at);
    if (const size_t colon = login.find(':'); colon != login.npos) {
      parts.user = CutToGbkSize(login.substr(0, colon), kLongestUser);
      parts.password = CutToGbkSize(login.substr(colon + 1), kLongestPassword);
    }
    element.remove_prefix(at + 1);
  }
  parts.server = CutToGbkSize(element, kLongestUrlDatabaseName);
}

bool ParseBelowDatabase(std::span<const std::string> elements, DataUrlParts& parts) {
  if (elements.empty() || elements[0].empty()) return true;

  if (IsContainerWord(elements[0])) {
    if (elements.size() < 2 || elements[1].empty()) return false;
    parts.dataset = CutToGbkSize(elements[1], kLongestUrlName);
    elements = elements.subspan(2);
    if (elements.empty()) return true;
    if (elements[0].empty()) return false;
  }

  parts.type_word = CutToGbkSize(elements[0], kLongestTypeWord);
  if (elements.size() < 2) return false;
  parts.class_name = CutToGbkSize(elements[1], kLongestUrlName);
  return true;
}

std::string Compose(DataUrlParts parts, bool without_login) {
  if (without_login) parts.user.clear();

  std::string url;
  CSFormatDataUrl(&url, parts);
  return url;
}

/// Leaves `out` as it was when the URL lacks the part.
bool GetPart(std::string_view url, std::string DataUrlParts::*part, std::string* out) {
  DataUrlParts parts;
  const bool valid = CSParseDataUrl(url, &parts);
  if (out && !(parts.*part).empty()) *out = std::move(parts.*part);
  return valid;
}

}  // namespace

bool CSParseDataUrl(std::string_view url, DataUrlParts* parts) {
  if (StartsWithNoCase(url, kDataUrlScheme)) url.remove_prefix(kDataUrlScheme.size());
  const std::vector<std::string> elements = Split(TrimRight(url, "/"), '/');
  if (!parts || elements.empty() || elements[0].empty()) return false;

  ParseServerElement(elements[0], *parts);
  if (elements.size() == 1) return true;

  if (elements[1].empty()) return false;
  parts->database = CutToGbkSize(elements[1], kLongestUrlDatabaseName);
  return ParseBelowDatabase(std::span(elements).subspan(2), *parts);
}

bool CSFormatDataUrl(std::string* url, const DataUrlParts& parts) {
  if (!url || parts.server.empty()) return false;

  *url = kDataUrlScheme;
  if (!parts.user.empty()) *url += fmt::format("{}:{}@", parts.user, parts.password);
  *url += parts.server;
  if (parts.database.empty()) return true;

  *url += "/" + parts.database;
  if (!parts.dataset.empty()) *url += "/ds/" + parts.dataset;
  if (parts.type_word.empty() || parts.type_word == TypeWordOf(SpaceKind::kFeatureDataset)) return true;

  *url += "/" + parts.type_word;
  if (!parts.class_name.empty()) *url += "/" + parts.class_name;
  return true;
}

int32_t CSGetXClsTypeByWord(std::string_view word) {
  return word == kDataClassWord ? kDataClassKind : KindOfTypeWord(word);
}

std::string CSGetXClsTypeWord(int32_t kind) {
  return std::string(kind == kDataClassKind ? kDataClassWord : TypeWordOf(kind));
}

CQelDataUrl& CQelDataUrl::operator=(std::string_view url) {
  text_ = url;
  ParseUrl();
  return *this;
}

bool CQelDataUrl::ParseUrl() {
  static_cast<DataUrlParts&>(*this) = {};
  valid_ = CSParseDataUrl(text_, this);
  return valid_;
}

bool CQelDataUrl::FormatUrl() {
  valid_ = CSFormatDataUrl(&text_, *this);
  return valid_;
}

bool CQelDataUrl::SetXClsType(int32_t kind) {
  const std::string word = CSGetXClsTypeWord(kind);
  if (!word.empty()) type_word = word;
  return !word.empty();
}

bool CQelDataUrl::IsExist() const { return valid_ && CQelDataIdentifier(text_, false).IsAllExist(); }

CQelDataUrl& CQelDataUrl::RenameIfExist() {
  if (IsExist()) *this = CSRenameIfExist(text_);
  return *this;
}

std::string CQelDataUrl::FormatServer(bool without_login) const {
  return valid_ ? Compose({server, user, password}, without_login) : std::string();
}

std::string CQelDataUrl::FormatGDataBase(bool without_login) const {
  return HasDatabase() ? Compose({server, user, password, database}, without_login) : std::string();
}

std::string CQelDataUrl::FormatDs(bool without_login) const {
  return dataset.empty() ? std::string() : FormatGDataBaseOrDs(without_login);
}

std::string CQelDataUrl::FormatGDataBaseOrDs(bool without_login) const {
  return HasDatabase() ? Compose({server, user, password, database, dataset}, without_login) : std::string();
}

std::string CQelDataUrl::FormatXCls(bool without_login) const {
  return IsXCls() && !type_word.empty() ? Format(without_login) : std::string();
}

std::string CQelDataUrl::Format(bool without_login) const { return Compose(*this, without_login); }

bool CSUrlIsDs(std::string_view url, bool or_database) {
  const CQelDataUrl parsed(url);
  return or_database ? parsed.IsGDataBaseOrDs() : parsed.IsDs();
}

std::string CSFormatServerUrl(std::string_view url, bool without_login) {
  return CQelDataUrl(url).FormatServer(without_login);
}

std::string CSFormatGDataBaseUrl(std::string_view url, bool without_login) {
  return CQelDataUrl(url).FormatGDataBase(without_login);
}

std::string CSFormatDataSetUrl(std::string_view url, bool or_database, bool without_login) {
  const CQelDataUrl parsed(url);
  return or_database ? parsed.FormatGDataBaseOrDs(without_login) : parsed.FormatDs(without_login);
}

std::string CSFormatXClsUrl(std::string_view url, bool without_login) {
  return CQelDataUrl(url).FormatXCls(without_login);
}

std::string CSFormatUrlNoLogin(std::string_view url) { return CQelDataUrl(url).Format(true); }

bool CSGetUrlServer(std::string_view url, std::string* server) { return GetPart(url, &DataUrlParts::server, server); }

bool CSGetUrlGDataBase(std::string_view url, std::string* database) {
  return GetPart(url, &DataUrlParts::database, database);
}

bool CSGetUrlDs(std::string_view url, std::string* dataset) { return GetPart(url, &DataUrlParts::dataset, dataset); }

int32_t CSGetUrlXCls(std::string_view url, std::string* class_name) {
  const CQelDataUrl parsed(url);
  if (!parsed.IsValid()) return 0;

  // A URL reaches its class name only through a type word.
  if (class_name && !parsed.type_word.empty()) *class_name = parsed.class_name;
  return parsed.GetXClsType();
}

}  // namespace lumbra
