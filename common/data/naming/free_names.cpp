#include "common/data/naming/free_names.h"

#include <fmt/format.h>

#include "common/data/naming/data_identifier.h"
#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

/// The names "base(number + 1)", "base(number + 2)" and so on.
struct Series {
  std::string base;
  int64_t number = 1;
  size_t longest = kLongestUrlName;

  static Series After(std::string_view name) {
    const size_t open = name.rfind('(');
    if (!name.ends_with(')') || open == name.npos || open == 0) return {std::string(name)};
    return {std::string(name.substr(0, open)), LeadingInteger(name.substr(open + 1))};
  }

  std::string Next() {
    const std::string suffix = fmt::format("({})", ++number);
    return CutToGbkSize(base, longest - suffix.size()) + suffix;
  }
};

std::string FirstFreeName(const CGDataBase& database, int32_t kind, std::string name, Series series) {
  while (database.xcls_IsExist(kind, name) > 0) name = series.Next();
  return name;
}

std::string& LastName(const CQelDataIdentifier& level, DataUrlParts& parts) {
  if (level.IsXCls()) return parts.class_name;
  if (level.IsDs()) return parts.dataset;
  return level.IsGDataBase() ? parts.database : parts.server;
}

}  // namespace

bool CSRenameIfExist(std::string_view url, std::string* free_url) {
  if (!free_url) return false;

  const CQelDataUrl given(url);
  const CQelDataIdentifier identity(url, false);
  *free_url = given.text();
  if (!identity.IsExist()) return false;

  DataUrlParts candidate = identity;
  candidate.user = given.user;
  candidate.password = given.password;

  std::string& name = LastName(identity, candidate);
  Series series = identity.IsXCls() || identity.IsDs() ? Series::After(name) : Series{name, 1, kLongestUrlDatabaseName};
  while (CQelDataUrl(candidate).IsExist()) name = series.Next();
  return CSFormatDataUrl(free_url, candidate);
}

std::string CSRenameIfExist(std::string_view url) {
  std::string free_url;
  CSRenameIfExist(url, &free_url);
  return free_url;
}

std::string CSGetUniqueXClsName(const CGDataBase* database, std::string_view name, int32_t kind) {
  return database ? FirstFreeName(*database, kind, std::string(name), Series::After(name)) : std::string();
}

std::string NumberedIfTaken(const CGDataBase& database, std::string_view name, int32_t kind) {
  return FirstFreeName(database, kind, std::string(name), {std::string(name)});
}

}  // namespace lumbra
