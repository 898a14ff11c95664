/*
 * Reads and writes what a field's extension head holds, and a field's value in a record buffer,
 * all as variants. A table from field type to variant type drives both directions: ToVariant turns
 * a stored value into a variant, and ToFieldValue turns one back. Callers name a field by a
 * FieldKey, which is resolved against the structure on every call. The setters make an extension
 * head when they need one, and reading a record value relies on the default stored there.
 */
#include "common/data/fields/field_extension.h"

#include <array>

#include "common/data/fields/time_stamp.h"
#include "platform/object/result.h"
#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr size_t kLongestExtensionText = 511;

/// By `FieldType`, as far as a field's value has a variant.
constexpr std::array kVariantTypes{VT_BSTR, VT_I1, VT_BOOL, VT_I2,   VT_I4,   VT_I8,   VT_R4,
                                   VT_R8,   VT_R8, VT_DATE, VT_DATE, VT_DATE, VT_BYTES};

// A type beyond the table gives VT_EMPTY, which ToFieldValue and CSGetRecordFieldValue take as a
// type without a variant. A negative type becomes a huge index and ends there too.
VarType VariantTypeOf(FieldType type) {
  const auto index = static_cast<size_t>(type);
  return index < kVariantTypes.size() ? kVariantTypes[index] : VT_EMPTY;
}

bool CanHaveExtValues(FieldType type) { return type != FieldType::kNumber && type <= FieldType::kTimeStamp; }

Variant EmptyValueOf(FieldType type) {
  const VarType variant_type = VariantTypeOf(type);
  // A blank stamp takes its missing parts from the clock when it is converted, so this is the
  // present moment.
  if (variant_type == VT_DATE) return Variant::Date(CQelTimeStamp().ToAutomationDate().value_or(0));
  if (variant_type == VT_BYTES) return Variant::Bytes({});
  return Variant().ConvertTo(variant_type).value_or(Variant());
}

std::optional<Variant> DateVariant(FieldType type, const FieldValue& value) {
  const std::optional<TIMESTAMPstruct> moment = MomentOf(value);
  if (!moment) return std::nullopt;

  CQelTimeStamp stamp(*moment);
  // Going through the time field blanks the date, and the conversion below then fills in today's.
  // A time of 08:30 so reads as 08:30 today, whatever date MomentOf gave it.
  if (type == FieldType::kTime) stamp = CQelTimeStamp(stamp.ToTimeField());
  const std::optional<double> date = stamp.ToAutomationDate();
  return date ? std::optional(Variant::R8(*date)) : std::nullopt;
}

std::optional<Variant> ToVariant(FieldType type, const FieldValue& value) {
  if (IsNull(value)) return std::nullopt;

  const VarType variant_type = VariantTypeOf(type);
  if (variant_type == VT_BSTR) return Variant::Text(TextOf(value));
  if (variant_type == VT_BYTES) return Variant::Bytes(TextOf(value));
  if (variant_type == VT_DATE) return DateVariant(type, value);

  if (const auto* whole = std::get_if<int64_t>(&value)) {
    // The field counts to 255, and the variant carries the same eight bits.
    return variant_type == VT_I1 ? Variant::I1(static_cast<int8_t>(*whole))
                                 : Variant::I8(*whole).ConvertTo(variant_type);
  }
  const std::optional<double> number = NumberOf(value);
  return number ? Variant::R8(*number).ConvertTo(variant_type) : std::nullopt;
}

std::optional<FieldValue> DateValue(FieldType type, const Variant& value) {
  const std::optional<Variant> date = value.ConvertTo(VT_DATE);
  // A variant that does not convert becomes the blank stamp, so the one test below covers both
  // that and a number that is no date.
  const CQelTimeStamp stamp = date ? CQelTimeStamp::FromAutomationDate(date->real()) : CQelTimeStamp();
  if (stamp == CQelTimeStamp::Blank()) return std::nullopt;

  if (type == FieldType::kDate) return ValueOf(stamp.ToDateField());
  return type == FieldType::kTime ? ValueOf(stamp.ToTimeField()) : ValueOf(stamp.ToTimeStamp());
}

/// Text is not cut here.
std::optional<FieldValue> ToFieldValue(FieldType type, const Variant& value) {
  // This head is made from the type alone, so the length of an actual field plays no part here.
  const CFIELD_HEAD head = CFIELD_HEAD::Of({}, type);
  const auto fitted = [&head](auto number) { return number ? head.Convert(*number) : std::nullopt; };

  switch (VariantTypeOf(type)) {
    case VT_EMPTY:
      return std::nullopt;
    case VT_BSTR:
      return value.ToText();
    case VT_BYTES:
      return value.type() == VT_BYTES ? std::optional<FieldValue>(value.text()) : std::nullopt;
    case VT_DATE:
      return DateValue(type, value);
    case VT_BOOL:
      return fitted(std::optional<int64_t>(value.ToBool()));
    case VT_R4:
    case VT_R8:
      return fitted(value.ToDouble());
    default:
      // Undoes the cast in ToVariant: 200 leaves as the I1 value -56 and comes back as 200.
      // Without this case -56 itself would go to Convert.
      if (type == FieldType::kByte && value.type() == VT_I1) return int64_t{static_cast<uint8_t>(value.integer())};
      return fitted(value.ToInt64());
  }
}

template <class Structure>
auto* HeadOf(Structure* structure, FieldKey field) {
  return structure ? structure->Field(field.IndexIn(structure)) : nullptr;
}

CExtFIELD_HEAD& EnsureExtension(CFIELD_HEAD& head) {
  if (!head.extension) head.extension = CExtFIELD_HEAD{.type = head.type};
  return *head.extension;
}

FieldValue CExtFIELD_HEAD::*MemberFor(ExtValue which) {
  switch (which) {
    case ExtValue::kMinimum:
      return &CExtFIELD_HEAD::minimum;
    case ExtValue::kMaximum:
      return &CExtFIELD_HEAD::maximum;
    case ExtValue::kDefault:
      return &CExtFIELD_HEAD::default_value;
  }
  return nullptr;
}

}  // namespace

int32_t FieldKey::IndexIn(const CATT_STRU* structure) const {
  if (!structure) return -1;
  // A name wins over the number. A key made from an empty name falls through to its index, which
  // is still -1.
  if (!name_.empty()) return structure->FieldIndex(name_);
  return structure->Field(index_) ? index_ : -1;
}

bool CSGetFieldExtHead(const CATT_STRU* structure, FieldKey field) {
  const CFIELD_HEAD* head = HeadOf(structure, field);
  return head && (!head->extension || head->extension->nullable);
}

bool CSSetFieldExtHead(CATT_STRU* structure, FieldKey field, bool nullable) {
  CFIELD_HEAD* head = HeadOf(structure, field);
  // Without an extension the field already counts as nullable, so one is made only to store false.
  if (head && (head->extension || !nullable)) EnsureExtension(*head).nullable = nullable;
  return head != nullptr;
}

int32_t CSGetFieldExtDomain(const CATT_STRU* structure, FieldKey field) {
  const CFIELD_HEAD* head = HeadOf(structure, field);
  return head && head->extension ? head->extension->domain_id : 0;
}

bool CSSetFieldExtDomain(CATT_STRU* structure, FieldKey field, int32_t domain_id) {
  CFIELD_HEAD* head = HeadOf(structure, field);
  if (head && (head->extension || domain_id != 0)) EnsureExtension(*head).domain_id = domain_id;
  return head != nullptr;
}

bool CSGetFieldExtValue(const CATT_STRU* structure, FieldKey field, ExtValue which, Variant* out) {
  const CFIELD_HEAD* head = HeadOf(structure, field);
  if (!head || !out) return false;

  *out = EmptyValueOf(head->type);
  const auto member = MemberFor(which);
  // By now the empty value is in place, so a refusal still leaves a variant for the field's type.
  // Values kept under another type than the head's present one are not read.
  if (!member || !CanHaveExtValues(head->type) || !head->extension || head->extension->type != head->type) return false;

  const std::optional<Variant> value = ToVariant(head->type, *head->extension.*member);
  if (value) *out = *value;
  return value.has_value();
}

bool CSSetFieldExtValue(CATT_STRU* structure, FieldKey field, ExtValue which, const Variant& value) {
  CFIELD_HEAD* head = HeadOf(structure, field);
  const auto member = MemberFor(which);
  if (!head || !member || !CanHaveExtValues(head->type)) return false;

  CExtFIELD_HEAD& extension = EnsureExtension(*head);
  const bool removes = value.IsEmpty() || value.IsNull() || value.type() == VT_ERROR;
  // An empty FieldValue is the null that marks a missing limit or default. The conversion aims at
  // the type noted in the extension, which must equal the head's for the value to be read back.
  std::optional<FieldValue> stored = removes ? FieldValue() : ToFieldValue(extension.type, value);
  if (!stored) return false;

  if (auto* text = std::get_if<std::string>(&*stored)) *text = CutToGbkSize(*text, kLongestExtensionText);
  extension.*member = std::move(*stored);
  return true;
}

bool CSGetRecordFieldValue(const CATT_STRU* structure, const RecordBuffer* values, FieldKey field, Variant* out,
                           bool* is_null) {
  const int32_t index = field.IndexIn(structure);
  if (index < 0 || !values || index >= std::ssize(*values) || !out) return false;

  const FieldType type = structure->Field(index)->type;
  // Fills the output with the default, or with the empty value where there is none, so the answer
  // can be ignored. A stored value that is not null and converts then replaces it below.
  CSGetFieldExtValue(structure, index, ExtValue::kDefault, out);
  if (VariantTypeOf(type) == VT_EMPTY) return false;

  if (const std::optional<Variant> value = ToVariant(type, (*values)[index])) *out = *value;
  Give(is_null, IsNull((*values)[index]));
  return true;
}

bool CSSetRecordFieldValue(const CATT_STRU* structure, RecordBuffer* values, FieldKey field, const Variant& value) {
  const int32_t index = field.IndexIn(structure);
  if (index < 0 || !values || index >= std::ssize(*values)) return false;

  const CFIELD_HEAD& head = *structure->Field(index);
  std::optional<FieldValue> stored = ToFieldValue(head.type, value);
  // Here the field's own head has its say. If either conversion fails, the buffer keeps its old
  // value.
  if (stored) stored = head.Convert(*stored);
  if (stored) (*values)[index] = std::move(*stored);
  return stored.has_value();
}

}  // namespace lumbra
