#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A data URL names a server, a database, a feature dataset or a class:
//
//     GDBP://[user:password@]server[/database[/ds/dataset][/type word/class]]
//
// Nothing is escaped. The scheme may be left out, and the login ends at the first "@".

namespace lumbra {

/// The parts of a data URL. An empty part is absent.
struct DataUrlParts {
  std::string server;
  std::string user;
  std::string password;
  std::string database;
  std::string dataset;
  std::string type_word;
  std::string class_name;

  friend bool operator==(const DataUrlParts&, const DataUrlParts&) = default;
};

// The most that names take in a URL, in stored bytes. Longer ones are cut.
inline constexpr size_t kLongestUrlName = 127;         ///< Of a class or a dataset.
inline constexpr size_t kLongestUrlDatabaseName = 63;  ///< Of a server too.

/// Parts that the URL lacks keep what they hold. A failure leaves the parts written that were read before it.
bool CSParseDataUrl(std::string_view url, DataUrlParts* parts);
/// False, with `url` untouched, without a server. A class name without a type word is dropped.
bool CSFormatDataUrl(std::string* url, const DataUrlParts& parts);

/// 0 for an unknown word.
int32_t CSGetXClsTypeByWord(std::string_view word);
/// Empty for a kind that has none.
std::string CSGetXClsTypeWord(int32_t kind);

/// A data URL together with its parts. After changing a part, `FormatUrl` brings the text up to date.
class CQelDataUrl : public DataUrlParts {
 public:
  CQelDataUrl() = default;
  explicit CQelDataUrl(std::string_view url) { *this = url; }
  explicit CQelDataUrl(const DataUrlParts& parts) : DataUrlParts(parts) { FormatUrl(); }
  CQelDataUrl& operator=(std::string_view url);

  const std::string& text() const { return text_; }
  /// From the text to the parts.
  bool ParseUrl();
  /// From the parts, the login among them, to the text.
  bool FormatUrl();
  /// What the last of those two answered.
  bool IsValid() const { return valid_; }

  int32_t GetXClsType() const { return CSGetXClsTypeByWord(type_word); }
  bool SetXClsType(int32_t kind);

  /// True even of an invalid URL whose server could be read.
  bool IsServer() const { return !server.empty() && database.empty(); }
  bool IsGDataBase() const { return IsGDataBaseOrDs() && dataset.empty(); }
  bool IsDs() const { return IsGDataBaseOrDs() && !dataset.empty(); }
  bool IsGDataBaseOrDs() const { return HasDatabase() && class_name.empty(); }
  bool IsXCls() const { return HasDatabase() && !class_name.empty(); }

  /// Whether the item that it names is there.
  bool IsExist() const;
  /// Comes to name an item that is not there yet, as `CSRenameIfExist` numbers it.
  CQelDataUrl& RenameIfExist();

  // The URL cut down to one level; empty when it does not reach that level.
  std::string FormatServer(bool without_login) const;
  std::string FormatGDataBase(bool without_login) const;
  std::string FormatDs(bool without_login) const;
  std::string FormatGDataBaseOrDs(bool without_login) const;
  std::string FormatXCls(bool without_login) const;
  /// All parts, whether the URL is valid or not.
  std::string Format(bool without_login) const;

 private:
  bool HasDatabase() const { return valid_ && !server.empty() && !database.empty(); }

  std::string text_;
  bool valid_ = false;
};

// The same questions of a text.

inline bool CSUrlIsValid(std::string_view url) { return CQelDataUrl(url).IsValid(); }
inline bool CSUrlIsServer(std::string_view url) { return CQelDataUrl(url).IsServer(); }
inline bool CSUrlIsGDataBase(std::string_view url) { return CQelDataUrl(url).IsGDataBase(); }
inline bool CSUrlIsGDataBaseOrDs(std::string_view url) { return CQelDataUrl(url).IsGDataBaseOrDs(); }
inline bool CSUrlIsXCls(std::string_view url) { return CQelDataUrl(url).IsXCls(); }
inline bool CSUrlIsExist(std::string_view url) { return CQelDataUrl(url).IsExist(); }
bool CSUrlIsDs(std::string_view url, bool or_database);

std::string CSFormatServerUrl(std::string_view url, bool without_login);
std::string CSFormatGDataBaseUrl(std::string_view url, bool without_login);
std::string CSFormatDataSetUrl(std::string_view url, bool or_database, bool without_login);
std::string CSFormatXClsUrl(std::string_view url, bool without_login);
/// Composed anew from the parts. To show or store a URL that may be malformed, use `UrlWithoutLogin`.
std::string CSFormatUrlNoLogin(std::string_view url);

bool CSGetUrlServer(std::string_view url, std::string* server);
bool CSGetUrlGDataBase(std::string_view url, std::string* database);
bool CSGetUrlDs(std::string_view url, std::string* dataset);
/// The kind of the class; 0 for an invalid URL. `class_name` keeps what it holds when the URL names no class.
int32_t CSGetUrlXCls(std::string_view url, std::string* class_name);
inline int32_t CSGetUrlXClsType(std::string_view url) { return CSGetUrlXCls(url, nullptr); }

}  // namespace lumbra
