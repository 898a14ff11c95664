/*
 * Gives field heads their default sizes, converts incoming values to the form a field stores, and
 * builds structures out of heads. Convert settles nulls, texts and bytes itself and hands the
 * other types to the helpers above it. Its empty optional means that the value was refused, while
 * a null FieldValue inside the optional is an accepted null.
 */
#include "platform/geodb/records/structure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/object/text.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

struct Sizes {
  int16_t length;
  int16_t width;
  int8_t decimals;
};

Sizes SizesOf(FieldType type) {
  // The rows are indexed by the number of the FieldType, so they must keep its order. A number
  // outside the table, which includes a negative one once it is cast to size_t, takes the row of
  // kBinary.
  constexpr Sizes kByType[] = {{65, 64, 0}, {1, 3, 0},   {1, 1, 0},  {2, 5, 0},   {4, 10, 0},  {8, 19, 0},  {4, 8, 3},
                               {8, 15, 6},  {22, 15, 6}, {4, 10, 0}, {10, 10, 0}, {16, 21, 0}, {256, 5, 0}, {12, 5, 0}};
  if (type == FieldType::kAddress) return {15, 15, 0};

  const auto index = static_cast<size_t>(type);
  return kByType[index < std::size(kByType) ? index : static_cast<size_t>(FieldType::kBinary)];
}

std::optional<int64_t> WholeNumberOf(const FieldValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;

  const auto* text = std::get_if<std::string>(&value);
  // Whole numbers in text are parsed exactly first, because a double would turn "9007199254740993"
  // into 9007199254740992.
  if (const auto exact = text ? ParseInteger(*text) : std::nullopt) return exact;

  const std::optional<double> number = NumberOf(value);
  constexpr double kLimit = 0x1p63;
  // Beyond this limit llround has no defined result. NaN fails the comparison as well, and "2.5"
  // rounds to 3.
  return number && std::abs(*number) < kLimit ? std::optional<int64_t>(std::llround(*number)) : std::nullopt;
}

// Separate types for the two limits allow a mixed range: kByte accepts -128 of int8_t up to 255 of
// uint8_t.
template <class Lowest, class Highest = Lowest>
std::optional<FieldValue> ToInteger(const FieldValue& value) {
  const std::optional<int64_t> number = WholeNumberOf(value);
  if (!number || *number < std::numeric_limits<Lowest>::min() || *number > std::numeric_limits<Highest>::max()) {
    return std::nullopt;
  }
  return *number;
}

std::optional<FieldValue> ToBoolean(const FieldValue& value) {
  // Numbers come first, so the text "0" is false and "2" is true; only then are the words tried.
  if (const std::optional<double> number = NumberOf(value)) return int64_t{*number != 0};

  const std::string word = ToLower(TextOf(value));
  return word == "true" || word == "false" ? std::optional<FieldValue>(int64_t{word == "true"}) : std::nullopt;
}

std::optional<FieldValue> ToReal(const FieldValue& value, bool single) {
  const std::optional<double> number = NumberOf(value);
  const double limit = single ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  // The negated comparison also refuses NaN, and infinity exceeds either limit.
  if (!number || !(std::abs(*number) <= limit)) return std::nullopt;
  return single ? RoundToSingle(*number) : *number;
}

std::optional<FieldValue> ToMoment(const FieldValue& value, FieldType type) {
  const std::optional<TIMESTAMPstruct> moment = MomentOf(value);
  // Only a text yields a moment, which is why std::get further down cannot throw.
  if (!moment) return std::nullopt;

  const auto small = [](uint16_t part) { return static_cast<int8_t>(part); };
  if (type == FieldType::kDate) return ValueOf(DATEstruct{moment->year, small(moment->month), small(moment->day)});
  if (type == FieldType::kTime) {
    // The fraction is in milliseconds: 30 seconds and 250 become 30.25.
    return ValueOf(TIMEstruct{small(moment->hour), small(moment->minute), moment->second + moment->fraction / 1000.0});
  }

  // Another program's time stamp may name its zone, which only the text itself can keep.
  const std::string& text = std::get<std::string>(value);
  // Searching from the T skips the dashes of the date. Without a T the search starts at npos and
  // finds nothing.
  const bool names_zone = text.find_first_of("+-", text.find('T')) != text.npos;
  return names_zone ? value : ValueOf(*moment);
}

std::string CutToFit(std::string text, int16_t length) {
  // The length counts one byte more than the text may use, so 65 admits 64 bytes; a length below 1
  // sets no limit.
  const bool fits = length < 1 || std::ssize(text) < length;  // No character takes more bytes in GBK than in UTF-8.
  return fits ? text : CutToGbkSize(text, length - 1);
}

}  // namespace

CFIELD_HEAD CFIELD_HEAD::Of(std::string_view name, FieldType type) {
  const Sizes sizes = SizesOf(type);
  return {std::string(name), type, sizes.length, sizes.width, sizes.decimals};
}

CFIELD_HEAD CFIELD_HEAD::Text(std::string_view name, int16_t max_bytes) {
  // The extra byte must fit into int16_t too, so max_bytes can be 32766 at most.
  return {std::string(name), FieldType::kText, static_cast<int16_t>(max_bytes + 1), max_bytes};
}

std::optional<FieldValue> CFIELD_HEAD::Convert(const FieldValue& value) const {
  if (IsNull(value)) return value;
  if (type == FieldType::kText) return CutToFit(TextOf(value), length);
  if (type == FieldType::kAddress || HoldsBytes(type)) return TextOf(value);
  // A blank text clears a number or date field instead of being refused as unreadable. Text fields
  // have returned by now and keep their blanks.
  if (const auto* text = std::get_if<std::string>(&value); text && Trim(*text).empty()) return FieldValue();

  switch (type) {
    case FieldType::kByte:
      return ToInteger<int8_t, uint8_t>(value);  // Callers differ on its sign.
    case FieldType::kBool:
      return ToBoolean(value);
    case FieldType::kShort:
      return ToInteger<int16_t>(value);
    case FieldType::kLong:
      return ToInteger<int32_t>(value);
    case FieldType::kInt64:
      return ToInteger<int64_t>(value);
    case FieldType::kFloat:
    case FieldType::kDouble:
    case FieldType::kNumber:
      return ToReal(value, type == FieldType::kFloat);
    default:
      // kDate, kTime and kTimeStamp arrive here.
      return ToMoment(value, type);
  }
}

std::string CFIELD_HEAD::Format(const FieldValue& value) const {
  std::string text = TextOf(value);
  if (type != FieldType::kTime && type != FieldType::kTimeStamp) return text;

  // Turns "2024-05-01T08:30:00.000Z" into "2024-05-01 08:30:00". A stamp that ends in a zone
  // offset keeps its T.
  if (text.ends_with('Z')) text = ReplaceAll(TrimRight(text, "Z"), "T", " ");
  return ReplaceAll(text, ".000", "");
}

CATT_STRU::CATT_STRU(std::initializer_list<CFIELD_HEAD> heads) {
  for (const CFIELD_HEAD& head : heads) AppendFld(head);
}

bool CATT_STRU::AppendFld(CFIELD_HEAD head) {
  const bool known_type = head.type >= FieldType::kText && head.type <= FieldType::kAddress;
  // Indexes are int16_t, so at 32767 fields, the last one at 32766, the structure is full.
  const bool has_room = fields.size() < std::numeric_limits<int16_t>::max();
  if (!known_type || !has_room || head.name.empty() || FieldIndex(head.name) >= 0) return false;

  // A missing or taken ID is replaced by one above the highest so far, so that a removed field's
  // ID is not handed out again: after 1, 2 and 3, the next is 4 even if 3 is gone. The fields are
  // scanned as well because callers can edit them directly.
  if (head.id < 1 || std::ranges::count(fields, head.id, &CFIELD_HEAD::id) > 0) {
    head.id = highest_id_;
    for (const CFIELD_HEAD& other : fields) head.id = std::max(head.id, other.id);
    ++head.id;
  }
  highest_id_ = std::max(highest_id_, head.id);
  fields.push_back(std::move(head));
  return true;
}

int16_t CATT_STRU::FieldIndex(std::string_view name) const {
  const auto found =
      std::ranges::find_if(fields, [&](const CFIELD_HEAD& head) { return EqualsNoCase(head.name, name); });
  return static_cast<int16_t>(found == fields.end() ? -1 : found - fields.begin());
}

const CFIELD_HEAD* CATT_STRU::Field(int32_t index) const {
  return index >= 0 && index < FieldCount() ? &fields[index] : nullptr;
}

// Dropping const is sound here, since this overload runs only on a structure that is not const.
CFIELD_HEAD* CATT_STRU::Field(int32_t index) { return const_cast<CFIELD_HEAD*>(std::as_const(*this).Field(index)); }

// Order matters, and names must match in case, unlike in FieldIndex. IDs, flags and extensions do
// not count.
bool operator==(const CATT_STRU& a, const CATT_STRU& b) {
  return std::ranges::equal(a.fields, b.fields, [](const CFIELD_HEAD& x, const CFIELD_HEAD& y) {
    return x.name == y.name && x.type == y.type && x.length == y.length;
  });
}

}  // namespace lumbra
