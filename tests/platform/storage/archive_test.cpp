/*
 * Checks that one description of a record's fields both writes and reads an exact byte layout.
 * Transfer lists the fields once; ToBytes runs it to write, Reader and ReadFields run it to read.
 * The rest feeds in truncated or false input and the stored form of variants.
 */
#include "platform/storage/archive.h"

#include <gmock/gmock.h>

#include "platform/storage/variant_item.h"

namespace lumbra {
namespace {

using namespace std::string_literals;

struct Sample {
  Guid id;
  std::string name;
  bool on = false;
  std::vector<int16_t> sizes;
};

template <class Archive>
void Transfer(Archive& ar, Sample& sample) {
  ar(Signature{"S1"}, sample.id, GbkText<6>(sample.name), Reserved<1>{}, StoredAs<int16_t>(sample.on),
     CountedList(sample.sizes));
}

// The first three parts of the Guid are little-endian, its last eight bytes stand in order. Then
// come six bytes of text, one reserved byte, the flag in two bytes, a four-byte count of 1, and -2
// as FE FF.
const std::string kStored =
    "S1\4\3\2\1\6\5\x08\7\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\xB9\xDC\xBE\xB6\0\0"
    "\0\1\0\1\0\0\0\xFE\xFF"s;

TEST(ArchiveTest, OneDescriptionWritesAndReadsExactBytes) {
  // Three characters would fill all six bytes. The last one is dropped so that a closing zero
  // remains.
  EXPECT_EQ(ToBytes(Sample{"01020304-0506-0708-090A-0B0C0D0E0F10"_guid, "管径表", true, {-2}}), kStored);

  Sample read;
  const auto stream = CreateMemoryStream(kStored + "next");
  ASSERT_TRUE(ReadFields(*stream, read));
  EXPECT_EQ(read.name, "管径");
  EXPECT_EQ(ToBytes(read), kStored);
  EXPECT_EQ(stream->Position(), kStored.size());
}

TEST(ArchiveTest, ShortForeignAndBoastfulBytesFail) {
  for (size_t size = 0; size < kStored.size(); ++size) {
    EXPECT_FALSE(Reader(std::string_view(kStored).substr(0, size))(Sample{})) << size;
  }
  EXPECT_FALSE(Reader("X" + kStored.substr(1))(Sample{}));

  std::string text;
  std::vector<Guid> list;
  // The count claims about four billion while two bytes follow.
  EXPECT_FALSE(Reader("\xFF\xFF\xFF\xFFxy")(CountedText(text)));
  EXPECT_FALSE(Reader("\xFF\xFF\xFF\xFFxy")(CountedList(list)));
  EXPECT_TRUE(list.empty());

  EXPECT_TRUE(Reader("abcd")(GbkText<3>(text)));
  EXPECT_EQ(text, "abc");
}

TEST(ArchiveTest, VariantItems) {
  const std::pair<Variant, std::string> kItems[] = {
      {Variant(), "\0\0\2\0\0\0\0\0"s},
      {Variant::Null(), "\1\0\0\0\0\0"s},
      {Variant::Missing(), "\x0A\0\4\0\2\x80"s},
      {Variant::Bool(true), "\x0B\0\xFF\xFF"s},
      {Variant::UI4(0xFFFFFFFE), "\x13\0\xFE\xFF\xFF\xFF"s},
      {Variant::R4(1), "\4\0\0\0\x80\x3F"s},
      {Variant::Text("管"), "\x08\0\4\0\0\0\xA1\x7B\0\0"s},
  };
  for (const auto& [value, bytes] : kItems) {
    EXPECT_EQ(ToBytes(value), bytes);
    EXPECT_EQ(Reader(bytes).Read<Variant>(), value);
    // The last byte is missing, so each kind of value has to notice a short read.
    EXPECT_FALSE(Reader(bytes.substr(0, bytes.size() - 1))(Variant()));
  }
}

}  // namespace
}  // namespace lumbra
