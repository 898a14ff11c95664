/*
 * Turns a query into a selection in two stages. SQL first finds candidates by attribute conditions
 * and, where there is a spatial index, by bounding boxes. Candidates that this settles are taken
 * as they are, and the rest are read one by one to test geometry, family and symbol. Ordering and
 * the limit are applied last, to the finished ID list. RunQuery drives the steps under one read
 * lock, and Search carries the state between them.
 */
#include <fmt/format.h>

#include <algorithm>

#include "platform/geodb/conditions/term.h"
#include "platform/geodb/sets/selection.h"
#include "platform/geometry/region.h"
#include "platform/object/text.h"

namespace lumbra::geodb {
namespace {

/// A condition over the keys of an object's symbol. Fractions count to six decimals, as they are written.
class SymbolCondition {
 public:
  explicit SymbolCondition(std::string_view text) : condition_(Condition::Parse(text)) {
    // Parse reports through the last error, which is thrown on from here so that the select fails
    // with it.
    if (!condition_) throw Failure(LastGeodbError());

    // A default feature supplies a value for the keys of the four symbol types. A field that is
    // still null after they have been gathered belongs to none of them.
    const Feature any;
    values_.resize(condition_->fields().size());
    Gather(any.point);
    Gather(any.line);
    Gather(any.region);
    Gather(any.annotation.style);
    if (std::ranges::any_of(values_, IsNull)) Fail(Code::kNotFound, "条件使用了未知的符号参数");
  }

  bool Matches(const Feature& feature) {
    // Keys that this feature's symbol lacks must be null and not keep the value of the feature
    // before.
    std::ranges::fill(values_, FieldValue());
    const GeomFamily family = feature.shape.get().Family();
    // An annotation has a shape with a family too, so this is asked first.
    if (feature.is_annotation) {
      Gather(feature.annotation.style);
    } else if (family == GeomFamily::kPoint) {
      Gather(feature.point);
    } else if (family == GeomFamily::kLine) {
      Gather(feature.line);
    } else {
      Gather(feature.region);
    }
    return condition_->Matches(values_);
  }

 private:
  template <class Symbol>
  void Gather(const Symbol& symbol) {
    ForEachField(symbol, [this](std::string_view key, auto value) {
      // The loop does not stop at a match, so fields that differ only in case get the value as
      // well.
      for (size_t i = 0; i < values_.size(); ++i) {
        if (EqualsNoCase(condition_->fields()[i], key)) values_[i] = ValueOfKey(value);
      }
    });
  }

  // A float widened directly would miss the decimal it was written as: 0.1f becomes 0.10000000149.
  // Going through "0.100000" gives the double 0.1, which equals the 0.1 in a condition.
  static FieldValue ValueOfKey(float value) { return LeadingDouble(fmt::format("{:.6f}", value)); }
  static FieldValue ValueOfKey(std::integral auto value) { return int64_t{value}; }

  std::optional<Condition> condition_;
  std::vector<FieldValue> values_;
};

// Empty when objects of different families may pass. The kind of the target set decides first. The
// type option counts only for a simple feature class without one family of its own.
std::optional<GeomFamily> WantedFamily(const ObjectReader& reader, int32_t type) {
  switch (reader.view().set_kind) {
    case SpaceKind::kPointSet:
    case SpaceKind::kNodeSet:
      return GeomFamily::kPoint;
    case SpaceKind::kLineSet:
    case SpaceKind::kArcSet:
      return GeomFamily::kLine;
    case SpaceKind::kRegionSet:
      return GeomFamily::kRegion;
    default:
      const ClassInfo& info = reader.entry().info;
      const bool mixed = info.kind == SpaceKind::kSimpleFeatureClass && !FamilyOf(info);
      // The option is a plain integer, so its range is checked before it is cast to the
      // enumeration.
      const bool is_type =
          type >= static_cast<int>(GeomType::kPoints) && type <= static_cast<int>(GeomType::kMultiPolygon);
      return mixed && is_type ? std::optional(lumbra::FamilyOf(static_cast<GeomType>(type))) : std::nullopt;
  }
}

/// Lets SQL find candidates by attributes and bounds, then reads only those that their bounds do not settle.
class Search {
 public:
  Search(ObjectReader& reader, Query query)
      : reader_(reader),
        table_(reader.table()),
        query_(std::move(query)),
        family_(WantedFamily(reader, query_.options.type)) {
    sql_.Require(query_.clause, *table_.structure);
    sql_.Require(query_.options.filter, *table_.structure);
    if (!Trim(query_.symbol_text).empty()) symbols_.emplace(query_.symbol_text);
    // This mode compares bounding boxes only, so an area that covers the range of the class
    // excludes nothing. With a class range of 0 to 10 and an area of -1 to 11 the bounds are
    // dropped, which may let the query take the whole class.
    if (query_.mode == SpatialMode::kNear && query_.bounds && table_.range.IsValid() &&
        query_.bounds->Contains(table_.range)) {
      query_.bounds.reset();
    }
    if (query_.region && query_.mode != SpatialMode::kNear) region_.emplace(*query_.region);
    // Consider looks IDs up by binary search.
    if (query_.within) std::ranges::sort(*query_.within);
  }

  bool TakesWholeClass() const { return sql_.IsTrivial() && !query_.bounds && !query_.within && !LooksAtEveryObject(); }

  std::vector<ObjectId> Run() {
    if (query_.bounds && !query_.bounds->IsValid()) return {};

    if (query_.bounds && table_.has_index) {
      FindByIndex();
    } else {
      FindByScan();
    }
    std::ranges::sort(doubtful_);
    Selection(std::move(doubtful_)).ForEach(reader_, [this](ObjectId id) {
      // An object that cannot be read is left out and does not fail the whole select.
      const Feature* feature = Guarded([&] { return reader_.ReadFeature(id); });
      if (feature && Matches(*feature)) found_.push_back(id);
    });
    // Settled and tested IDs were collected separately. Ordered relies on the ascending order made
    // here.
    std::ranges::sort(found_);
    // The result is moved out, so a Search runs once.
    return std::move(found_);
  }

 private:
  bool LooksAtEveryObject() const { return symbols_ || family_; }

  // Binds the condition's values first. Further placeholders must therefore come after the
  // expression in the SQL text, as those for the area do.
  Statement Prepare(const std::string& sql) {
    Statement statement = reader_.store().connection().Prepare(sql);
    for (const FieldValue& value : sql_.values) statement.Bind(value);
    return statement;
  }

  void FindByScan() {
    // Without an index nothing is known about an object's box, so given bounds make each candidate
    // doubtful.
    Statement row = Prepare(
        fmt::format("SELECT t.{} FROM {} t WHERE {}", Quoted(table_.key_column), Quoted(table_.name), sql_.expression));
    while (row.Step()) Consider(row.Integer(0), !query_.bounds);
  }

  void FindByIndex() {
    // A trivial condition uses no columns of the table, and the index alone answers the query.
    const std::string join = sql_.IsTrivial() ? ""
                                              : fmt::format("CROSS JOIN {} t ON t.{} = r.id", Quoted(table_.name),
                                                            Quoted(table_.key_column));
    Statement row =
        Prepare(fmt::format("SELECT r.id, r.minx, r.miny, r.maxx, r.maxy FROM {} r {} WHERE {} "
                            "AND r.maxx >= ? AND r.maxy >= ? AND r.minx <= ? AND r.miny <= ?",
                            Quoted(table_.IndexName()), join, sql_.expression));
    const D_RECT& area = *query_.bounds;
    // The order follows the four placeholders. Boxes that merely touch the area count: for an area
    // from 0 to 10, a box from 10 to 12 is a candidate.
    row.Bind(area.xmin, area.ymin, area.xmax, area.ymax);

    // A box inside a rectangular area settles both intersecting and lying inside. For an area from
    // 0 to 10, a box from 2 to 3 is settled, while one from 9 to 12 must be read. With a region
    // the area is only its bounding box and proves nothing.
    const auto lies_inside = [&] {
      return !region_ && area.Contains(D_RECT{row.Real(1), row.Real(2), row.Real(3), row.Real(4)});
    };
    while (row.Step()) Consider(row.Integer(0), query_.mode == SpatialMode::kNear || lies_inside());
  }

  void Consider(ObjectId id, bool meets_area) {
    if (query_.within && !std::ranges::binary_search(*query_.within, id)) return;
    (meets_area && !LooksAtEveryObject() ? found_ : doubtful_).push_back(id);
  }

  bool Matches(const Feature& feature) {
    const CGeomBase& shape = feature.shape.get();
    // Without a wanted family the shape is compared with its own family, which lets it pass.
    return family_.value_or(shape.Family()) == shape.Family() && (!symbols_ || symbols_->Matches(feature)) &&
           (!query_.bounds || MeetsArea(shape));
  }

  // Needs bounds, which Matches checks first. A region was not kept for the mode that compares
  // boxes, so that mode is answered before the others.
  bool MeetsArea(const CGeomBase& shape) const {
    if (query_.mode == SpatialMode::kNear) return query_.bounds->Intersects(shape.CalRect());
    if (query_.mode == SpatialMode::kInside)
      return region_ ? region_->Contains(shape) : query_.bounds->Contains(shape.CalRect());
    return region_ ? region_->Intersects(shape) : Intersects(shape, *query_.bounds);
  }

  ObjectReader& reader_;
  const Table& table_;
  Query query_;
  std::optional<GeomFamily> family_;
  SqlCondition sql_;
  std::optional<SymbolCondition> symbols_;
  std::optional<Region> region_;
  std::vector<ObjectId> found_;
  std::vector<ObjectId> doubtful_;
};

std::vector<ObjectId> Ordered(ObjectReader& source, std::vector<ObjectId> ids, const SelectOptions& options) {
  RequireField(*source.table().structure, options.order_by);
  // The order field is the only one this reader loads, so it is field 0 of the record below.
  const auto reader = source.With({.fields = std::vector{std::string(options.order_by)}});

  std::vector<std::pair<FieldValue, ObjectId>> keys;
  CRecord record;
  Selection(std::move(ids)).ForEach(*reader, [&](ObjectId id) {
    reader->ReadRecord(id, record);
    keys.emplace_back(record.Get(0), id);
  });
  // Objects with equal keys stay in ID order in both directions, because descending has its own
  // comparison and does not reverse the list. IDs 1, 2, 3 with keys 7, 9, 7 come out as 1, 3, 2
  // ascending and 2, 1, 3 descending.
  std::ranges::stable_sort(keys, [&](const auto& a, const auto& b) {
    return options.ascending ? CompareValues(a.first, b.first) < 0 : CompareValues(a.first, b.first) > 0;
  });

  std::vector<ObjectId> ordered;
  for (const auto& [key, id] : keys) ordered.push_back(id);
  return ordered;
}

}  // namespace

Selection RunQuery(ObjectReader& reader, Query query) {
  // Held to the end, so that the several statements of one select see the same data.
  const ReadLock lock(reader.store().connection());
  reader.store().Refresh();

  // Copied because the query is moved into the search on the next line.
  const SelectOptions options = query.options;
  Search search(reader, std::move(query));
  // An order or a limit cannot be expressed by a highest ID and needs the list.
  if (search.TakesWholeClass() && options.order_by.empty() && options.limit < 1) return Selection::WholeClass(reader);

  std::vector<ObjectId> ids = search.Run();
  if (!options.order_by.empty()) ids = Ordered(reader, std::move(ids), options);
  // Comes after ordering, so the limit keeps the first objects in the requested order. The size
  // check matters because resize would otherwise pad the list with zero IDs.
  if (options.limit > 0 && std::ssize(ids) > options.limit) ids.resize(options.limit);
  return Selection(std::move(ids));
}

}  // namespace lumbra::geodb
