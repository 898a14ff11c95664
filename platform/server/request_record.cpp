/*
 * Converts a request record to XML and back, with the record's type as the root element and its
 * fields as children. Both directions walk the table `kFields`, so they agree on names and
 * members. Text passes through `Escape` on the way out and `Unescape` on the way in, which undo
 * each other.
 */
#include "platform/server/request_record.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/os/xml.h"

namespace lumbra {
namespace {

// A further text field needs only a row here. The order of the rows is the order of writing;
// reading goes by name.
constexpr struct {
  std::string_view element;
  std::string CBaseSerialOper::*member;
} kFields[] = {
    {"Code", &CBaseSerialOper::code},
    {"UserID", &CBaseSerialOper::user_id},
    {"IPAddr", &CBaseSerialOper::ip_address},
    {"UserName", &CBaseSerialOper::user_name},
    {"Password", &CBaseSerialOper::password},
    {"MapName", &CBaseSerialOper::map_name},
    {"IOString", &CBaseSerialOper::io_string},
    {"URL", &CBaseSerialOper::url},
    {"ResultFile", &CBaseSerialOper::result_file},
};

/// XML's own escapes are spelled with "#", so these characters are written as in a URL instead.
bool NeedsEscape(uint8_t c) { return c == '#' || c == '%' || (c < ' ' && c != '\t' && c != '\r' && c != '\n'); }

// "50%#" becomes "50%25%23". The percent sign must be escaped too, or a literal "%23" would come
// back as "#".
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) escaped += NeedsEscape(c) ? fmt::format("%{:02X}", int{c}) : std::string(1, c);
  return escaped;
}

// Decodes only what `Escape` produces and keeps the rest as it stands: "%23" becomes "#", but
// "%41" stays because "A" needs no escape, and so do "%2G" and a percent sign at the end.
std::string Unescape(std::string_view text) {
  constexpr size_t kEscapeSize = 3;
  std::string plain;
  while (!text.empty()) {
    uint8_t code = 0;
    const bool escaped = text.size() >= kEscapeSize && text[0] == '%' &&
                         std::from_chars(&text[1], &text[0] + kEscapeSize, code, 16).ptr == &text[0] + kEscapeSize &&
                         NeedsEscape(code);
    plain += escaped ? static_cast<char>(code) : text[0];
    text.remove_prefix(escaped ? kEscapeSize : 1);
  }
  return plain;
}

}  // namespace

std::string CXMLSerializerEx::Serialize(const CBaseSerialOper& record) const {
  CXMLDocment document;
  CXMLNode root = document.CreateRoot(record.type_name);
  for (const auto& [element, member] : kFields) {
    // The password is read from requests but not written. Empty fields are left out, which loses
    // nothing, since a missing element reads back as empty text.
    if (member != &CBaseSerialOper::password && !(record.*member).empty())
      root.AppendChild(element, Escape(record.*member));
  }
  return document.ToBytes({.declaration = false});
}

// `reason` is written only on failure, and must then point to a string.
std::unique_ptr<CBaseSerialOper> CXMLSerializerEx::Deserialize(std::string_view text, std::string* reason) const {
  CXMLDocment document;
  if (!document.Parse(text)) {
    *reason = document.error();
    return nullptr;
  }

  auto record = std::make_unique<CBaseSerialOper>();
  record->type_name = document.Root().Name();
  // Elements that the table does not name are ignored.
  for (const auto& [element, member] : kFields) (*record).*member = Unescape(document.Root().Child(element).Text());
  return record;
}

}  // namespace lumbra
