/*
 * Translates one object between the columns of its row and a `Feature`. An ordinary object takes
 * its shape from the exact copy in `extra` while that still matches the geometry, and from the WKB
 * otherwise; an annotation has its text there instead. The shape is decoded before the symbol,
 * because its family tells how the symbol's bytes are to be read. A decoder refills one `Feature`
 * on each call.
 */
#include "platform/geodb/store/feature_codec.h"

#include "platform/geodb/store/failure.h"
#include "platform/geodb/store/geometry_blob.h"
#include "platform/storage/archive.h"
#include "platform/storage/fingerprint.h"

namespace lumbra::geodb {
namespace {

bool DecodeExactShape(std::string_view bytes, std::string_view wkb, Shape* shape) {
  // The first 8 bytes are the fingerprint of the WKB that the exact shape was written with.
  // Anything shorter has none, and `substr` would throw on it.
  if (bytes.size() < sizeof(uint64_t)) return false;
  return Reader(bytes).Read<uint64_t>() == Fingerprint(wkb) && ReadExact(bytes.substr(sizeof(uint64_t)), shape);
}

template <class Archive, MaybeConst<Feature> Annotation>
bool TransferAnnotation(Archive& ar, Annotation& feature) {
  return ar(feature.position, feature.annotated_id, feature.annotation.type, feature.annotation.style);
}

/// Bytes of another size are another family's, left behind by a program that changed the geometry.
template <class Symbol>
void ReadSymbol(std::string_view bytes, Symbol& symbol, const Symbol& fallback) {
  Reader reader(bytes);
  if (!reader(symbol) || reader.remaining() > 0) symbol = fallback;
}

// The part is moved out before `Become`, since it lives inside the very collection that is being
// replaced.
void BecomeSingleIfOne(Shape& shape) {
  const auto single_if_one = [&]<class Single>(std::vector<Single>& parts) {
    if (parts.size() != 1) return;
    Single only = std::move(parts.front());
    shape.Become<Single>() = std::move(only);
  };
  if (shape.get().Type() == GeomType::kMultiLine) single_if_one(shape.Become<CMultiLine>().lines);
  if (shape.get().Type() == GeomType::kMultiPolygon) single_if_one(shape.Become<CMultiPolygon>().polygons);
}

}  // namespace

std::string EncodeSymbol(const Feature& feature) {
  if (feature.is_annotation) {
    Writer writer;
    TransferAnnotation(writer, feature);
    return writer.bytes();
  }
  const GeomFamily family = feature.shape.get().Family();
  if (family == GeomFamily::kPoint) return ToBytes(feature.point);
  return family == GeomFamily::kLine ? ToBytes(feature.line) : ToBytes(feature.region);
}

std::string EncodeExactShape(const CGeomBase& geometry, std::string_view geometry_blob) {
  Writer writer;
  writer(Fingerprint(WkbOf(geometry_blob)));
  WriteExact(geometry, writer);
  return writer.bytes();
}

Feature* FeatureDecoder::Decode(const StoredFeature& stored, bool is_annotation, bool only_multiple_forms) {
  if (stored.geometry.empty() || IsMarkedEmpty(stored.geometry)) return nullptr;

  const std::string_view wkb = WkbOf(stored.geometry);
  const bool exact = !is_annotation && DecodeExactShape(stored.extra, wkb, &feature_.shape);
  if (!exact && !ReadWkb(wkb, &feature_.shape))
    Fail(Code::kDamaged, "无法读取对象的几何数据：" + std::to_string(stored.id));
  // An exact shape already has its own form, so a true collection of one stays a collection there.
  if (!exact && only_multiple_forms) BecomeSingleIfOne(feature_.shape);

  feature_.id = stored.id;
  feature_.is_annotation = is_annotation;
  if (is_annotation) {
    Reader reader(stored.symbol);
    TransferAnnotation(reader, feature_);
    feature_.annotation.text = stored.extra;
  } else {
    DecodeSymbol(stored.symbol);
  }
  return &feature_;
}

void FeatureDecoder::DecodeSymbol(std::string_view bytes) {
  const GeomFamily family = feature_.shape.get().Family();
  // Equal bytes are not enough, as they may mean something else for another family. On a match the
  // symbol decoded earlier is still in `feature_`. The bytes are remembered as a copy because the
  // row's view may be gone by the next call.
  if (symbol_family_ == family && symbol_bytes_ == bytes) return;

  symbol_family_ = family;
  symbol_bytes_ = bytes;
  if (family == GeomFamily::kPoint) ReadSymbol(bytes, feature_.point, kDefaultPointSymbol);
  if (family == GeomFamily::kLine) ReadSymbol(bytes, feature_.line, kDefaultLineStyle);
  if (family == GeomFamily::kRegion) ReadSymbol(bytes, feature_.region, kDefaultPattern);
}

}  // namespace lumbra::geodb
