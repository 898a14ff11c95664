/*
 * Checks a tree of layers and groups below a document: settings used as properties, notices of
 * changes, lookup by path, insertion, moves, removal and lifetime. The fixture puts group R, with
 * group G inside it, into a document and listens to that document. Most tests change the tree
 * through its interfaces and compare the outline of names or the notices collected. A group keeps
 * its children alive, but a child does not keep its parent.
 */
#include <gmock/gmock.h>

#include "lumbra/document/tree/document_root.h"
#include "lumbra/document/tree/notices.h"
#include "platform/storage/persist.h"
#include "platform/storage/storage.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Ref<IDocumentItem> Item(const Ref<IUnknown>& object) { return object.As<IDocumentItem>(); }

/// A document that holds the group R(A G(B) C).
class DocumentTree : public testing::Test {
 protected:
  DocumentTree() {
    document_.As<IDocumentGroupItem>()->InsertItem(tree_.get(), nullptr);
    // The log is constructed before this body runs and has heard the insertion, so its notices are
    // dropped here.
    log_.Take();
  }

  // The order of these members matters: each group is built from members above it, and the log
  // takes a pointer to the document.
  Ref<ProbeLayer> a_ = ProbeLayer::Named("A");
  Ref<ProbeLayer> b_ = ProbeLayer::Named("B");
  Ref<ProbeLayer> c_ = ProbeLayer::Named("C");
  Ref<IGroupLayer> g_ = GroupOf("G", {b_});
  Ref<IGroupLayer> root_ = GroupOf("R", {a_, g_, c_});
  Ref<IDocumentGroupItem> tree_ = root_.As<IDocumentGroupItem>();
  Ref<IHostDocumentRoot> document_ = CreateHostDocument();
  NoticeLog log_{document_.get()};
};

TEST_F(DocumentTree, SettingsAreReadFromTheLayerAndSetThroughIt) {
  // The rows run in order on one layer. An unusable value leaves the earlier one in place although
  // SetProperty answers S_OK: "no word" keeps EDITABLE, and an I4 given as a scale keeps 2500.5.
  // Text is read as far as it is a number, so "2500.5 m" gives 2500.5.
  const struct {
    const char* name;
    Variant given;
    Variant read;
  } cases[] = {
      {"state", Variant::Text("editable"), Variant::Text("EDITABLE")},
      {"STATE", Variant::Text("no word"), Variant::Text("EDITABLE")},
      {"STATE", Variant::UI4(0), Variant::Text("EDITABLE")},
      {"STATE", Variant::I4(3), Variant::Text("SELECTABLE")},
      {"MinScale", Variant::Text("2500.5 m"), Variant::R8(2500.5)},
      {"MINSCALE", Variant::I4(9), Variant::R8(2500.5)},
      {"MaxScale", Variant::R8(8000), Variant::R8(8000)},
      {"SymbolScale", Variant::Text("1e+003"), Variant::R8(1000)},
      {"DispSymbolFlag", Variant::Text("1"), Variant::I4(1)},
      {"name", Variant::Text("给水"), Variant::Text("给水")},
      {"Anything", Variant::I2(4), Variant::I2(4)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(b_->SetProperty(c.name, c.given), S_OK);
    EXPECT_EQ(PropertyOf(b_.get(), ToUpper(c.name)), c.read) << c.name;
  }

  // This state is read as its number, not as a word.
  b_->put_LayerState(kLayerCached);
  EXPECT_EQ(PropertyOf(b_.get(), "STATE"), Variant::UI4(kLayerCached));
}

TEST_F(DocumentTree, NoticesReachTheDocumentFromAnyDepth) {
  b_->SetProperty("Depth", Variant::R8(1.5));
  EXPECT_EQ(b_->RemoveProperty("DEPTH"), S_OK);
  EXPECT_EQ(b_->RemoveProperty("DEPTH"), S_FALSE);
  EXPECT_EQ(NotifyPropertyChanged(b_.get(), "state", Variant::I4(3)), S_OK);
  // As an I4, 31 is refused and leaves no notice; as a UI4 the same number is passed on, so the
  // log shows it once.
  EXPECT_EQ(NotifyPropertyChanged(b_.get(), "STATE", Variant::I4(31)), S_FALSE);
  EXPECT_EQ(NotifyPropertyChanged(b_.get(), "STATE", Variant::UI4(31)), S_OK);
  EXPECT_EQ(NotifyPropertyChanged(ProbeLayer::Named("loose").get(), "x", Variant()), S_FALSE);

  EXPECT_THAT(log_.Take(), ElementsAre("B:Depth=1.5", "B:DEPTH=", "B:state=SELECTABLE", "B:STATE=31"));
}

TEST_F(DocumentTree, PropertiesAreEnumeratedLiveAndCalledByName) {
  Ref<IPropertyEnumerator> properties;
  // The enumerator is taken before Owner exists and still lists it, so it walks the live
  // properties and not a copy.
  a_->get_Properties(&properties);
  const Variant arguments[] = {Variant::Text("Owner"), Variant::I4(4)};
  ASSERT_EQ(CallByName(a_.get(), "setproperty", arguments), S_OK);

  std::vector<std::string> names;
  for (PropertyItem item; properties->Next(&item) == S_OK;) names.push_back(item.name);
  EXPECT_THAT(names, ElementsAre("LayerName", "Owner"));

  EXPECT_EQ(CallByName(g_.get(), "RemoveAllItems"), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "A G() C");
}

TEST_F(DocumentTree, PathsFollowUrlsUpToTheFirstChildWithoutOne) {
  SetPropertyOf(g_.get(), "URL", Variant::Text("g"));
  b_->SetProperty("URL", Variant::Text("b"));
  Variant found;
  // A stands before G and has no URL, which ends the search before G is compared.
  EXPECT_EQ(tree_->LookupPath("g\\b", &found), S_FALSE);

  a_->SetProperty("URL", Variant::Text("a"));
  ASSERT_EQ(tree_->LookupPath("G\\B", &found), S_OK);
  EXPECT_TRUE(IsSameObject(found.object().get(), b_.get()));
  // URLs match without regard to case. A last part that matches no URL is taken as a property of
  // the item reached, or of R itself when it is the only part.
  ASSERT_EQ(tree_->LookupPath("g\\b\\NAME", &found), S_OK);
  EXPECT_EQ(found, Variant::Text("B"));
  ASSERT_EQ(tree_->LookupPath("NAME", &found), S_OK);
  EXPECT_EQ(found, Variant::Text("R"));
}

TEST_F(DocumentTree, InsertsAfterAndCreatesGroupsBeforeTheReference) {
  Ref<IDocumentGroupItem> created;
  ASSERT_EQ(tree_->CreateGroup("N", c_.get(), &created), S_OK);
  EXPECT_THAT(log_.Take(), testing::Contains("+N"));
  tree_->InsertItem(ProbeLayer::Named("X").get(), a_.get());
  // B is a child of G and not of R, so it is no usable reference here and Y goes to the end.
  tree_->InsertItem(ProbeLayer::Named("Y").get(), b_.get());

  const auto refusing = ProbeLayer::Named("Z");
  refusing->connects = false;
  // A layer that cannot connect is not inserted, so Z is missing from the outline below.
  EXPECT_EQ(tree_->InsertItem(refusing.get(), a_.get()), S_FALSE);

  EXPECT_EQ(OutlineOf(*root_), "A X G(B) N() C Y");

  // The new group is saved with the others.
  const Ref<IStorage> storage = CreateMemoryStorage();
  ASSERT_EQ(root_.As<IPersistStorage>()->Save(storage.get(), true), S_OK);
  const auto loaded = GroupOf("loaded");
  ASSERT_EQ(loaded.As<IPersistStorage>()->Load(storage.get()), S_OK);
  EXPECT_EQ(OutlineOf(*loaded), "A X G(B) N() C Y");
}

TEST_F(DocumentTree, MovesKeepTheOrderGivenAndTheChildrenOfGroups) {
  IDocumentItem* const two[] = {Item(g_).get(), a_.get()};
  // Both items are taken out first and then put after C in reverse order: A follows C, then G
  // follows C and pushes A back. That keeps the given order of G before A.
  EXPECT_EQ(tree_->MoveItems(two, c_.get()), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "C G(B) A");
  EXPECT_THAT(log_.Take(), ElementsAre("-G", "-A", "+A", "+G"));

  EXPECT_EQ(tree_->MoveItems(two, nullptr), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "G(B) C A");

  // The reference also decides the new parent: B leaves G and stands after C in R.
  EXPECT_EQ(root_->MoveLayer(b_.get(), c_.get()), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "G() C B A");
}

TEST_F(DocumentTree, RefusesToHoldItsOwnAncestor) {
  // Each of these three calls would make G hold itself or a group that already holds it. The
  // refusals leave the tree as it was.
  EXPECT_EQ(g_->Add(root_.get()), S_FALSE);
  EXPECT_EQ(g_->DragIn(g_.get(), nullptr), S_FALSE);
  EXPECT_EQ(g_->MoveLayer(root_.get(), nullptr), S_FALSE);
  EXPECT_EQ(OutlineOf(*root_), "A G(B) C");
}

TEST_F(DocumentTree, RemovalEmptiesAGroupAndEndsItAsCurrentItem) {
  const auto host = document_.As<IHostDocument>();
  host->SetCurrentItem(Item(g_).get());

  EXPECT_EQ(tree_->RemoveItem(Item(g_).get()), S_OK);

  Ref<IDocumentItem> current;
  host->GetCurrentItem(&current);
  EXPECT_FALSE(current);
  EXPECT_FALSE(ParentOf(g_.get()));
  EXPECT_THAT(ChildItemsOf(g_.get()), IsEmpty());
  // B is taken out of G without a notice of its own; only the item that was named is announced.
  EXPECT_THAT(log_.Take(), ElementsAre("-G"));
}

TEST_F(DocumentTree, RemovesALayerThatStandsForAnotherObject) {
  // From here on A answers for another object, yet removal has to find the entry of A itself.
  a_->put_Object(Variant::Unknown(GroupOf("inner").get()));
  EXPECT_EQ(tree_->RemoveItem(a_.get()), S_OK);
  EXPECT_EQ(OutlineOf(*root_), "G(B) C");
}

TEST(DocumentTreeLifetime, ChildrenDoNotKeepTheirParents) {
  const size_t before = LiveObjectCount();
  const auto leaf = ProbeLayer::Named("leaf");
  // The outer group is a temporary that ends with this statement. The single object left over is
  // the leaf, which shows that holding a child keeps neither group alive.
  GroupOf("outer", {GroupOf("inner", {leaf})});

  EXPECT_EQ(LiveObjectCount(), before + 1);
  EXPECT_FALSE(ParentOf(leaf.get()));
}

}  // namespace
}  // namespace lumbra
