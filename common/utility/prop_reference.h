#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/utility/prop_node.h"

namespace lumbra {

/// Ties a value of the program to a node of a settings tree: `Commit` moves it to the node, `Update` back. References
/// form a tree of their own that mirrors the nodes. Derive from it, and override `OnGetValue` and `OnSetValue`.
///
/// A reference owns neither its node nor its children; whichever of them ends first unties itself from the others.
class CQelPropReference {
 public:
  using Alias = CQelPropNode::Alias;
  using Children = std::map<std::string, CQelPropReference*, std::less<>>;

  CQelPropReference() { CommonConstruct(); }
  CQelPropReference(const CQelPropReference&) = delete;
  CQelPropReference& operator=(const CQelPropReference&) = delete;
  virtual ~CQelPropReference();

  /// Unbinds the reference and takes it from its parent; its name, alias and children stay.
  virtual void CommonConstruct();

  /// The identity under which the host keeps a block of settings; null unless either is overridden.
  virtual Guid GetGuid() const;
  virtual std::string GetGuidString() const { return GUID_NULL.ToString(); }

  /// Moves the values of the subtree to their nodes. With `notify`, the node's other references are then updated.
  virtual bool Commit(bool notify = true);
  /// Moves the values of the nodes to the subtree. False when unbound or when `OnSetValue` refuses.
  virtual bool Update();

  virtual bool OnSetValue(const Variant& /*value*/) { return true; }
  virtual bool OnGetValue(Variant* /*value*/) { return true; }
  virtual bool OnGetAlias(std::string* alias);

  /// Binds the whole subtree. A node that is missing is made, with the reference's present value.
  bool Attach(CQelPropNode* node);
  bool Attach(const CQelPropReference* other) { return other && Attach(other->node_); }
  /// Binds this reference alone.
  bool AttachNode(CQelPropNode* node);
  /// With `remove_empty_node`, a node that is left without references is deleted, unless it is a root.
  void Detach(bool remove_empty_node = false);
  CQelPropNode* GetNode() const { return node_; }

  /// Becomes the child of that name, in the place of any other, and binds when the parent is bound.
  virtual bool AttachParent(CQelPropReference* parent, std::string_view name, Alias alias = {});
  bool AttachParentOnly(CQelPropReference* parent, std::string_view name, Alias alias = {});
  /// Also forgets the name and the alias.
  void DetachParent();
  bool AddChild(CQelPropReference* child, std::string_view name, Alias alias = {});
  bool RemoveChild(CQelPropReference* child);
  void DetachChildren();

  const std::string& GetName() const { return name_; }
  const std::string& GetAlias() const { return alias_; }
  const Children& children() const { return children_; }
  /// A place among the children, which are walked by name: the child itself. Null past the last.
  using Position = CQelPropReference*;
  Position GetFirstChildPosition() const { return children_.empty() ? nullptr : children_.begin()->second; }
  /// The child at the position, with its name, and the position moves on to the next one; null for none.
  void GetNextChild(Position* position, std::string* name, CQelPropReference** child) const;
  // Both search the whole subtree, depth first. The alias is that of the bound node.
  CQelPropReference* FindChild(std::string_view name) const;
  CQelPropReference* FindChildByAlias(std::string_view alias) const;

  // An unbound reference is bound for the call only. A failed load leaves the program's values alone.
  bool LoadFromXml(std::string_view path = {});
  bool LoadFromXmlNode(const CXMLNode& element);
  bool LoadFromXmlText(std::string_view xml);
  bool SaveToXml(std::string_view path = {});
  bool SaveToXmlText(std::string* xml);
  /// Writes what the nodes hold, without committing first.
  bool SaveToXmlNode(CXMLNode element);

  /// Whether the program's value differs from the node's.
  bool IsValueChanged();
  bool CollectValues();

 private:
  friend class CQelPropNode;

  void AttachBelow(CQelPropNode& parent_node);
  bool WhileBound(const std::function<bool()>& work);
  CQelPropReference* Find(const std::function<bool(const CQelPropReference&)>& matches) const;

  std::string name_;
  std::string alias_;
  Children children_;
  CQelPropReference* parent_ = nullptr;
  CQelPropNode* node_ = nullptr;
};

/// The root of a block of settings that is kept in one file. It is always bound, to a node of its own.
class CQelPropSerial : public CQelPropReference {
 public:
  CQelPropSerial() { Attach(&root_); }

  /// Remembers the path. A missing file is no failure.
  bool Load(std::string_view path);
  /// Without a path, to the one last loaded.
  bool Save(std::string_view path = {}) { return SaveToXml(path.empty() ? path_ : path); }

  bool AttachParent(CQelPropReference*, std::string_view, Alias = {}) override { return false; }

 private:
  CQelPropNode root_;
  std::string path_;
};

}  // namespace lumbra
