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
  // A value with no text form (an object, an array) leaves its element as it was; its siblings are still written.
  const std::optional<std::string> text = TextOf(value_);
  if (!text || !element.SetText(*text)) return false;

  element.RemoveAttributes();
  element.SetAttribute(kTypeAttribute, std::to_string(value_.type()));
  if (compress_) element.RemoveChildren();

  for (const auto& child : children_) {
    const CXMLNode existing = element.Child(child->name_);
    child->WriteXml(existing ? existing : element.AppendChild(child->name_));
  }
  return true;
}

bool CQelPropNode::WriteDocument(CXMLDocment& document) const {
  if (!document.Root() && !document.CreateRoot(alias_)) document.CreateRoot(kDefaultRootName);
  return WriteXml(document.Root());
}

bool CQelPropNode::ReadXmlText(std::string_view xml) {
  CXMLDocment document;
  return document.Parse(xml) && ReadXml(document.Root());
}

bool CQelPropNode::WriteXmlText(std::string* xml) const {
  CXMLDocment document;
  return WriteDocument(document) && Give(xml, document.ToBytes()) == S_OK;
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
  return document.Open(NativePath(path)) && WriteDocument(document) && document.Save(NativePath(path));
}

bool CQelPropNode::SetFilePath(std::string_view path) {
  if (path.empty() && name_.empty()) return false;
  file_path_ = path.empty() ? fmt::format("{}/{}.XML", GetSettingsFolder(), name_) : std::string(path);
  return true;
}

std::string CQelPropNode::GetSettingsFolder() { return SettingsFolder() / "QelSettings"; }

}  // namespace lumbra
