#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object/variant.h"

namespace lumbra {

class CQelPropReference;
class CXMLDocment;
class CXMLNode;

/// A node of a settings tree: a name, one value and ordered children, which it owns. Names are case-sensitive and
/// unique among siblings. Programs reach the value through the references attached to the node.
///
/// In XML a node is an element of its name, with its value as text and the value's type number as attribute "T".
class CQelPropNode {
 public:
  using Alias = std::optional<std::string_view>;

  explicit CQelPropNode(std::string_view name = {}, const Variant& value = {}, std::string_view alias = {});
  CQelPropNode(const CQelPropNode&) = delete;
  CQelPropNode& operator=(const CQelPropNode&) = delete;
  virtual ~CQelPropNode();

  const std::string& GetName() const { return name_; }
  /// A text for people. It also names the root element of a new file.
  const std::string& GetAlias() const { return alias_; }
  void SetAlias(std::string_view alias) { alias_ = alias; }
  CQelPropNode* GetParent() const { return parent_; }
  /// "/" before each name from the root's down to this one's.
  std::string GetPath() const;

  const Variant& GetValue() const { return value_; }
  /// A missing value changes nothing. Only references make a node modified.
  void SetValue(const Variant& value);
  std::string GetValueText() const;
  /// Converts to the type that the value has now.
  bool SetValueText(std::string_view text);

  // The setters answer the earlier state.
  bool IsModified() const { return modified_; }
  bool SetModified(bool modified) { return std::exchange(modified_, modified); }
  /// Whether writing drops the child elements that match no node.
  bool GetCompress() const { return compress_; }
  bool SetCompress(bool compress) { return std::exchange(compress_, compress); }

  /// The child of that name, made when missing; null for an empty name. An existing one keeps its value and place.
  CQelPropNode* AddChild(std::string_view name, const Variant& value = {}, Alias alias = {});
  /// Without a sibling, the child goes to the end.
  CQelPropNode* InsertChildAfter(const CQelPropNode* sibling, std::string_view name, const Variant& value = {},
                                 Alias alias = {});
  /// Without a sibling, the child goes to the front.
  CQelPropNode* InsertChildBefore(const CQelPropNode* sibling, std::string_view name, const Variant& value = {},
                                  Alias alias = {});

  const std::vector<std::unique_ptr<CQelPropNode>>& children() const { return children_; }
  int32_t GetChildrenCount() const { return static_cast<int32_t>(children_.size()); }
  CQelPropNode* GetChild(std::string_view name) const;
  bool HasChild() const { return !children_.empty(); }
  bool HasChild(std::string_view name) const { return GetChild(name) != nullptr; }
  /// Steps are separated by "/", or by "\" in a path without any.
  CQelPropNode* GetNodeByPath(std::string_view path, bool create);

  bool RemoveChild(std::string_view name) { return RemoveChild(GetChild(name)); }
  bool RemoveChild(const CQelPropNode* child);
  void RemoveChildren();

  /// A place in the list of children: the child itself, so that it stays while others come and go. Null past the last.
  using Position = CQelPropNode*;
  Position FindChildPosition(std::string_view name) const { return GetChild(name); }
  Position GetFirstChildPosition() const { return children_.empty() ? nullptr : children_.front().get(); }
  /// Null for a position that is no child of this node.
  CQelPropNode* GetChildAt(Position position) const;
  /// The child at the position, with its name, and the position moves on to the next one; null for none.
  void GetNextChild(Position* position, std::string* name, CQelPropNode** child) const;
  bool RemoveChildAt(Position position) { return RemoveChild(position); }

  /// Nodes without an element keep their values. False when a text does not fit its type; the rest is still read.
  bool ReadXml(const CXMLNode& element);
  /// False when a value has no text form or a name is none that XML allows; the rest is still written.
  bool WriteXml(CXMLNode element) const;
  bool ReadXmlText(std::string_view xml);
  bool WriteXmlText(std::string* xml) const;

  // Without a path, the file is that of the outermost ancestor that can use its own, else this node's. A write
  // saves all that has a text even when it answers false for a value without one.
  bool ReadXmlFile(std::string_view path = {});
  bool WriteXmlFile(std::string_view path = {}) const;
  const std::string& GetFilePath() const { return file_path_; }
  /// Without a path, a file of the node's name in the settings folder.
  bool SetFilePath(std::string_view path = {});
  static std::string GetSettingsFolder();

  int32_t GetReferenceCount() const { return static_cast<int32_t>(references_.size()); }
  void DetachAllReferences();
  /// Throughout the subtree, each node whose references agree on a value takes it.
  void CollectReferenceValues();

  virtual void AttachReference(CQelPropReference* reference);
  virtual void DetachReference(CQelPropReference* reference);
  /// Takes the value of that reference.
  virtual void CommitReference(CQelPropReference* reference);
  /// Updates every attached reference but that one.
  virtual void NotifyReferences(const CQelPropReference* except);

 private:
  CQelPropNode* InsertChildAt(size_t index, std::string_view name, const Variant& value, Alias alias);
  size_t IndexOf(const CQelPropNode* child) const;
  void Adopt(const Variant& value);
  /// The document's root element, created as for a new file when there is none. `named` tells whether a new one took
  /// the alias as it was asked to.
  CXMLNode RootFor(CXMLDocment& document, bool* named) const;

  std::string name_;
  std::string alias_;
  std::string file_path_;
  Variant value_;
  bool modified_ = false;
  bool compress_ = false;
  CQelPropNode* parent_ = nullptr;
  std::vector<std::unique_ptr<CQelPropNode>> children_;
  std::map<std::string, CQelPropNode*, std::less<>> children_by_name_;
  std::vector<CQelPropReference*> references_;
};

}  // namespace lumbra
