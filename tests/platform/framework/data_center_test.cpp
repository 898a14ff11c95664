/*
 * Checks a tree of nodes that lives in a CDataCenter and is reached through CDcNode handles.
 * Created makes a node and ChildPaths lists the children of one in order. The tests follow which
 * events an observer hears, how renaming places siblings, and when a handle stops working.
 */
#include "platform/framework/data_center.h"

#include <gmock/gmock.h>

namespace lumbra {
namespace {

using testing::ElementsAre;

CDcNode Created(CDataCenter& center, std::string_view path) {
  CDcNode node;
  EXPECT_TRUE(node.Create(&center, path));
  return node;
}

std::vector<std::string> ChildPaths(const CDcNode& node) {
  std::vector<std::string> paths;
  for (const CDcNode& child : node.GetChildren()) paths.push_back(child.GetPath());
  return paths;
}

TEST(DataCenter, KeepsValuesAndOnlyTellsCommands) {
  CDataCenter center;
  std::vector<std::string> heard;
  const auto observing = center.Observe([&](const DcEvent& event) { heard.push_back(event.path + " " + event.key); });

  CDcNode node = Created(center, "/a/b");
  node.SetValue("Name", "管线");
  node.SetURL("GDBP://S/D");
  // This call is heard as an event, yet it leaves no entry among the values read back below.
  node.SetValue("_LOCK");

  CDcNode again;
  EXPECT_FALSE(again.Open(&center, "/a/c"));
  ASSERT_TRUE(again.Open(&center, "/a/b"));
  EXPECT_EQ(again.GetValues(), (CDcNode::Values{{"Name", "管线"}, {"URL", "GDBP://S/D"}}));
  std::string name;
  EXPECT_TRUE(again.GetValue("NAME", &name));
  // Creating /a/b announces its parent /a first; an event without a key ends in a space.
  EXPECT_THAT(heard, ElementsAre("/a ", "/a/b ", "/a/b Name", "/a/b URL", "/a/b _LOCK"));
}

TEST(DataCenter, MarkersReorderSiblingsAndPathsStay) {
  CDataCenter center;
  Created(center, "/a");
  Created(center, "/b");
  CDcNode c = Created(center, "/c");
  const CDcNode root = Created(center, "/");

  // The > marker puts c before the named sibling and < puts it after, so a, b, c becomes c, a, b.
  EXPECT_TRUE(c.Rename(">a"));
  EXPECT_THAT(ChildPaths(root), ElementsAre("/c", "/a", "/b"));
  EXPECT_TRUE(c.Rename("</a"));
  EXPECT_FALSE(c.Rename("<missing"));
  EXPECT_FALSE(c.Rename("<c"));
  EXPECT_TRUE(c.Rename("阀门"));
  EXPECT_THAT(ChildPaths(root), ElementsAre("/a", "/c", "/b"));
}

TEST(DataCenter, HandlesCloseWhenTheirNodeOrCentreGoes) {
  std::optional<CDataCenter> center(std::in_place);
  CDcNode below = Created(*center, "/a/b");
  CDcNode root = Created(*center, "/");

  EXPECT_FALSE(root.Delete());
  EXPECT_TRUE(Created(*center, DcPathGetParent("/a/b")).Delete());
  EXPECT_FALSE(below.SetValue("STATE", "VISIBLE"));

  center.reset();
  EXPECT_FALSE(root.SetValue("STATE", "VISIBLE"));
}

}  // namespace
}  // namespace lumbra
