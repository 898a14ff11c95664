#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace lumbra {

/// A plug-in's commands, as the menu bar shows them and "nip://" addresses reach them. A plug-in holds one at namespace
/// scope, so loading it registers them. The texts are literals.
class CommandLibrary {
 public:
  /// What the menu bar hands a command. Only the commands of a group about layers or other items are handed items.
  enum class Argument {
    kCurrentItem,    ///< The tree's current item.
    kSelectedItems,  ///< Every item selected in the tree.
    kItemsGroup,     ///< The group that holds the current item, or the item itself when it is a group.
    kAddress,        ///< An address that the user is asked for.
  };

  struct Command {
    std::string_view label;
    std::string_view function;   ///< The method that is called by name. The entry is disabled when there is none.
    std::string_view icon = {};  ///< Empty for none.
    std::string_view shortcut = {};
    Argument argument = Argument::kCurrentItem;
  };

  /// What a group's commands are about, in the order of the menu bar: projects and layers first, as on any desktop,
  /// and the program itself last.
  enum class Topic { kProject, kLayers, kItems, kProgram };

  struct Group {
    std::string_view name;
    Topic topic;
    std::vector<Command> commands;
    /// The kinds of tree item that its commands act on, as their nodes name them; empty for any.
    std::vector<std::string_view> node_types = {};
  };

  CommandLibrary(std::string_view name, std::string_view prog_id, std::vector<Group> groups);
  CommandLibrary(const CommandLibrary&) = delete;
  CommandLibrary& operator=(const CommandLibrary&) = delete;
  ~CommandLibrary();

  /// Null when none of that name is registered.
  static const CommandLibrary* Find(std::string_view name);

  std::string_view prog_id() const { return prog_id_; }
  const std::vector<Group>& groups() const { return groups_; }
  /// Empty when there is no such entry.
  std::string_view FunctionOf(std::string_view group, std::string_view label) const;
  /// Null when no entry calls that function.
  const Command* CommandOf(std::string_view function) const;

 private:
  std::string_view name_;
  std::string_view prog_id_;
  std::vector<Group> groups_;
};

/// The file of a context menu. A reference may come from a foreign project, so only its plain file name counts, inside
/// the site's folder of menus. Empty for a reference without one.
std::filesystem::path MenuFilePath(std::string_view reference);

}  // namespace lumbra
