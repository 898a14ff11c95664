#include "suite/shell/host/command_library.h"

#include <algorithm>

#include "platform/os/files.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

std::vector<const CommandLibrary*> libraries;

}  // namespace

CommandLibrary::CommandLibrary(std::string_view name, std::string_view prog_id, std::vector<Group> groups)
    : name_(name), prog_id_(prog_id), groups_(std::move(groups)) {
  libraries.push_back(this);
}

CommandLibrary::~CommandLibrary() { std::erase(libraries, this); }

const CommandLibrary* CommandLibrary::Find(std::string_view name) {
  const auto found = std::ranges::find(libraries, name, &CommandLibrary::name_);
  return found == libraries.end() ? nullptr : *found;
}

std::string_view CommandLibrary::FunctionOf(std::string_view group, std::string_view label) const {
  const auto found_group = std::ranges::find(groups_, group, &Group::name);
  if (found_group == groups_.end()) return {};
  const auto command = std::ranges::find(found_group->commands, label, &Command::label);
  return command == found_group->commands.end() ? std::string_view() : command->function;
}

const CommandLibrary::Command* CommandLibrary::CommandOf(std::string_view function) const {
  for (const Group& group : groups_) {
    const auto command = std::ranges::find(group.commands, function, &Command::function);
    if (command != group.commands.end()) return &*command;
  }
  return nullptr;
}

std::filesystem::path MenuFilePath(std::string_view reference) {
  const std::filesystem::path name = NativePath(reference).filename();
  const std::filesystem::path folder = SettingsFolder() / "menus";
  return name.empty() || name == "." || name == ".." || !EnsureFolder(folder) ? std::filesystem::path() : folder / name;
}

}  // namespace lumbra
