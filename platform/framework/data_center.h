#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/text.h"

namespace lumbra {

struct DcNodeData;

/// A change of a data centre, told after it was made. A removal is told just before.
struct DcEvent {
  enum class Kind {
    kCreated,
    kRemoved,
    kMoved,     ///< Among its siblings. `value` is the marker.
    kValueSet,  ///< Also for a command, and when the value is what it was.
  };

  Kind kind;
  std::string path;
  std::string key;
  std::string value;
};

/// A tree of configuration nodes in memory, such as one for each layer of a project. Nodes are reached through
/// `CDcNode` by their paths: "/" is the root, which always exists, and "/a/b" the child "b" of its child "a".
///
/// A data centre and its nodes belong to one thread.
class CDataCenter {
 public:
  using Observer = std::function<void(const DcEvent& event)>;

  CDataCenter();
  CDataCenter(const CDataCenter&) = delete;
  CDataCenter& operator=(const CDataCenter&) = delete;
  ~CDataCenter();

  /// An attribute of the centre as a whole; empty when it is not set.
  std::string GetDCAttr(std::string_view name) const;
  void SetDCAttr(std::string_view name, std::string_view value);

  /// Removes every node below the root and the root's values. Attributes and observers stay.
  void Clear();

  /// `observer` hears of every change for as long as the result is kept, which may be longer than the centre lives.
  [[nodiscard]] std::shared_ptr<void> Observe(Observer observer);

 private:
  friend class CDcNode;

  void Notify(const DcEvent& event);

  std::shared_ptr<DcNodeData> root_;
  std::map<std::string, std::string, LessNoCase> attributes_;
  std::vector<std::weak_ptr<Observer>> observers_;
};

/// A handle to one node of a data centre. It closes by itself when its node is removed or the centre goes; on a closed
/// handle every operation fails or answers nothing.
///
/// A node holds text values under keys that are matched without regard to case. A key that starts with "_" is a command
/// to the observers, such as "_LOCK": it is told and not kept.
class CDcNode {
 public:
  using Values = std::map<std::string, std::string, LessNoCase>;

  bool Open(CDataCenter* center, std::string_view path);
  /// Opens the node, first making it and its missing ancestors, each as its parent's last child.
  bool Create(CDataCenter* center, std::string_view path);
  void Close() { node_.reset(); }
  bool IsOpen() const { return !node_.expired(); }

  /// Removes the node with all below it. The root cannot be removed.
  bool Delete();

  /// A marker moves the node among its siblings: ">x" before and "<x" after the one whose name or path is x. Any other
  /// label becomes the value "NAME". The node's path never changes.
  bool Rename(std::string_view label);

  std::string GetPath() const;
  /// In their order.
  std::vector<CDcNode> GetChildren() const;

  /// False, with `value` untouched, when the key is missing.
  bool GetValue(std::string_view key, std::string* value) const;
  /// Empty when the key is missing.
  std::string GetValue(std::string_view key) const;
  bool SetValue(std::string_view key, std::string_view value = {});
  Values GetValues() const;

  /// The data URL of what the node stands for: the value "URL". Empty for none.
  std::string GetURL() const;
  bool SetURL(std::string_view url);

 private:
  bool MoveBeside(std::string_view marker);

  std::weak_ptr<DcNodeData> node_;
};

/// The path of a node's parent; empty for the root.
std::string DcPathGetParent(std::string_view path);
/// The path of the child `name`.
std::string DcPathJoin(std::string_view parent, std::string_view name);

}  // namespace lumbra
