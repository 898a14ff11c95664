/*
 * Checks how a group of layers is kept in a storage, from the byte layout up. The first two tests
 * write and read tagged records on a bare memory stream. The others share a fixture with one
 * storage and one container: they save the container and look at the result, or plant hand-made
 * entries with StoreEntries and load them. Save and Load return 0 on failure, so success is
 * checked as a nonzero result.
 */
#include <gmock/gmock.h>

#include "lumbra/document/class_ids.h"
#include "lumbra/document/persistence/group_container.h"
#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/document/persistence/tagged_record_stream.h"
#include "tests/support/failing_stream.h"
#include "tests/support/probe_layer.h"

namespace lumbra {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

constexpr std::string_view kRootStream = "hash2EDE04";

TEST(TaggedRecords, HaveTheirExactBytesAndAreFoundByTagAndSize) {
  const Ref<IStream> stream = CreateMemoryStream();
  // A record is a four-byte size that counts itself, a four-byte tag and the item: 4 + 4 + 2 = 10.
  // The third write finds the record with the same tag and size and replaces 1 by 3, so it counts
  // only the 2 bytes of the item. The uint8_t item has another size and gets a record of its own.
  EXPECT_EQ(CTaggedRecordStream<uint16_t>(stream.get(), "Root").Write(1), 10u);
  EXPECT_EQ(CTaggedRecordStream<uint8_t>(stream.get(), "Root").Write(2), 9u);
  EXPECT_EQ(CTaggedRecordStream<uint16_t>(stream.get(), "Root").Write(3), 2u);
  // An open-ended record has 0xFFFFFFFF as its size and runs to the end of the stream. The first
  // item brings the header with it, 8 + 2 bytes; later items are appended bare.
  CTaggedRecordStream<uint16_t> list(stream.get(), "Chld", RecordKind::kOpenEnded);
  EXPECT_EQ(list.Write(4), 10u);
  EXPECT_EQ(list.Write(5), 2u);
  EXPECT_EQ(BytesOf(*stream),
            "\x0A\0\0\0Root\3\0\x09\0\0\0Root\2\xFF\xFF\xFF\xFF"
            "Chld\4\0\5\0"s);

  CTaggedRecordStream<uint16_t> reader(stream.get(), "Chld", RecordKind::kOpenEnded);
  std::vector<std::tuple<uint32_t, uint16_t, bool>> reads(4);
  // The third read meets the end and gives size 0. The fourth starts over at the first item.
  for (auto& [size, item, end] : reads) size = reader.Read(&item, &end);
  EXPECT_THAT(reads, ElementsAre(std::tuple(2, 4, false), std::tuple(2, 5, false), std::tuple(0, 0, true),
                                 std::tuple(2, 4, false)));
}

TEST(TaggedRecords, SearchEndsAtRecordsThatCannotBeSteppedOver) {
  // A size of 0 would never move the search forward, 0xFFFFFFFF runs to the end, and 0xFFFFFFFE
  // leads beyond it. The valid Root record behind each must therefore stay unfound.
  for (const std::string& start : {"\0\0\0\0"s, "\xFF\xFF\xFF\xFFOpen"s, "\xFE\xFF\xFF\xFF"s}) {
    uint8_t item = 0;
    const Ref<IStream> stream = CreateMemoryStream(start + "\x09\0\0\0Root\2"s);
    EXPECT_EQ(CTaggedRecordStream<uint8_t>(stream.get(), "Root").Read(&item), 0u);
  }
}

class Container : public testing::Test {
 protected:
  static CGroupItemContainer Empty() { return {CLSID_GroupLayer, uint32_t{77}}; }

  void StoreEntries(const std::vector<tag_GroupChildEntry>& entries) {
    // The list goes under the plain name, not the hashed one that Save uses in the test below, so
    // Load has to accept this name too.
    const Ref<IStream> stream = OpenOrCreateStream(*storage_, "Root");
    CTaggedRecordStream<uint32_t>(stream.get(), "Root").Write(5);
    CTaggedRecordStream<tag_GroupChildEntry> list(stream.get(), "Chld", RecordKind::kOpenEnded);
    for (const tag_GroupChildEntry& entry : entries) list.Write(entry);
  }

  std::string StreamBytes(std::string_view name) { return BytesOf(*OpenOrCreateStream(*storage_, name)); }

  Ref<IStorage> storage_ = CreateMemoryStorage();
  CGroupItemContainer container_ = Empty();
};

TEST_F(Container, WritesHeaderAndEntriesUnderTheHashedName) {
  EXPECT_NE(container_.Save(storage_.get()), 0u);
  EXPECT_EQ(StreamBytes(kRootStream),
            "\x0C\0\0\0RootM\0\0\0\xFF\xFF\xFF\xFF"
            "Chld"s);

  container_.Add(ProbeLayer::Named("A").get(), CLSID_ProbeLayer, 9);
  EXPECT_NE(container_.Save(storage_.get()), 0u);

  // The Root record takes 12 bytes and the Chld header 8, hence 20. An entry is an id of 4 bytes,
  // a class of 16, a name of 260 and a last number of 4, together 284, which puts that number at
  // 280.
  const std::string entry = StreamBytes(kRootStream).substr(20);
  ASSERT_EQ(entry.size(), 284u);
  EXPECT_EQ(entry.substr(0, 20), ToBytes(uint32_t{1}, CLSID_ProbeLayer));
  EXPECT_EQ(entry.substr(280), ToBytes(uint32_t{9}));
  const std::string name = entry.c_str() + 20;
  EXPECT_THAT(name, testing::MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{5}"));
  EXPECT_EQ(StreamBytes(HashedElementName(name)).substr(4, 2), "A\0"s);
  EXPECT_EQ(storage_->Stat().class_id, CLSID_GroupLayer);
}

TEST_F(Container, AChildThatShrankLeavesNoOldBytes) {
  const auto layer = ProbeLayer::Named("A");
  container_.Add(layer.get(), CLSID_ProbeLayer);
  // Both saves go to the same storage. If the second kept the stream at its old length, bytes of
  // the longer payload would remain behind the x.
  for (const char* payload : {"a long filter", "x"}) {
    layer->payload = payload;
    ASSERT_NE(container_.Save(storage_.get()), 0u);
  }

  CGroupItemContainer loaded = Empty();
  loaded.SetDocumentPath("/maps/city.map");
  ASSERT_NE(loaded.Load(storage_.get()), 0u);
  const Ref<IUnknown> child = loaded.GetChild(1);
  EXPECT_EQ(dynamic_cast<ProbeLayer&>(*child).payload, "x");
  EXPECT_EQ(PropertyOf(child.get(), "COMFILEPATH"), Variant::Text("/maps/city.map"));
  EXPECT_TRUE(PropertyOf(child.get(), "STORAGEPOINT").IsEmpty()) << "The address would outlast the storage.";
}

TEST_F(Container, KeepsTheEntryOfAnUnregisteredClass) {
  // A fresh GUID belongs to no registered class, so no child can be created, yet the entry has to
  // survive.
  StoreEntries({{7, Guid::Create(), "unknown", 3}});
  const std::string stored = StreamBytes("Root");

  ASSERT_NE(container_.Load(storage_.get()), 0u);
  EXPECT_FALSE(container_.GetChild(7));
  // The entry has no object, and removing null must not match it.
  EXPECT_EQ(container_.Remove(nullptr), 0u);
  ASSERT_NE(container_.Save(storage_.get()), 0u);

  EXPECT_EQ(StreamBytes("Root"), stored);
  // One above 7, the id that the entry without a child still holds.
  EXPECT_EQ(container_.Add(ProbeLayer::Named("A").get(), CLSID_ProbeLayer), 8u);
}

TEST_F(Container, DistrustsStoredIdsAndNames) {
  StoreEntries({{0xFFFFFFFF, CLSID_ProbeLayer, "a"},
                {1, CLSID_ProbeLayer, "b"},
                {1, CLSID_ProbeLayer, "c"},
                {0, CLSID_GroupLayer, "no/such:name"},
                {9, CLSID_ProbeLayer, "A"}});

  bool child_failed = false;
  container_.Load(storage_.get(), &child_failed);
  container_.Add(ProbeLayer::Named("new").get(), CLSID_ProbeLayer);

  EXPECT_TRUE(child_failed);
  // Five stored entries and a new one give five ids. 1 and 0xFFFFFFFF are kept, while the repeated
  // 1, the 0 and the new layer share 2, 3 and 4; counting on from the highest id would wrap around
  // to 0. Id 9 is gone: its name differs from that of the first entry only in case.
  EXPECT_THAT(container_.GetIds(), ElementsAre(1, 2, 3, 4, 0xFFFFFFFF));
  EXPECT_NE(container_.Save(storage_.get()), 0u);
}

TEST_F(Container, AChildStorageTakesOnTheStateBitsOfItsParent) {
  StoreEntries({{1, CLSID_GroupLayer, "g"}});
  const CStorageHolder holder(storage_.get(), GUID_NULL);
  holder.OpenStorage("g", /*create=*/true)->SetStateBits(0x100, 0x100);

  for (const uint32_t parent_bits : {0x0u, 0x1u}) {
    // The mask limits the change to the low eight bits. The child keeps its own 0x100 and follows
    // the parent in the rest: 0x100 at first, then 0x101.
    storage_->SetStateBits(parent_bits, 0xFF);
    CGroupItemContainer loaded = Empty();
    loaded.Load(storage_.get());
    ASSERT_TRUE(loaded.GetChild(1));
    EXPECT_EQ(holder.OpenStorage("g", /*create=*/false)->Stat().state_bits, 0x100 | parent_bits) << parent_bits;
  }
}

TEST_F(Container, ReportsAFailedWriteAndStillSavesTheRest) {
  const auto failing = ProbeLayer::Named("A");
  const auto sound = ProbeLayer::Named("B");
  container_.Add(failing.get(), CLSID_ProbeLayer);
  container_.Add(sound.get(), CLSID_ProbeLayer);

  failing->saves = false;
  EXPECT_EQ(container_.Save(storage_.get()), 0u);
  // This layer was added after the failing one, so being clean shows that Save went on past the
  // failure.
  EXPECT_EQ(sound->IsDirty(), S_FALSE);

  failing->saves = true;
  // Now both children can be saved and the root stream is what fails.
  EXPECT_EQ(container_.Save(CreateFailingStorage(std::string(kRootStream)).get()), 0u);
}

TEST_F(Container, CountsTheClassOnceAndSavesWithoutIt) {
  const auto child = ProbeLayer::Named("A");
  container_.Add(child.get(), CLSID_ProbeLayer);
  const uint32_t whole = container_.Save(storage_.get());
  ASSERT_NE(whole, 0u);

  const Ref<IStorage> refusing = CreateStorageRefusingClass();
  // The class id adds one to Save's count. A storage that refuses it gives exactly one less, and
  // the entries can still be loaded.
  EXPECT_EQ(container_.Save(refusing.get()), whole - 1);

  CGroupItemContainer read = Empty();
  EXPECT_NE(read.Load(refusing.get()), 0u);
  EXPECT_THAT(read.GetIds(), ElementsAre(1));
}

}  // namespace
}  // namespace lumbra
