/*
 * Exercises the two surrounds of a map, one for carto elements such as the legend and one for
 * marks, and the timed tour through the marks. Step turns one move of a walk into text and
 * RecordsOf reads the stored bytes, so both surrounds are checked by the same means. MarkTest
 * listens to the mark surround and collects its events until Events takes them. Time comes from a
 * manual clock, so the tour moves on just when a test advances it.
 */
#include <fmt/format.h>

#include "lumbra/document/map/cancel.h"
#include "platform/os/messages.h"
#include "tests/lumbra/document/map/map_fixture.h"
#include "tests/support/failing_stream.h"
#include "tests/support/manual_clock.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// One step of a surround's walk, as "name@position".
template <class Surround, class Element>
std::string Step(Surround& surround, Enum_Layer_Travel step, HRESULT (Element::*get_name)(std::string*)) {
  Ref<Element> element;
  // A starting value of 99 reveals a walk that leaves the position unset.
  int16_t position = 99;
  const bool found = surround.EnumElement(step, &element, &position) == S_OK;
  return fmt::format("{}@{}", found ? Ask(element, get_name) : "", position);
}

std::string RecordsOf(const Ref<IStorage>& storage) {
  return BytesOf(*CStorageHolder(storage.get(), GUID_NULL).OpenStream("Root", /*create=*/false));
}

TEST_F(MapTest, WalksItsCartoElementsByID) {
  Ref<ICartoElement> element;
  surround->CreateNorthArrow(&element);
  Ref<ICartoElement> legend;
  surround->CreateLegend(&legend);
  surround->CreateScaleBar(&element);
  EXPECT_EQ(surround->CreateCartoElement(CLSID_Cancel, &element), S_FALSE);
  EXPECT_FALSE(element);
  EXPECT_EQ(surround->DelElement(legend.get()), S_OK);
  EXPECT_EQ(surround->DelElement(legend.get()), S_FALSE);
  EXPECT_TRUE(IsDirty());
  const auto persist = surround.As<IPersistStorage>();
  EXPECT_EQ(persist->Save(CreateFailingStorage().get(), false), S_FALSE);
  EXPECT_EQ(persist->IsDirty(), S_OK) << "A surround that could not be written still needs saving.";

  std::vector<std::string> walk;
  for (const auto step : {FIRST, LAST, NEXT, NEXT, LAST})
    walk.push_back(Step(*surround, step, &ICartoElement::get_Name));
  // The position is the found ID plus one. The arrow has ID 1 and gives 2; the scale bar has ID 3
  // and gives 4, since the deleted legend's ID 2 is not used again. A step that finds nothing
  // gives an empty name.
  EXPECT_THAT(walk, ElementsAre("指北针@2", "@-1", "比例尺@4", "@0", "@-2"));
}

TEST_F(MapTest, KeepsAStandardElementThatIsNoCartoElement) {
  // While this module exists, the north arrow's class ID creates an object that is no carto
  // element. The surround still keeps and counts it and answers S_OK, but hands out no element.
  const Module stand_in{ClassOf<CCancel>(CLSID_NorthArrow)};
  EXPECT_EQ(surround->CreateNorthArrow(nullptr), S_FALSE);
  EXPECT_FALSE(IsDirty());

  Ref<ICartoElement> element;
  EXPECT_EQ(surround->CreateNorthArrow(&element), S_OK);
  EXPECT_FALSE(element);
  EXPECT_TRUE(IsDirty());
  uint32_t count = 0;
  surround->get_ElementCount(&count);
  EXPECT_EQ(count, 1u);
}

TEST_F(MapTest, TheSurroundStoresItsLoginWithoutThePassword) {
  surround->SetGDBLogInfo("server", 1, "nobody", "secret", 2);
  // A missing text leaves the earlier one in place, so the server and the password stay as they
  // were. Changing the login does not mark the surround modified.
  surround->SetGDBLogInfo(std::nullopt, 7, std::string(126, 'a') + "管", std::nullopt, 9);
  const auto persist = surround.As<IPersistStorage>();
  const Ref<IStorage> storage = CreateMemoryStorage();
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(persist->Save(storage.get(), false), S_OK);

  std::string expected(468, '\0');
  // 0x01D4 is 468, the length of the header with its own four bytes. The last character of the
  // user name takes two bytes in GBK and is dropped whole, so zeros follow the 126 letters. The
  // password leaves nothing but zeros.
  expected.replace(0, 8, "\xD4\x01\0\0Root", 8).replace(12, 6, "server").replace(268, 126, 126, 'a');
  expected[460] = 7;
  expected[464] = 9;
  expected +=
      "\xFF\xFF\xFF\xFF"
      "Chld";
  EXPECT_EQ(RecordsOf(storage), expected) << "an empty list of elements ends the records";

  std::string server, password;
  // The places that are given get filled even though the missing ones make the answer S_FALSE.
  EXPECT_EQ(surround->GetGDBLogInfo(&server, nullptr, nullptr, &password, nullptr), S_FALSE);
  EXPECT_EQ(password, "secret");
  persist->Load(storage.get());
  surround->GetGDBLogInfo(&server, nullptr, nullptr, &password, nullptr);
  EXPECT_EQ(server + "/" + password, "server/");
}

TEST_F(MapTest, SurroundsPassOverUnknownClassesAndAbsurdIDs) {
  const auto stored = [](size_t header_size, const Guid& class_id) {
    const Ref<IStorage> storage = CreateMemoryStorage();
    const Ref<IStream> stream = OpenOrCreateStream(*storage, "Root");
    stream->Write(ToBytes(static_cast<uint32_t>(header_size + 8)) + "Root" + std::string(header_size, '\0'));
    // The first element has ID 1 and an unknown class, the second a known class and the highest ID
    // there is. Adding one to that ID wraps round, which is why the walk reports position 0.
    WriteFields(*stream, UINT32_MAX, Signature{"Chld"}, uint32_t{1}, Guid{1}, GbkText<260>("unknown"), 0);
    WriteFields(*stream, UINT32_MAX, class_id, GbkText<260>("last"), 0);
    return storage;
  };

  surround.As<IPersistStorage>()->Load(stored(460, CLSID_Legend).get());
  EXPECT_EQ(Ask(surround, &IMapSurround::get_ElementCount), 2u);
  EXPECT_EQ(Step(*surround, FIRST, &ICartoElement::get_Name), "图例@0");
  EXPECT_EQ(Step(*surround, NEXT, &ICartoElement::get_Name), "@0");

  marks.As<IPersistStorage>()->Load(stored(260, CLSID_PinMark).get());
  EXPECT_EQ(Ask(marks, &IMarkSurround::get_ElementCount), 1u);
  marks->Clear();
  const Ref<IStorage> saved = CreateMemoryStorage();
  marks.As<IPersistStorage>()->Save(saved.get(), false);
  // The header takes 260 + 8 bytes and the start of the list 8. One record is 4 + 16 + 260 + 4 =
  // 284, so a single record is still written after Clear.
  EXPECT_EQ(RecordsOf(saved).size(), 268u + 8 + 284);
}

class MarkTest : public MapTest {
 protected:
  /// The events since the last call, as "+mark", "-mark" and "mark:property=value".
  std::vector<std::string> Events() { return std::exchange(events_, {}); }

  void AddThreeMarks() {
    for (const char* name : {"A", "B", "C"}) added.push_back(AddMark(*marks, name, {1000.0 * name[0], 0}));
    Events();
  }

  ManualClock clock;
  std::vector<Ref<IMarkElement>> added;

 private:
  void Record(DISPID event, std::span<const Variant> arguments) {
    EXPECT_TRUE(IsSameObject(arguments[0].object().get(), map.get()));
    const std::string mark = arguments[1].object() ? Ask(arguments[1].object(), &IMarkElement::get_Name) : "";
    events_.push_back(event == kOnPropertyChange ? mark + ":" + arguments[2].text() + "=" + arguments[3].text()
                                                 : (event == kOnMarkInsert ? "+" : "-") + mark);
  }

  std::vector<std::string> events_;
  // Declared after the events, the subscription is destroyed before them, so Record cannot write
  // to a list that is gone.
  Subscription subscription_{marks.get(), DIID__IMarkSurroundEvents, std::bind_front(&MarkTest::Record, this)};
};

TEST_F(MarkTest, ANewMarkRemembersTheViewOnceItsWizardAgrees) {
  Ref<IMarkElement> mark;
  EXPECT_EQ(marks->CreateMarkElement(CLSID_PinMark, &mark), S_FALSE);
  EXPECT_FALSE(IsDirty());

  const auto wizard = AskForText.Replace([](const TextQuestion&) { return "水厂"; });
  ASSERT_EQ(marks->CreateMarkElement(CLSID_PinMark, &mark), S_OK);
  EXPECT_EQ(Ask(mark, &IMarkElement::get_DispEnvelope), (D_RECT{0, 0, 400, 300}));
  EXPECT_TRUE(IsDirty());

  mark->put_Name("二水厂");
  marks->DelElement(mark.get());
  // A removed mark is no longer listened to. The rename before it shows the new name on both
  // sides, because Record asks the mark after the change.
  mark->put_Name("unheard");
  EXPECT_THAT(Events(), ElementsAre("+水厂", "二水厂:NAME=二水厂", "-二水厂"));
}

TEST_F(MarkTest, WalksOverGapsAndListensToLoadedMarks) {
  AddThreeMarks();
  Ref<IMarkEnumerator> earlier;
  marks->GetMarkEnumerator(&earlier);
  marks->DelElement(added[1].get());
  // The enumerator keeps the three marks it was created with, whatever is deleted later.
  EXPECT_EQ(earlier->Skip(3), S_OK);

  const auto persist = marks.As<IPersistStorage>();
  EXPECT_EQ(persist->Save(CreateFailingStorage().get(), false), S_FALSE);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  const Ref<IStorage> storage = CreateMemoryStorage();
  persist->Save(storage.get(), false);
  EXPECT_TRUE(RecordsOf(storage).starts_with(std::string("\x0C\x01\0\0RootMS73", 12)));
  EXPECT_EQ(persist->Load(nullptr), S_FALSE);
  persist->Load(storage.get());

  std::vector<std::string> walk;
  for (const auto step : {LAST, FIRST, NEXT, NEXT}) walk.push_back(Step(*marks, step, &IMarkElement::get_Name));
  EXPECT_THAT(walk, ElementsAre("@-1", "A@2", "C@4", "@-2"));

  Ref<IMarkElement> second;
  EXPECT_EQ(marks->get_element(3, &second), S_FALSE);
  ASSERT_EQ(marks->get_element(2, &second), S_OK);
  second->put_Name("D");
  // Loading announces neither arrivals nor removals, but the loaded marks are listened to again. C
  // keeps ID 3 across saving, yet get_element counts places from 1 and finds it at 2.
  EXPECT_THAT(Events(), ElementsAre("-B", "D:NAME=D"));
}

TEST_F(MarkTest, MarksAvoidEachOtherAndShowOnlyWhenTheDocumentSaysSo) {
  const auto first = AddMark(*marks, "水厂");
  const auto second = AddMark(*marks, "泵站");
  EXPECT_EQ(marks->Draw(display()), S_OK);
  const D_RECT plate = Ask(first, &IMarkPlacement::GetDrawnRect);
  EXPECT_GT(plate.Width(), 0);
  EXPECT_FALSE(plate.Intersects(Ask(second, &IMarkPlacement::GetDrawnRect)));

  document->put_ShowMarks(false);
  EXPECT_EQ(marks->Draw(display()), S_FALSE);
}

TEST_F(MarkTest, TheTourShowsOneMarkAtEachTick) {
  AddThreeMarks();
  marks->StartRamble(2000, /*wait_first=*/false, /*only_visible=*/false);
  // The first tick follows the start by about 1 ms and the next comes 2000 ms after that, so this
  // stretch holds one mark and ends just short of the second.
  clock.Advance(2000ms);
  EXPECT_THAT(Events(), ElementsAre("A:RAMBLE=ING"));
  EXPECT_TRUE(Ask(view, &IMapView::get_Extent).Contains(Ask(added[0], &IMarkElement::get_DispEnvelope)));
  EXPECT_EQ(view->updates, 1);

  marks->PauseRamble();
  clock.Advance(1h);
  marks->ContinueRamble();
  clock.Advance(1ms);
  EXPECT_THAT(Events(), ElementsAre("B:RAMBLE=ING"));
  clock.Advance(1h);
  EXPECT_THAT(Events(), ElementsAre("C:RAMBLE=ING", ":RAMBLE=STOP"));

  added[0]->put_Visible(false);
  added[2]->put_Visible(false);
  Events();
  marks->StartRamble(500, /*wait_first=*/true, /*only_visible=*/true);
  clock.Advance(499ms);
  EXPECT_THAT(Events(), IsEmpty());
  // The hidden marks use up no tick: B is shown at 500 ms, and the tour ends at the following
  // tick, at 1000 ms.
  clock.Advance(501ms);
  EXPECT_THAT(Events(), ElementsAre("B:RAMBLE=ING", ":RAMBLE=STOP"));
}

TEST_F(MarkTest, AStoppedTourGoesOnFromWhereItStopped) {
  AddThreeMarks();
  marks->StartRamble(100, false, false);
  clock.Advance(1ms);
  // Stopping by hand sends no STOP event, unlike reaching the end, and the tour keeps its place
  // for ContinueRamble.
  marks->StopRamble();
  clock.Advance(1h);
  EXPECT_THAT(Events(), ElementsAre("A:RAMBLE=ING"));

  marks->ContinueRamble();
  clock.Advance(1ms);
  EXPECT_THAT(Events(), ElementsAre("B:RAMBLE=ING"));
}

TEST_F(MarkTest, ATourEndsSilentlyWhenReplacedOrDestroyed) {
  AddThreeMarks();
  marks->StartRamble(100, false, false);
  // Another surround's tour replaces the running one, and the temporary map dies at the end of
  // this statement and takes its tour with it. ContinueRamble cannot bring the first one back.
  ViewedMap().marks->StartRamble(100, false, false);
  marks->ContinueRamble();
  clock.Advance(1h);
  EXPECT_THAT(Events(), IsEmpty());
}

}  // namespace
}  // namespace lumbra
