#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace lumbra {

class CXMLNode;
using CXMLNodes = std::vector<CXMLNode>;

/// An element of a document, or null. It is a handle: copies name the same element, and last as long as that does. On a
/// null node every read gives nothing and every change fails.
///
/// An element holds text and child elements side by side. Text keeps its white space and gains no indentation.
class CXMLNode {
 public:
  CXMLNode() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string Name() const;

  /// The element's own text, without that of its children.
  std::string Text() const;
  bool SetText(std::string_view text);

  std::optional<std::string> Attribute(std::string_view name) const;
  bool SetAttribute(std::string_view name, std::string_view value);
  void RemoveAttributes();

  /// The child elements of that name; all of them for an empty name.
  CXMLNodes Children(std::string_view name = {}) const;
  /// The first child element of that name.
  CXMLNode Child(std::string_view name) const;
  /// Null when XML does not allow the name.
  CXMLNode AppendChild(std::string_view name, std::string_view text = {});
  bool RemoveChild(CXMLNode child);
  /// Removes the child elements; the text stays.
  void RemoveChildren();

 private:
  friend class CXMLDocment;
  explicit CXMLNode(pugi::xml_node_struct* node) : node_(node) {}

  pugi::xml_node_struct* node_ = nullptr;
};

/// How a document is written.
struct XmlStyle {
  bool gb2312 = false;  ///< Instead of UTF-8.
  bool declaration = true;
  bool indented = false;  ///< For files that people edit and in which white space means nothing.
};

/// An XML document in memory. It reads UTF-8, UTF-16 and GB2312, expands no entities of its own, and refuses absurd
/// nesting, so that callers may recurse.
class CXMLDocment {
 public:
  CXMLDocment();
  CXMLDocment(CXMLDocment&&) noexcept;
  CXMLDocment& operator=(CXMLDocment&&) noexcept;
  ~CXMLDocment();

  /// A missing or empty file opens as an empty document. After a failure the document is empty and `error` says why.
  bool Open(const std::filesystem::path& file);
  bool Parse(std::string_view bytes);
  const std::string& error() const { return error_; }

  /// Null while the document is empty.
  CXMLNode Root() const;
  /// Replaces the whole content. Null, and no change, when XML does not allow the name.
  CXMLNode CreateRoot(std::string_view name);
  /// Whether what was read had neither a declaration nor a comment before its root.
  bool StartsWithRoot() const { return starts_with_root_; }

  std::string ToBytes(XmlStyle style = {}) const;
  /// Replaces the file whole or not at all.
  bool Save(const std::filesystem::path& file, XmlStyle style = {}) const;

 private:
  bool Fail(std::string reason);

  std::unique_ptr<pugi::xml_document> document_;
  std::string error_;
  bool starts_with_root_ = true;
};

}  // namespace lumbra
