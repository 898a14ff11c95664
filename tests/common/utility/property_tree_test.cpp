#include <gmock/gmock.h>

#include "common/utility/prop_reference.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"

namespace lumbra {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Setting : CQelPropReference {
  explicit Setting(Variant initial = {}) : value(std::move(initial)) {}
  bool OnSetValue(const Variant& loaded) override { return Give(&value, loaded) == S_OK; }
  bool OnGetValue(Variant* out) override { return Give(out, value) == S_OK; }

  Variant value;
};

std::string SettingsFile() { return SiteFolder() / "new folder/settings.xml"; }

TEST(PropertyTree, EveryTypeSurvivesAFile) {
  const Variant values[] = {
      Variant::Text(" 001 <管> "),
      Variant::Text(""),
      Variant::I2(-3),
      Variant::Int(7),
      Variant::I8(INT64_MAX),
      Variant::R8(0.1 + 0.2),
      Variant::R4(1.1f),
      Variant::Bool(true),
      Variant::Date(45000.5),
      Variant(),
  };
  for (const Variant& value : values) {
    CQelPropSerial saved;
    Setting group(Variant::Text("own text"));
    Setting written(value);
    group.AttachParent(&saved, "Group");
    written.AttachParent(&group, "Value");
    ASSERT_TRUE(saved.Save(SettingsFile()));

    Setting read(Variant::I4(99));
    read.AttachParent(&group, "Value");
    ASSERT_TRUE(saved.Load(SettingsFile()));
    EXPECT_EQ(read.value, value) << value.type();
    EXPECT_EQ(group.value, Variant::Text("own text"));
  }
}

TEST(PropertyTree, AnUnboundTreeIsBoundOnlyForTheCall) {
  CQelPropReference root;
  Setting count(Variant::I4(3));
  root.AddChild(&count, "Count");

  std::string xml;
  ASSERT_TRUE(root.SaveToXmlText(&xml));
  EXPECT_THAT(xml, HasSubstr(R"(<QELPROP T="0"><Count T="3">3</Count></QELPROP>)"));
  EXPECT_EQ(count.GetNode(), nullptr);

  ASSERT_TRUE(root.LoadFromXmlText(R"(<Any><Count T="3">001</Count></Any>)"));
  EXPECT_EQ(count.value, Variant::I4(1));
}

TEST(PropertyTree, StrangeElementsSurviveUnlessCompressed) {
  const std::string file = SiteFolder() / "a.xml";
  ReplaceFile(file, R"(<Old x="1"><Stranger/></Old>)");
  CQelPropNode root;
  root.AddChild("Known", Variant::I4(1));

  ASSERT_TRUE(root.WriteXmlFile(file));
  EXPECT_THAT(*ReadFile(file), HasSubstr(R"(<Old T="0"><Stranger)"));

  root.SetCompress(true);
  ASSERT_TRUE(root.WriteXmlFile(file));
  EXPECT_THAT(*ReadFile(file), Not(HasSubstr("Stranger")));
}

TEST(PropertyTree, FailuresLeaveValuesAlone) {
  CQelPropSerial root;
  Setting count(Variant::I4(3));
  root.AddChild(&count, "Count");

  EXPECT_TRUE(root.Load(SettingsFile()));
  EXPECT_FALSE(root.LoadFromXml(SettingsFile()));
  EXPECT_FALSE(root.LoadFromXmlText("<a><b></a>"));
  EXPECT_FALSE(root.LoadFromXmlText(R"(<a T="3">many</a>)"));
  EXPECT_EQ(count.value, Variant::I4(3));
}

TEST(PropertyTree, OneBadValueCostsItsSiblingsNothing) {
  CQelPropSerial root;
  Setting count(Variant::I4(3));
  Setting name(Variant::Text("old"));
  Setting object(Variant::Unknown(nullptr));
  Setting inner(Variant::I4(1));
  root.AddChild(&count, "Count");
  root.AddChild(&name, "Name");

  ASSERT_TRUE(root.LoadFromXmlText(R"(<a><Count T="3">many</Count><Name T="8">new</Name></a>)"));
  EXPECT_EQ(count.value, Variant::I4(3));
  EXPECT_EQ(name.value, Variant::Text("new"));

  root.AddChild(&object, "Object");
  object.AddChild(&inner, "Inner");
  root.GetNode()->AddChild("not a name");
  count.value = Variant::I4(4);
  EXPECT_FALSE(root.Save(SettingsFile()));
  const auto saved = ReadFile(SettingsFile());
  ASSERT_TRUE(saved);
  EXPECT_THAT(*saved, HasSubstr(R"(<Count T="3">4</Count>)"));
  EXPECT_THAT(*saved, HasSubstr(R"(<Name T="8">new</Name>)"));
  EXPECT_THAT(*saved, HasSubstr(R"(<Inner T="3">1</Inner>)"));
  EXPECT_THAT(*saved, Not(HasSubstr("not a name")));
}

TEST(PropertyTree, ARootWithoutTextStillSavesWhatLiesBelow) {
  const std::string file = SiteFolder() / "object.xml";
  CQelPropNode root("", Variant::Unknown(nullptr));
  root.AddChild("Below", Variant::I4(2));

  EXPECT_FALSE(root.WriteXmlFile(file));
  const auto saved = ReadFile(file);
  ASSERT_TRUE(saved);
  EXPECT_THAT(*saved, HasSubstr(R"(<Below T="3">2</Below>)"));

  std::string xml;
  EXPECT_FALSE(root.WriteXmlText(&xml));
  EXPECT_THAT(xml, HasSubstr(R"(<Below T="3">2</Below>)"));
}

TEST(PropertyTree, AnAliasThatXmlRefusesIsWrittenAsTheDefaultRootAndAnsweredFalse) {
  const std::string file = SiteFolder() / "aliased.xml";
  CQelPropNode root("Settings", {}, "bad name");
  root.AddChild("Below", Variant::I4(2));

  std::string xml;
  EXPECT_FALSE(root.WriteXmlText(&xml));
  EXPECT_THAT(xml, HasSubstr(R"(<QELPROP T="0"><Below T="3">2</Below></QELPROP>)"));
  EXPECT_FALSE(root.WriteXmlFile(file));
  EXPECT_THAT(ReadFile(file).value_or(""), HasSubstr(R"(<QELPROP T="0"><Below T="3">2</Below></QELPROP>)"));

  root.SetAlias("Good");
  EXPECT_TRUE(root.WriteXmlText(&xml));
  EXPECT_THAT(xml, HasSubstr(R"(<Good T="0">)"));
  EXPECT_TRUE(root.WriteXmlFile(file)) << "an existing root is taken whatever its name";
}

/// The names of the children in the order of a walk by position.
template <class Tree>
std::string WalkedNames(const Tree& tree) {
  std::string names;
  std::string name;
  for (auto position = tree.GetFirstChildPosition(); position;) {
    std::remove_pointer_t<decltype(position)>* child = nullptr;
    tree.GetNextChild(&position, &name, &child);
    names += (child ? name : "?") + " ";
  }
  return names;
}

TEST(PropertyTree, ChildrenAreWalkedByPosition) {
  CQelPropNode root;
  for (const char* name : {"c", "a", "b"}) root.AddChild(name);
  EXPECT_EQ(WalkedNames(root), "c a b ");

  const CQelPropNode::Position b = root.FindChildPosition("b");
  EXPECT_EQ(root.GetChildAt(b), root.GetChild("b"));
  EXPECT_TRUE(root.RemoveChildAt(root.FindChildPosition("a")));
  EXPECT_EQ(WalkedNames(root), "c b ");
  CQelPropNode stranger;
  EXPECT_EQ(root.GetChildAt(&stranger), nullptr);
  EXPECT_FALSE(root.RemoveChildAt(&stranger));

  CQelPropSerial settings;
  Setting y;
  Setting x;
  settings.AddChild(&y, "y");
  settings.AddChild(&x, "x");
  EXPECT_EQ(WalkedNames(settings), "x y ");

  x.CommonConstruct();
  EXPECT_EQ(WalkedNames(settings), "y ");
  EXPECT_EQ(x.GetNode(), nullptr);
  EXPECT_EQ(settings.GetNode()->GetChild("x")->GetReferenceCount(), 0);
  EXPECT_EQ(x.GetName(), "x");
}

TEST(PropertyTree, ReferencesOfOneNodeFollowEachOther) {
  CQelPropNode node;
  Setting first(Variant::I4(1));
  Setting second(Variant::I4(2));
  first.Attach(&node);
  second.Attach(&first);

  node.CollectReferenceValues();
  EXPECT_FALSE(node.IsModified());
  EXPECT_TRUE(first.IsValueChanged());

  first.Commit(true);
  EXPECT_TRUE(node.IsModified());
  EXPECT_EQ(second.value, Variant::I4(1));
}

TEST(PropertyTree, EitherSideMayEndFirst) {
  CQelPropNode root("root");
  CQelPropReference parent;
  parent.Attach(&root);
  Setting kept;
  {
    Setting replaced;
    replaced.AttachParent(&parent, "Name");
    kept.AttachParent(&parent, "Name", "名称");
  }
  EXPECT_EQ(parent.FindChildByAlias("名称"), &kept);
  EXPECT_EQ(kept.GetNode()->GetReferenceCount(), 1);

  kept.Detach(true);
  EXPECT_FALSE(root.HasChild());

  kept.Attach(root.GetNodeByPath("a\\b", true));
  EXPECT_EQ(kept.GetNode()->GetPath(), "/root/a/b");
  EXPECT_EQ(root.GetNodeByPath("a/b\\c", false), nullptr);
  root.RemoveChild("a");
  EXPECT_EQ(kept.GetNode(), nullptr);
}

TEST(PropertyTree, AChildUsesItsRootsFile) {
  CQelPropNode root("Workspace", {}, "工作区");
  CQelPropNode* child = root.AddChild("Last", Variant::I4(5));
  root.InsertChildBefore(nullptr, "First");
  EXPECT_FALSE(child->WriteXmlFile());

  ASSERT_TRUE(root.SetFilePath());
  ASSERT_TRUE(child->WriteXmlFile());
  CXMLDocment document;
  // The settings travel with the site rather than with the program.
  ASSERT_TRUE(document.Open(SettingsFolder() / "QelSettings/Workspace.XML"));
  EXPECT_EQ(document.Root().Name(), "工作区");
  EXPECT_EQ(document.Root().Children().at(1).Text(), "5");
}

}  // namespace
}  // namespace lumbra
