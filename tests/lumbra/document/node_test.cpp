/*
 * Exercises the binding between a layer and a node of a data center, the reading of display
 * options from that node, and the text form of symbol records. The binding tests fill the node at
 * "/1", attach the layer to the same path and then compare both sides. Data moves both ways:
 * attaching takes settings from the node and writes them back in the layer's own form, and later
 * changes of the layer reach the node until it is detached.
 */
#include <gmock/gmock.h>

#include "lumbra/document/node/display_settings.h"
#include "lumbra/document/node/symbol_text.h"
#include "lumbra/document/tree/item.h"
#include "platform/display/custom_render.h"
#include "platform/geometry/symbols.h"
#include "platform/object/class_registry.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

class NodeBinding : public testing::Test {
 protected:
  NodeBinding() { node_.Create(&center_, "/1"); }

  // Only the keys given are set, so values from an earlier call in the same test stay in the node.
  // The last attach of the URL test relies on that.
  HRESULT AttachTo(const CDcNode::Values& values, int32_t check_url = 0) {
    for (const auto& [key, value] : values) node_.SetValue(key, value);
    return layer_->Attach(&center_, "/1", check_url);
  }

  CDataCenter center_;
  CDcNode node_;
  Ref<ProbeLayer> layer_ = ProbeLayer::Named("A");
};

TEST_F(NodeBinding, TakesTheNodesSettingsAndWritesThemBackInItsOwnForm) {
  ASSERT_EQ(
      AttachTo(
          {{"STATE", "Active"}, {"MINSCALE", "0.50"}, {"MAXSCALE", "1e6"}, {"NAME", "给水"}, {"SYMBOLSCALE", "many"}}),
      S_OK);

  EXPECT_EQ(LayerStateOf(*layer_), kLayerActive);
  EXPECT_EQ(PropertyOf(layer_.get(), "MaxScale"), Variant::R8(1e6));
  // Numbers come back in one form: "0.50" loses its last zero, "1e6" gets a signed exponent of
  // three digits, and "many", which does not begin with a number, is read as 0.
  EXPECT_EQ(
      node_.GetValues(),
      (CDcNode::Values{
          {"STATE", "ACTIVE"}, {"MINSCALE", "0.5"}, {"MAXSCALE", "1e+006"}, {"NAME", "给水"}, {"SYMBOLSCALE", "0"}}));
}

TEST_F(NodeBinding, NeverKeepsTheSelectableLevel) {
  for (const char* word : {"selectable", "", "nonsense"}) {
    // Starting from active shows that an unusable word sets the state to visible and does not
    // merely leave it alone.
    layer_->put_LayerState(kLayerActive);
    AttachTo({{"STATE", word}});
    EXPECT_EQ(LayerStateOf(*layer_), kLayerVisible) << word;
  }

  layer_->put_LayerState(kLayerActive);
  layer_->put_LayerState(kLayerSelectable);
  layer_->put_LayerState(kLayerCached);
  EXPECT_EQ(layer_->ReadNodeValue("STATE"), "VISIBLE");
}

TEST_F(NodeBinding, WritesOnlyWhileAttached) {
  CDataCenter other;
  // The path does not exist yet; attaching creates the node, which is why Open finds it on the
  // next line.
  ASSERT_EQ(layer_->Attach(&center_, "/new/2", 0), S_OK);
  ASSERT_TRUE(node_.Open(&center_, "/new/2"));

  // A center the layer is not attached to cannot detach it. The binding stays, so B still reaches
  // the node, while C comes after the real detach and does not.
  EXPECT_EQ(layer_->Detach(&other), S_FALSE);
  layer_->put_LayerName("B");
  EXPECT_EQ(layer_->Detach(&center_), S_OK);
  layer_->put_LayerName("C");

  EXPECT_EQ(node_.GetValues(), (CDcNode::Values{{"NAME", "B"}}));
  EXPECT_EQ(layer_->Attach(nullptr, "/1", 0), S_FALSE);
}

TEST_F(NodeBinding, GivesAnEmptyNodeItsUrlWithoutTheLogin) {
  // A login ends at the last @ of the server part, since the password of the first case contains
  // one itself. An @ in a class name or a file path is no login and stays.
  const std::pair<const char*, const char*> cases[] = {
      {"GDBP://sa:se@cret@S/D/sfcls/a", "GDBP://S/D/sfcls/a"},
      {"GDBP://S/D/sfcls/a@b", "GDBP://S/D/sfcls/a@b"},
      {"file:///data/a@b.wl", "file:///data/a@b.wl"},
  };
  for (const auto& [own, stored] : cases) {
    layer_->url = own;
    EXPECT_EQ(AttachTo({{"URL", ""}}, 1), S_OK);
    EXPECT_EQ(node_.GetURL(), stored);
  }
}

TEST_F(NodeBinding, TakesTheNodesUrlOnlyWhenAskedAndWellFormed) {
  // With the check on, text that is no URL refuses the attach before the name is taken.
  EXPECT_EQ(AttachTo({{"URL", "no url"}, {"NAME", "B"}}, 1), S_FALSE);
  EXPECT_EQ(LayerNameOf(*layer_), "A");

  EXPECT_EQ(AttachTo({{"URL", "GDBP://S/D/sfcls/b"}}, 0), S_OK);
  EXPECT_EQ(layer_->url, "");

  // A well-formed URL is kept even if the layer then cannot connect. The call answers S_FALSE, yet
  // the URL left in the node by the attach before and the new name are both applied.
  layer_->connects = false;
  EXPECT_EQ(AttachTo({{"NAME", "C"}}, 1), S_FALSE);
  EXPECT_EQ(layer_->url, "GDBP://S/D/sfcls/b");
  EXPECT_EQ(LayerNameOf(*layer_), "C");
}

// Keeps the record it is given, so that the test can read back what arrived at the renderer.
class KeepingRender final : public Object<KeepingRender, ICustomRender> {
 public:
  HRESULT get_ProgID(std::string*) override { return S_FALSE; }
  HRESULT put_RenderInfo(const RenderInfo& given) override { return Keep(info_, given); }
  HRESULT get_RenderInfo(RenderInfo* out) override { return Give(out, info_); }

 private:
  RenderInfo info_{};
};

TEST_F(NodeBinding, DisplayOptionsBecomePropertiesAndFillTheLayersRecords) {
  const Module module{ClassOf<KeepingRender>(Guid::Create(), "Test.Render.1")};
  LINSTYLE_INFOstruct line{.linstyID = 5};
  // This property holds the address of the local record, which is filled in place. The next one
  // holds a plain number that must not be followed as an address.
  layer_->SetProperty("SPARELININFO", Variant::Address(&line));
  layer_->SetProperty("SPAREPNTINFO", Variant::I4(0x1234));
  AttachTo({{"TRANSPARENT", "40"},
            {"BUSESPARELIN", " true "},
            {"BUSESPAREPNT", "1"},
            {"REGFILLTYPE", " 2 "},
            {"SPARELININFO", "outclr0=6;"},
            {"SPAREPNTINFO", "symID=1;"},
            {"CustomRenderPrgID", "Test.Render.1"},
            {"CustomRenderInfo", std::string(200, 'x')}});
  EXPECT_TRUE(PropertyOf(layer_.get(), "TRANSPARENT").IsEmpty()) << "Only simple-feature layers take them.";

  ReadDisplaySettings(*layer_, *layer_);

  EXPECT_EQ(PropertyOf(layer_.get(), "TRANSPARENT"), Variant::I2(40));
  // Blanks around a value are ignored. A switch is read as a word, so " true " turns it on while
  // "1" does not.
  EXPECT_EQ(PropertyOf(layer_.get(), "BUSESPARELIN"), Variant::Bool(true));
  EXPECT_EQ(PropertyOf(layer_.get(), "BUSESPAREPNT"), Variant::Bool(false));
  EXPECT_EQ(PropertyOf(layer_.get(), "REGFILLTYPE"), Variant::I2(2));
  // The style number was 5 and is back at its default: the text replaces the record and is not
  // merged into it.
  EXPECT_EQ(line, LINSTYLE_INFOstruct{.outclr0 = 6});
  RenderInfo info{};
  PropertyOf(layer_.get(), "CustomRenderInterface").object().As<ICustomRender>()->get_RenderInfo(&info);
  EXPECT_THAT(info, testing::Each('x'));
}

/// Turns the spare point on in the node whenever its transparency is set.
class RelayItem final : public Object<RelayItem, IDocumentItemImpl> {
 public:
  explicit RelayItem(CDcNode& node) : node_(node) {}
  HRESULT GetClassID(Guid*) override { return S_FALSE; }
  HRESULT SetProperty(std::string_view name, const Variant& value) override {
    if (name == "TRANSPARENT") node_.SetValue("BUSESPAREPNT", "TRUE");
    return IDocumentItemImpl::SetProperty(name, value);
  }

 private:
  CDcNode& node_;
};

TEST_F(NodeBinding, ReadsEachDisplayOptionAfterTheOneBeforeItIsApplied) {
  AttachTo({{"TRANSPARENT", "40"}, {"BUSESPAREPNT", "FALSE"}});
  const auto item = RelayItem::Create(node_);

  // The node starts with FALSE, and applying the transparency changes it to TRUE. The result is
  // true only if each value is fetched after the option before it was applied; collecting all
  // values first would give false.
  ReadDisplaySettings(*layer_, *item);

  EXPECT_EQ(PropertyOf(item.get(), "BUSESPAREPNT"), Variant::Bool(true));
}

TEST(SymbolText, HasItsExactFormAndReadsBack) {
  const PATTERN_INFOstruct pattern{.patID = 12, .ovprnt = -1, .pathei = 0.1f, .patwid = 1234567};
  const std::string text = FormatRegionInfo(pattern);
  EXPECT_EQ(text,
            "libID = 0;patID = 12;ovprnt = -1;fillmode = 0;fillclr = 0;endclr = 0;pathei = 0.1;patwid = 1.23457e+006;"
            "ang = 0;patclr = 0;outpenw = 0;fullpatflg = 0;");

  PATTERN_INFOstruct read;
  ParseRegionInfo(text, &read);
  // Six significant digits are written, so 1234567 becomes 1.23457e+006 and is read back as
  // 1234570.
  EXPECT_EQ(read, (PATTERN_INFOstruct{.patID = 12, .ovprnt = -1, .pathei = 0.1f, .patwid = 1234570}));
}

TEST(SymbolText, LeavesFieldsThatItCannotRead) {
  // Both fields start at 9, so a 9 here means untouched. A value needs its exact name, an equals
  // sign and a closing semicolon. The name is searched as plain text, so "xlibID = 7;" already
  // supplies the 7. For libID, 70000 is refused as too large, whereas ovprnt keeps the low byte of
  // 300, which is 300 - 256 = 44, and takes a word as 0.
  const std::tuple<const char*, int, int> cases[] = {
      {"", 9, 9},
      {"libID = 3", 9, 9},
      {"LIBID = 3;", 9, 9},
      {"libID;a=3;", 9, 9},
      {"libID = 70000;", 9, 9},
      {"xlibID = 7;libID = 3;", 7, 9},
      {"libID=+3px;", 3, 9},
      {"ovprnt = 300;", 9, 44},
      {"ovprnt = on;", 9, 0},
  };
  for (const auto& [text, library, overprint] : cases) {
    PNTSYMBOL_INFOstruct symbol{.libID = 9, .ovprnt = 9};
    ParsePointInfo(text, &symbol);
    EXPECT_EQ(symbol.libID, library) << text;
    EXPECT_EQ(symbol.ovprnt, overprint) << text;
  }
}

}  // namespace
}  // namespace lumbra
