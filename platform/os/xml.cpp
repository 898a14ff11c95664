/*
 * Wraps pugixml so that callers see neither its types nor its encodings. A `CXMLNode` holds
 * pugixml's bare pointer, and each method wraps it again for the call; pugixml lets null handles
 * pass without harm, which gives null nodes their behaviour. `Open` leads to `Parse`, which
 * settles the encoding, loads the tree and checks its depth, and failures go through `Fail`, which
 * empties the document. `Save` writes what `ToBytes` makes of the root element. The tree is UTF-8
 * in memory whatever was read.
 */
#include "platform/os/xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>

#include "platform/object/text.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"

namespace lumbra {
namespace {

constexpr int kDeepestNesting = 200;

/// Line ends and white space stay as they are.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_declaration;

// pugixml writes names unchecked, so a bad one would make a file that cannot be read again. Bytes
// from 0x80 on are accepted as they are, which admits names in other scripts. "D2" passes, "2D"
// does not.
bool IsXmlName(std::string_view name) {
  const auto may_start = [](char c) {
    return static_cast<uint8_t>(c) >= 0x80 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto may_follow = [&](char c) { return may_start(c) || Contains("0123456789-.:", {&c, 1}); };
  return !name.empty() && may_start(name[0]) && std::ranges::all_of(name, may_follow);
}

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// Goes by the byte order mark alone.
bool IsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

// Either the declaration names the encoding, in any case of letters, or the bytes are not valid
// UTF-8. The second test also catches files that declare UTF-8 but do not hold it.
bool IsGbk(std::string_view bytes) {
  const std::string declaration = bytes.starts_with("<?xml") ? ToLower(bytes.substr(0, bytes.find('>'))) : "";
  return Contains(declaration, "gb2312") || Contains(declaration, "gbk") || !IsUtf8(bytes);
}

struct DepthLimit : pugi::xml_tree_walker {
  // The root has depth 0, so a node at depth 200 passes and one at 201 ends the traversal.
  bool for_each(pugi::xml_node&) override { return depth() <= kDeepestNesting; }
};

struct TextWriter : pugi::xml_writer {
  // pugixml delivers its output in pieces, so each is appended.
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

}  // namespace

std::string CXMLNode::Name() const { return pugi::xml_node(node_).name(); }

// For "<a>x<b>y</b>z</a>" the text of `a` is "xz".
std::string CXMLNode::Text() const {
  std::string text;
  for (const pugi::xml_node child : pugi::xml_node(node_)) {
    if (IsText(child)) text += child.value();
  }
  return text;
}

bool CXMLNode::SetText(std::string_view text) {
  pugi::xml_node node(node_);
  while (const pugi::xml_node old = node.find_child(IsText)) node.remove_child(old);
  // The new text goes before the child elements, wherever the old pieces stood. Empty text leaves
  // no text node at all.
  return node && (text.empty() || node.prepend_child(pugi::node_pcdata).set_value(text.data(), text.size()));
}

std::optional<std::string> CXMLNode::Attribute(std::string_view name) const {
  const pugi::xml_attribute attribute = pugi::xml_node(node_).attribute(std::string(name).c_str());
  return attribute ? std::optional<std::string>(attribute.value()) : std::nullopt;
}

bool CXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  if (!IsXmlName(name)) return false;
  pugi::xml_node node(node_);
  const std::string key(name);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  if (!attribute) attribute = node.append_attribute(key.c_str());
  return attribute.set_value(std::string(value).c_str());
}

void CXMLNode::RemoveAttributes() { pugi::xml_node(node_).remove_attributes(); }

// The list is a snapshot, so a caller may remove elements while going through it, as
// `RemoveChildren` does.
CXMLNodes CXMLNode::Children(std::string_view name) const {
  CXMLNodes children;
  for (const pugi::xml_node child : pugi::xml_node(node_)) {
    if (child.type() != pugi::node_element) continue;
    if (name.empty() || child.name() == name) children.push_back(CXMLNode(child.internal_object()));
  }
  return children;
}

CXMLNode CXMLNode::Child(std::string_view name) const {
  // Unlike in `Children`, an empty name matches nothing here.
  if (name.empty()) return {};
  return CXMLNode(pugi::xml_node(node_).child(std::string(name).c_str()).internal_object());
}

CXMLNode CXMLNode::AppendChild(std::string_view name, std::string_view text) {
  if (!IsXmlName(name)) return {};
  CXMLNode child(pugi::xml_node(node_).append_child(std::string(name).c_str()).internal_object());
  child.SetText(text);
  return child;
}

// False when `child` is null or has another parent. Handles to the removed element, or to anything
// below it, dangle afterwards.
bool CXMLNode::RemoveChild(CXMLNode child) { return pugi::xml_node(node_).remove_child(pugi::xml_node(child.node_)); }

void CXMLNode::RemoveChildren() {
  for (const CXMLNode child : Children()) RemoveChild(child);
}

// These are defined here because the header only declares `pugi::xml_document`, and `unique_ptr`
// needs the whole type to delete it. Since the tree stays where it is on the heap, nodes remain
// valid when their document is moved.
CXMLDocment::CXMLDocment() : document_(std::make_unique<pugi::xml_document>()) {}
CXMLDocment::CXMLDocment(CXMLDocment&&) noexcept = default;
CXMLDocment& CXMLDocment::operator=(CXMLDocment&&) noexcept = default;
CXMLDocment::~CXMLDocment() = default;

bool CXMLDocment::Open(const std::filesystem::path& file) {
  *this = CXMLDocment();
  // Only a file known to be missing counts as empty. If the check itself fails, reading goes ahead
  // and reports the failure.
  if (std::error_code error; !std::filesystem::exists(file, error) && !error) return true;

  const std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return Fail("The file cannot be read");
  // pugixml treats input without an element as an error, so an empty file must not reach `Parse`.
  return bytes->empty() || Parse(*bytes);
}

bool CXMLDocment::Parse(std::string_view bytes) {
  const bool wide = IsUtf16(bytes);
  // UTF-16 is ruled out first, because its byte order mark is not valid UTF-8 and `IsGbk` would
  // claim it. Everything else is UTF-8 from here on, and is loaded as such even if its declaration
  // still says GB2312.
  const std::string text = !wide && IsGbk(bytes) ? FromGbk(bytes) : std::string(bytes);
  const pugi::xml_parse_result parsed =
      document_->load_buffer(text.data(), text.size(), kParseOptions, wide ? pugi::encoding_auto : pugi::encoding_utf8);
  if (!parsed) return Fail(fmt::format("{} at byte {}", parsed.description(), parsed.offset));
  if (DepthLimit limit; !document_->traverse(limit)) return Fail("Elements are nested too deeply");

  error_.clear();
  // This works only because the parse options keep comments and the declaration as nodes; without
  // them the root would come first in any file.
  starts_with_root_ = document_->first_child() == document_->document_element();
  return true;
}

bool CXMLDocment::Fail(std::string reason) {
  document_->reset();
  error_ = std::move(reason);
  return false;
}

CXMLNode CXMLDocment::Root() const { return CXMLNode(document_->document_element().internal_object()); }

// The name is checked before the reset, so a refused name leaves the content alone. After the
// reset, earlier nodes of this document dangle.
CXMLNode CXMLDocment::CreateRoot(std::string_view name) {
  if (!IsXmlName(name)) return {};
  document_->reset();
  return CXMLNode(document_->internal_object()).AppendChild(name);
}

std::string CXMLDocment::ToBytes(XmlStyle style) const {
  TextWriter writer;
  if (style.declaration) {
    writer.text = fmt::format("<?xml version=\"1.0\" encoding=\"{}\"?>\n", style.gb2312 ? "GB2312" : "UTF-8");
  }
  // Only the root element is printed. Comments around it and the declaration that was read are
  // dropped, and the new declaration names the encoding actually written.
  document_->document_element().print(writer, "  ", style.indented ? pugi::format_indent : pugi::format_raw);
  return style.gb2312 ? ToGbk(writer.text) : writer.text;
}

bool CXMLDocment::Save(const std::filesystem::path& file, XmlStyle style) const {
  // A document without a root is not written, so one that failed to open cannot replace its file
  // with nothing.
  return Root() && ReplaceFile(file, ToBytes(style));
}

}  // namespace lumbra
