#pragma once

#include <gmock/gmock.h>

#include "lumbra/document/interfaces/group_layer.h"
#include "lumbra/document/tree/document_root.h"
#include "platform/framework/data_center.h"
#include "platform/framework/messages.h"
#include "platform/os/site.h"
#include "suite/project/project_library.h"
#include "suite/project/project_messages.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {

/// A new project in a host that passes the layer messages on to it, as the desktop does.
class ProjectTest : public testing::Test {
 protected:
  ProjectTest() {
    CXAttachDocument(project, document.get());
    CXCreateProject(project);
  }

  int Append(std::string_view group_path, CStoredCls& cls) { return CXAppendItem(project, group_path, city.Url(cls)); }

  CDcNode Node(std::string_view path) {
    CDcNode node;
    node.Open(&center, path);
    return node;
  }

  std::string Value(std::string_view path, std::string_view key) {
    std::string value;
    Node(path).GetValue(key, &value);
    return value;
  }

  Ref<IMapLayer> Layer(std::string_view path) {
    Ref<IMapLayer> layer;
    CXGetLayer(project, path, &layer);
    return layer;
  }

  /// One value of every node but the sub-types, as "a b(c d)".
  std::string Nodes(std::string_view key, std::string_view parent = "/") {
    std::vector<std::string> texts;
    for (const CDcNode& node : Node(parent).GetChildren()) {
      if (Value(node.GetPath(), "CLASS") == "SUBTYPE") continue;
      const std::string below = Nodes(key, node.GetPath());
      texts.push_back(Value(node.GetPath(), key) + (below.empty() ? "" : "(" + below + ")"));
    }
    return Join(texts, " ");
  }

  /// Every item as "path=name", by index.
  std::string Items() {
    std::vector<std::string> texts;
    for (int index = 0; index < CXGetItemCount(project); ++index) {
      const std::string path = CXGetItemDcPath(project, index);
      texts.push_back(path + "=" + LayerNameOf(*Layer(path)));
    }
    return Join(texts, " ");
  }

  bool Reopen(const std::string& path) { return CXCloseProject(project, false) && CXOpenProject(project, path); }

  static std::string File(std::string_view name) { return (ProjectFolder() / name).string(); }

  SampleDatabase city;
  ScriptedUser user;
  CDataCenter center;
  Ref<IHostDocumentRoot> document = CreateHostDocument();
  ProjectPtr owner = CXCreateQelData(&center);
  CQelProject* const project = owner.get();
  /// The messages that were about the project itself.
  std::vector<int32_t> announced;

 private:
  MessageListener host_{[this](int32_t message, const Variant& argument, int32_t*) {
    const auto layer = argument.object().As<IMapLayer>();
    if (message == kLayerAddedMessage) CXOnAddLayer(project, layer.get());
    if (message == kLayerDeletedMessage) CXOnDelLayer(project, layer.get());
    if (ProjectOfMessage(argument) == project) announced.push_back(message);
  }};
};

}  // namespace lumbra
