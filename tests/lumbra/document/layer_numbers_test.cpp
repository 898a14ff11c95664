/*
 * Follows layer numbers from the elements of a class into a list of switches, on to the filter
 * built from that list, and to the file that gives the numbers names. NumberedLayer takes this
 * path through a layer, while CLayerControlOper is also used alone. Renumbering changes the sample
 * database itself, so the tests read the numbers again afterwards.
 */
#include <gmock/gmock.h>

#include "lumbra/document/layer_numbers/data_layer_impl.h"
#include "lumbra/document/layer_numbers/layer_names.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using testing::ElementsAre;

// Opens members of IDataLayerImpl to the tests.
class NumberedLayer final : public Object<NumberedLayer, IDataLayerImpl> {
 public:
  using IDataLayerImpl::AttachAttributeSpace;
  using IDataLayerImpl::BuildLayerNoFilter;
  using IDataLayerImpl::SetClassTag;
};

TEST(LayerNumbers, AreReadFromTheDataAndKeepTheirSwitches) {
  SampleDatabase sample;
  const auto layer = NumberedLayer::Create();
  layer->AttachAttributeSpace(&sample.pipes);
  ASSERT_EQ(layer->LoadLayerNumbers(), S_OK);
  EXPECT_EQ(layer->BuildLayerNoFilter(), "");

  layer->TurnOnOffLayer(2, false);
  ASSERT_EQ(layer->ReplaceLayerNo(1, 12), S_OK);
  // Reading again keeps the switches: 2 stays off, while 12, which has taken the place of 1, is
  // on.
  layer->LoadLayerNumbers();
  std::vector<tag_LayerControlOper> listed;
  // The list gives no count here; the first index without an entry ends the loop.
  for (tag_LayerControlOper entry; layer->GetLayerNoInfo(static_cast<int32_t>(listed.size()), &entry) == S_OK;) {
    listed.push_back(entry);
  }
  EXPECT_EQ(listed, (std::vector<tag_LayerControlOper>{{2, 0}, {3, 1}, {12, 1}}));
  std::string name = "old";
  layer->SetCurLayerNo(7);
  EXPECT_EQ(layer->GetCurLayerName(&name), S_OK);
  EXPECT_EQ(name, "") << "A current number that is not listed has no name.";

  layer->TurnOnOffAllLayer(false);
  // With all numbers off the filter is a fixed word. Otherwise it names the numbers that are off,
  // and with none off it is empty.
  EXPECT_EQ(layer->BuildLayerNoFilter(), "AllLayerTurnOff");
  layer->TurnOnOffLayer(3, true);
  EXPECT_EQ(layer->BuildLayerNoFilter(), "mpLayer != 2 and mpLayer != 12");

  layer->AttachAttributeSpace(nullptr);
  EXPECT_EQ(layer->LoadLayerNumbers(), S_FALSE);
  EXPECT_EQ(layer->ReplaceLayerNo(12, 1), S_FALSE);
}

TEST(LayerNumbers, AClassTaggedAsAFileHasNoNegativeNumbers) {
  SampleDatabase sample;
  const auto layer = NumberedLayer::Create();
  layer->AttachAttributeSpace(&sample.pipes);
  layer->UpdateElementLayerNo(1, -4);
  // Reads the numbers afresh on each call, so that a changed class tag takes effect.
  const auto numbers = [&] {
    layer->LoadLayerNumbers();
    std::vector<int32_t> listed;
    for (tag_LayerControlOper entry; layer->GetLayerNoInfo(static_cast<int32_t>(listed.size()), &entry) == S_OK;) {
      listed.push_back(entry.layer_no);
    }
    return listed;
  };

  EXPECT_EQ(numbers().front(), -4);
  layer->SetClassTag(3);
  EXPECT_GE(numbers().front(), 0);
}

TEST(LayerNumbers, RenumberingWorksOnEveryKindAndReportsFailure) {
  SampleDatabase sample;
  for (CAttributeSpace* space : std::initializer_list<CAttributeSpace*>{&sample.names, &sample.features}) {
    CLayerControlOper control(space);
    EXPECT_TRUE(control.UpdateElementLayerNo(1, 7));
    EXPECT_TRUE(control.ReplaceLayerNo(2, 7));
    EXPECT_FALSE(control.UpdateElementLayerNo(99, 8));
    // Element 1 and those numbered 2 now have 7. A 3 is left only in a class that had one.
    EXPECT_THAT(control.ReadLayerNumbers(kNoClassTag), testing::AnyOf(ElementsAre(7), ElementsAre(3, 7)));
  }

  EXPECT_FALSE(CLayerControlOper(&sample.blocks).ReplaceLayerNo(1, 2)) << "It has no such field.";
  EXPECT_TRUE(CLayerControlOper(&sample.owners).ReplaceLayerNo(1, 2)) << "Records have no layer numbers.";
}

/// Pipes whose second rewritten record does not get written.
class PipesFailingAtTheSecondUpdate final : public CSFeatureCls {
 public:
  bool att_Update(ObjectId id, const CRecord& record) override {
    // The second call fails without reaching the base class, so one record has already been
    // rewritten by then.
    return ++updates_ != 2 && CSFeatureCls::att_Update(id, record);
  }

 private:
  int updates_ = 0;
};

TEST(LayerNumbers, RenumberingChangesEveryElementOrNone) {
  SampleDatabase sample;
  PipesFailingAtTheSecondUpdate pipes;
  // This is the same stored class as sample.pipes. Reading through that object afterwards shows
  // what is in the database; a 9 would be the first update left behind.
  ASSERT_TRUE(pipes.Open(&sample.database, sample.pipes.GetSpaceID()));

  EXPECT_FALSE(CLayerControlOper(&pipes).ReplaceLayerNo(1, 9));
  EXPECT_THAT(CLayerControlOper(&sample.pipes).ReadLayerNumbers(kNoClassTag), ElementsAre(1, 2, 3));
}

std::filesystem::path NameFile() { return SettingsFolder() / "LayerConfigFile.xml"; }

TEST(LayerNames, InheritMissingAttributesAndAreRenamedByNumber) {
  // The second entry has no name and takes 给水 from the one before it. Its id is read as 3, without
  // the space and the letters around it, and its element name X does not matter.
  ReplaceFile(NameFile(),
              R"(<Layer><Layer LayerId="7" LayerName="给水"/><X LayerId=" 3rd"/><Layer LayerId="1"/></Layer>)");
  ILayerConfigFileOper& names = *GetLayerConfigFileOper();

  CLayerControlOper control;
  control.AddLayer(3, 1);
  control.AddLayer(4, 1);
  const struct {
    int32_t current;
    bool answer;
    std::string name;
  } cases[] = {{7, false, "old"}, {3, true, "给水"}, {4, true, "old"}};
  // 7 has a name in the file but is not in the control's list, so the answer is false. 4 is in the
  // list but has no name: the answer is true and the text stays as it was.
  for (const auto& c : cases) {
    std::string name = "old";
    control.SetCurLayerNo(c.current);
    EXPECT_EQ(control.GetCurLayerName(&name), c.answer) << c.current;
    EXPECT_EQ(name, c.name) << c.current;
  }

  // An id below the count renames its entry, if there is one; any other id is a new entry.
  EXPECT_TRUE(names.SetName(1, "a<b"));
  // Three entries were read, so 2 is below the count, but none of them has this id. 7 is not below
  // it and is added, although an entry for 7 exists.
  EXPECT_FALSE(names.SetName(2, "无"));
  EXPECT_TRUE(names.SetName(7, "排水"));
  std::string name;
  // Of the two entries for 7 the first one answers.
  EXPECT_TRUE(names.GetName(7, &name));
  EXPECT_EQ(name, "给水");
  ASSERT_TRUE(names.Save());

  CXMLDocment saved;
  // The saved file must begin with its root element, since one that begins with a declaration is
  // read as empty, as the next test shows.
  ASSERT_TRUE(saved.Open(NameFile()) && saved.StartsWithRoot());
  EXPECT_EQ(saved.Root().Attribute("apptitle"), "层结构");
  std::vector<std::string> entries;
  for (const CXMLNode& entry : saved.Root().Children("Layer")) {
    entries.push_back(entry.Attribute("LayerId").value() + " " + entry.Attribute("LayerName").value());
  }
  EXPECT_THAT(entries, ElementsAre("7 给水", "3 给水", "1 a<b", "7 排水"));
}

TEST(LayerNames, AFileThatStartsWithADeclarationIsEmpty) {
  // The entry itself is well formed; the declaration alone makes the count 0.
  ReplaceFile(NameFile(), R"(<?xml version="1.0"?><Layer><Layer LayerId="7" LayerName="A"/></Layer>)");
  EXPECT_EQ(GetLayerConfigFileOper()->GetCount(), 0);
}

}  // namespace
}  // namespace lumbra
