// How a property node is read and written as text and XML.

#include <fmt/format.h>

#include "common/utility/paths.h"
#include "common/utility/prop_node.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

constexpr std::string_view kTypeAttribute = "T";
constexpr std::string_view kDefaultRootName = "QELPROP";

/// With all the digits that reading back needs.
std::optional<std::string> TextOf(const Variant& value) {
  if (value.type() == VT_R8) return fmt::to_string(value.real());
  if (value.type() == VT_R4) return fmt::to_string(static_cast<float>(value.real()));
  return value.ToText();
}

std::optional<Variant> ValueOf(std::string_view text, VarType type) {
  return type == VT_EMPTY ? Variant() : Variant::Text(text).ConvertTo(type);
}

}  // namespace

std::string CQelPropNode::GetValueText() const { return TextOf(value_).value_or(""); }

bool CQelPropNode::SetValueText(std::string_view text) {
  const std::optional<Variant> value = ValueOf(text, value_.type());
  if (value) value_ = *value;
  return value.has_value();
}

bool CQelPropNode::ReadXml(const CXMLNode& element) {
  if (!element) return false;

  const auto type = static_cast<VarType>(LeadingInteger(element.Attribute(kTypeAttribute).value_or("")));
  const std::optional<Variant> value = ValueOf(element.Text(), type);
  if (value) value_ = *value;

  // A child whose text does not convert keeps its old value and costs its siblings nothing.
  for (const CXMLNode& child : element.Children()) AddChild(child.Name())->ReadXml(child);
  return value.has_value();
}

bool CQelPropNode::WriteXml(CXMLNode element) const {
  if (!element) return false;

  // A value with no text form (an object, an array) leaves its element's text and type as they were, and what
  // lies below it is still written; the answer tells that not all of the tree was.
  const std::optional<std::string> text = TextOf(value_);
  bool written = text && element.SetText(*text);
  if (written) {
    element.RemoveAttributes();
    element.SetAttribute(kTypeAttribute, std::to_string(value_.type()));
  }
  if (compress_) element.RemoveChildren();

  for (const auto& child : children_) {
    const CXMLNode existing = element.Child(child->name_);
    written = child->WriteXml(existing ? existing : element.AppendChild(child->name_)) && written;
  }
  return written;
}

CXMLNode CQelPropNode::RootFor(CXMLDocment& document, bool* named) const {
  *named = true;
  if (document.Root()) return document.Root();
  if (document.CreateRoot(alias_)) return document.Root();
  // Written all the same, under the name that any file may have; the answer tells that the alias was not taken.
  *named = alias_.empty();
  return document.CreateRoot(kDefaultRootName);
}

bool CQelPropNode::ReadXmlText(std::string_view xml) {
  CXMLDocment document;
  return document.Parse(xml) && ReadXml(document.Root());
}

bool CQelPropNode::WriteXmlText(std::string* xml) const {
  CXMLDocment document;
  bool named = false;
  const CXMLNode root = RootFor(document, &named);
  if (!root) return false;
  const bool written = WriteXml(root) && named;
  return Give(xml, document.ToBytes()) == S_OK && written;
}

bool CQelPropNode::ReadXmlFile(std::string_view path) {
  if (path.empty() && parent_ && parent_->ReadXmlFile()) return true;
  if (path.empty()) path = file_path_;

  CXMLDocment document;
  return CTIsFileExist(path) && document.Open(NativePath(path)) && ReadXml(document.Root());
}

bool CQelPropNode::WriteXmlFile(std::string_view path) const {
  if (path.empty() && parent_ && parent_->WriteXmlFile()) return true;
  if (path.empty()) path = file_path_;
  if (!CTPrepareDirectoryForWrite(path, true)) return false;

  CXMLDocment document;
  if (!document.Open(NativePath(path))) return false;
  bool named = false;
  const CXMLNode root = RootFor(document, &named);
  if (!root) return false;
  // What has a text is saved even when a value has none, so that one object costs the file nothing else.
  const bool written = WriteXml(root) && named;
  return document.Save(NativePath(path)) && written;
}

bool CQelPropNode::SetFilePath(std::string_view path) {
  if (path.empty() && name_.empty()) return false;
  file_path_ = path.empty() ? fmt::format("{}/{}.XML", GetSettingsFolder(), name_) : std::string(path);
  return true;
}

std::string CQelPropNode::GetSettingsFolder() { return SettingsFolder() / "QelSettings"; }

}  // namespace lumbra
