/*
 * Turns a class into a value that stands by itself, and back. TakeImage writes the objects one
 * after the other into a byte string, Transfer stores or reads that string with the class's
 * description, and CreateFromImage builds a class from it under the old IDs. Writing and reading
 * share templates where they can; elsewhere the two sides must keep the same order of items by
 * hand. The object bytes are not decoded until CreateFromImage, so damage in them shows there and
 * not in Transfer.
 */
#include "platform/geodb/tools/class_image.h"

#include "platform/geodb/records/record_codec.h"
#include "platform/geodb/sets/selection.h"
#include "platform/geodb/store/object_writer.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Fail;
using geodb::Guarded;
using geodb::ObjectEdit;
using geodb::ObjectReader;

/// Leaves room for the objects that are appended later.
constexpr ObjectId kHighestId = INT64_MAX / 2;

// Stored as one byte with each object, so the numbering is part of the format.
enum class Drawn : uint8_t { kNothing, kShape, kAnnotation };

void TransferShape(Writer& writer, Shape& shape) {
  Writer exact;
  WriteExact(shape.get(), exact);
  writer(CountedText(exact.bytes()));
}

void TransferShape(Reader& reader, Shape& shape) {
  std::string exact;
  if (!reader(CountedText(exact)) || !ReadExact(exact, &shape)) reader.Fail();
}

template <class Archive>
void TransferDrawn(Archive& ar, Feature& feature) {
  // The outline of an annotation is not stored; InsertObjects computes it again.
  if (feature.is_annotation) {
    CAnnDat& data = feature.annotation;
    ar(feature.position, feature.annotated_id, data.type, data.style, CountedText(data.text));
    return;
  }

  TransferShape(ar, feature.shape);
  // When reading, the shape has just been filled in, and its family tells which drawing parameters
  // follow. The shape therefore has to come first.
  const GeomFamily family = feature.shape.get().Family();
  if (family == GeomFamily::kPoint) ar(feature.point);
  if (family == GeomFamily::kLine) ar(feature.line);
  if (family == GeomFamily::kRegion) ar(feature.region);
}

void WriteObject(Writer& writer, ObjectId id, const Feature* feature, RecordBuffer& values) {
  // An object is its ID, what is drawn, the number of values, the values, and then the drawn part
  // if there is one. InsertObjects and ReadValues read in this order.
  const Drawn drawn = !feature ? Drawn::kNothing : feature->is_annotation ? Drawn::kAnnotation : Drawn::kShape;
  writer(id, drawn, static_cast<uint16_t>(values.size()));
  for (FieldValue& value : values) writer(StoredValue{value});
  // The shared template takes a mutable feature because a Reader fills it in; with a Writer it is
  // only read.
  if (feature) TransferDrawn(writer, const_cast<Feature&>(*feature));
}

/// The fields that the object has no value for get their defaults.
void ReadValues(Reader& reader, CRecord& record) {
  const std::vector<CFIELD_HEAD>& heads = record.GetStruPtr()->fields;
  // With 3 stored values and 5 fields, the first 3 are read and the last 2 get defaults. More
  // values than fields cannot be assigned and count as damage.
  const size_t stored = reader.Read<uint16_t>();
  if (stored > heads.size()) return reader.Fail();

  // The record is reused for each object, so the values of the one before must go.
  record.SetAllNull();
  RecordBuffer& values = *record.GetAttPtr();
  for (size_t i = 0; i < heads.size(); ++i) {
    if (i < stored) {
      reader(StoredValue{values[i]});
    } else if (heads[i].extension) {
      // A field without an extension has no default and stays null.
      values[i] = heads[i].extension->default_value;
    }
  }
}

void InsertObjects(const ClassImage& image, ObjectReader& target) {
  CRecord record(image.structure);
  Feature feature;
  for (Reader reader(image.objects); reader.remaining() > 0;) {
    const auto id = reader.Read<ObjectId>();
    const auto drawn = reader.Read<Drawn>();
    ReadValues(reader, record);
    feature.is_annotation = drawn == Drawn::kAnnotation;
    if (drawn != Drawn::kNothing) TransferDrawn(reader, feature);
    // Tested after the whole object has been read and before it is inserted, so a broken object
    // does not reach the class.
    if (!reader.ok() || id < 1 || id > kHighestId) Fail(Code::kDamaged, "对象的数据已损坏");

    // Uses the image's symbol scale, which CreateFromImage has already given to the class.
    if (feature.is_annotation) feature.shape = Shape(feature.annotation.Outline(feature.position, image.symbol_scale));
    InsertObject(target, drawn == Drawn::kNothing ? ObjectEdit{.record = &record} : ObjectEdit::Of(feature, &record),
                 id);
  }
}

template <class Archive>
void TransferImage(Archive& ar, ClassImage& image, std::vector<CFIELD_HEAD>& fields) {
  ar(image.kind, image.geometry_type, CountedList(fields), image.symbol_scale, image.srs, CountedText(image.objects));
}

}  // namespace

void Transfer(Writer& writer, ClassImage& image) { TransferImage(writer, image, image.structure.fields); }

void Transfer(Reader& reader, ClassImage& image) {
  // The fields are read into a list of their own and appended one by one, so that AppendFld can
  // refuse a bad one. After a failure the image may be half filled and must not be used.
  std::vector<CFIELD_HEAD> fields;
  TransferImage(reader, image, fields);
  if (fields.size() >= INT16_MAX) return reader.Fail();

  image.structure = {};
  for (const CFIELD_HEAD& head : fields) {
    if (!image.structure.AppendFld(head)) return reader.Fail();
  }
}

std::optional<ClassImage> TakeImage(CTableCls& cls) {
  return Guarded([&] {
    const auto walker = geodb::ReaderOf(cls).With({});
    Writer objects;
    CRecord record;
    RunQuery(*walker, {}).ForEach(*walker, [&](ObjectId id) {
      walker->ReadRecord(id, record);
      // In a table without geometry the feature is null, and the object is written as values
      // alone.
      WriteObject(objects, id, walker->table().IsSpatial() ? walker->ReadFeature(id) : nullptr, *record.GetAttPtr());
    });
    // The length has to fit in 32 bits.
    if (objects.bytes().size() > UINT32_MAX) Fail(Code::kFull, "类太大，不能写入文件");

    const geodb::Entry& entry = walker->entry();
    ClassImage image{.kind = entry.info.kind,
                     .geometry_type = entry.info.geometry_type,
                     .structure = *entry.table.structure,
                     .symbol_scale = {entry.settings.scale_x, entry.settings.scale_y},
                     .objects = objects.bytes()};
    walker->database().sRef_Get(entry.info.srs_id, &image.srs);
    return std::optional(std::move(image));
  });
}

std::unique_ptr<CTableCls> CreateFromImage(const ClassImage& image, const CGDataBase* database, std::string_view name) {
  std::unique_ptr<CStoredCls> cls = MakeClass(image.kind);
  CGDataBase home = database ? *database : CGDataBase();
  // A kind that has no table is refused before a scratch database is opened.
  if (!dynamic_cast<CTableCls*>(cls.get()) || (!database && !home.OpenScratch())) return nullptr;

  // Covers the class, its scale and its objects. Each return before Commit leaves none of them
  // behind.
  Transaction transaction(&home);
  const ClassInfo info{.name = std::string(name),
                       .geometry_type = image.geometry_type,
                       .srs_id = image.srs.IsEmpty() ? 0 : home.sRef_Append(image.srs)};
  if (cls->Create(&home, info, &image.structure) < 1) return nullptr;

  auto* const spatial = dynamic_cast<CSpatialCls*>(cls.get());
  if (spatial && !spatial->UpdateScaleXY(image.symbol_scale.x, image.symbol_scale.y)) return nullptr;
  if (!Guarded([&] { InsertObjects(image, geodb::ReaderOf(*cls)); }) || !transaction.Commit()) return nullptr;
  // The dynamic_cast above has already proved the type, so release can hand the object over under
  // it.
  return std::unique_ptr<CTableCls>(static_cast<CTableCls*>(cls.release()));
}

}  // namespace lumbra
