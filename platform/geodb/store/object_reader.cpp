/*
 * Serves the objects of one class from its table, through a cursor that walks a range or a list of
 * IDs and through single reads by ID. A fetch fills a block of rows and puts the cursor on the
 * first; ReadFeature and ReadRecord take the object under the cursor from that block where they
 * can, and read others by a statement of their own. Two versions in the shared entry govern reuse:
 * a new row version makes the block stale, and a new layout version discards the prepared
 * statements and the structure.
 */
#include "platform/geodb/store/object_reader.h"

#include <fmt/format.h>

#include <algorithm>

namespace lumbra::geodb {
namespace {

constexpr size_t kMostRowsAhead = 1024;
/// Stepping over this many rows costs about as much as seeking.
constexpr ObjectId kLongestStride = 6;

/// Rewinds at the end of a scope, which lets go of the file's lock.
struct Rewinder {
  ~Rewinder() { statement.Reset(); }
  Statement& statement;
};

/// Turns a line or a region into its arcs, or into their ends.
Feature* ToElements(Feature* feature, int32_t set_kind) {
  if (!feature || (set_kind != SpaceKind::kArcSet && set_kind != SpaceKind::kNodeSet)) return feature;
  if (feature->shape.get().Family() == GeomFamily::kPoint) return nullptr;

  Paths arcs;
  feature->shape.get().AppendTo(arcs);
  CMultiLine lines;
  CPoints ends;
  arcs.ForEachRun([&](std::span<const D_DOT> run) {
    if (run.empty()) return;
    lines.lines.emplace_back(std::vector(run.begin(), run.end()));
    ends.xyz.push_back({run.front().x, run.front().y});
    // A closed run has one end, not two: a ring from (0, 0) back to (0, 0) gives one node, while a
    // run from (0, 0) to (5, 0) gives two.
    if (run.back() != run.front()) ends.xyz.push_back({run.back().x, run.back().y});
  });

  if (set_kind == SpaceKind::kNodeSet) {
    feature->shape = Shape(ends);
    feature->point = kDefaultPointSymbol;
  } else {
    // A region has no line style: what stands there was left by an earlier object.
    if (feature->shape.get().Family() == GeomFamily::kRegion) feature->line = kDefaultLineStyle;
    // Comes after the test above, which has to ask for the family of the stored shape.
    feature->shape = Shape(lines);
  }
  return feature;
}

}  // namespace

ObjectReader::ObjectReader(CGDataBase database, std::shared_ptr<Entry> entry, View view)
    : database_(std::move(database)), entry_(std::move(entry)), view_(std::move(view)) {}

std::unique_ptr<ObjectReader> ObjectReader::With(View view) const {
  return std::make_unique<ObjectReader>(database_, entry_, std::move(view));
}

bool ObjectReader::ReadsSameClass(const ObjectReader& other) const {
  return entry_->info.id == other.entry_->info.id && database_.GetGUID() == other.database_.GetGUID();
}

Entry& ObjectReader::entry() const {
  if (entry_->removed) Fail(Code::kNotFound, "类已被删除：" + entry_->info.name);
  return *entry_;
}

Table& ObjectReader::table() const {
  if (entry().table.name.empty()) Fail(Code::kInvalid, "该类不保存对象：" + entry_->info.name);
  return entry_->table;
}

const std::shared_ptr<const CATT_STRU>& ObjectReader::structure() {
  FollowLayout();
  return structure_;
}

// The version starts out absent, so the first call builds the structure too. It is stored last: if
// table() fails for a class without objects, the next call tries again.
void ObjectReader::FollowLayout() {
  if (layout_version_ == entry().layout_version) return;

  structure_ = table().structure;
  if (view_.fields) {
    auto narrowed = std::make_shared<CATT_STRU>();
    for (const std::string& name : *view_.fields) {
      if (const CFIELD_HEAD* head = structure_->Field(structure_->FieldIndex(name))) narrowed->AppendFld(*head);
    }
    structure_ = std::move(narrowed);
  }
  shape_scan_ = {};
  full_scan_ = {};
  layout_version_ = entry_->layout_version;
}

Statement& ObjectReader::Scan(ObjectId first, bool with_fields) {
  Statement& scan = with_fields ? full_scan_ : shape_scan_;
  if (!scan) {
    scan =
        store().connection().Prepare(fmt::format("SELECT {0} FROM {1} WHERE {2} >= ? ORDER BY {2}",
                                                 RowBlock::Columns(*entry_, with_fields ? structure_.get() : nullptr),
                                                 Quoted(table().name), Quoted(table().key_column)));
  }
  return scan.Reset().Bind(first);
}

size_t ObjectReader::StartFetch() {
  // Each fetch reads twice as far as the last one, unless that was in vain, as when the walker edits the class.
  const size_t count = IsAheadFresh() ? std::clamp<size_t>(ahead_.size() * 2, 1, kMostRowsAhead) : 1;

  FollowLayout();
  // The count had to be worked out before this restarts the block, as it derives from the old
  // size: 1 row leads to 2, then 4, up to the limit, and an empty or stale block to 1.
  ahead_.Start(*entry_, wants_fields_ ? structure_.get() : nullptr);
  ahead_version_ = entry_->row_version;
  ahead_at_ = 0;
  decoded_ = false;
  return count;
}

bool ObjectReader::EndFetch() {
  if (ahead_.size() > 0) position_ = ahead_.position(0);
  return ahead_.size() > 0;
}

bool ObjectReader::FetchRange(ObjectId first, ObjectId last) {
  const size_t count = StartFetch();
  Statement& row = Scan(first, wants_fields_);
  const Rewinder rewinder{row};

  while (ahead_.size() < count && !ahead_.IsHeavy() && row.Step()) {
    const ObjectId id = row.Integer(0);
    if (id > last) break;
    ahead_.Add(row, {0, id});
  }
  return EndFetch();
}

bool ObjectReader::FetchListed(std::span<const ObjectId> ids, int64_t first_index) {
  const size_t count = StartFetch();
  if (ids.empty()) return false;

  // Scan rewinds the statement at each jump, which would let go of the file's lock. Holding one
  // here keeps the rows of a block from the same state of the file.
  const ReadLock lock(store().connection());
  Statement& row = Scan(ids.front(), wants_fields_);
  const Rewinder rewinder{row};
  std::optional<ObjectId> at;  // The row that the statement is on.
  const auto step = [&] { at = row.Step() ? std::optional(row.Integer(0)) : std::nullopt; };

  for (size_t i = 0; i < ids.size() && ahead_.size() < count && !ahead_.IsHeavy(); ++i) {
    // From row 10, ID 14 is reached by stepping, since 10 is not below 14 - 6; ID 30 is sought
    // anew. An ID behind the statement is also sought, so the list need not ascend.
    if (!at || *at > ids[i] || *at < ids[i] - kLongestStride) {
      Scan(ids[i], wants_fields_);
      step();
    }
    while (at && *at < ids[i]) step();
    // A missing ID is passed over but keeps its index: for IDs 3, 5, 9 from index 20, without
    // object 5, the positions are 20 and 22. A repeated ID is added again.
    if (at == ids[i]) ahead_.Add(row, {first_index + static_cast<int64_t>(i), ids[i]});
  }
  return EndFetch();
}

void ObjectReader::Park(const CursorPosition& position) {
  position_ = position;
  ahead_.Start(*entry_, nullptr);
  decoded_ = false;
}

bool ObjectReader::IsUnderCursor(ObjectId id) const {
  return (id == kCurrentObject || id == position_.id) && ahead_.size() > 0 && IsAheadFresh();
}

RowBlock::Row ObjectReader::ReadAlone(ObjectId id, bool with_fields) {
  if (id == kCurrentObject) id = position_.id;

  FollowLayout();
  alone_.Start(*entry_, with_fields ? structure_.get() : nullptr);
  Statement& row = Scan(id, with_fields);
  const Rewinder rewinder{row};
  // The scan starts at the first row not below the ID, so asking for 7 may land on 9; hence the
  // comparison.
  if (!row.Step() || row.Integer(0) != id) Fail(Code::kNotFound, fmt::format("对象不存在：{}", id));

  alone_.Add(row, {0, id});
  return alone_[0];
}

const Feature* ObjectReader::ReadFeature(ObjectId id) {
  const bool under_cursor = IsUnderCursor(id);
  if (under_cursor && decoded_) return feature_;

  // The decoder reuses its feature, so reading any other object overwrites the one that was
  // decoded for the cursor.
  decoded_ = false;
  const RowBlock::Row row = under_cursor ? ahead_[ahead_at_] : ReadAlone(id, false);
  feature_ = ToElements(decoder_.Decode(row.feature(), entry_->info.kind == SpaceKind::kAnnotationClass,
                                        entry_->table.form.parts == WkbForm::Parts::kAlwaysMulti),
                        view_.set_kind);
  decoded_ = under_cursor;
  return feature_;
}

void ObjectReader::ReadRecord(ObjectId id, CRecord& record) {
  const bool under_cursor = IsUnderCursor(id);
  wants_fields_ |= id == kCurrentObject || id == position_.id;
  const RowBlock::Row row = under_cursor && ahead_.has_fields() ? ahead_[ahead_at_] : ReadAlone(id, true);

  // Shared only after the row is read, because ReadAlone may replace the structure when the layout
  // has changed.
  record.ShareStru(structure_);
  RecordBuffer& values = *record.GetAttPtr();
  values.resize(structure_->fields.size());
  for (size_t i = 0; i < values.size(); ++i) {
    Cell cell = row.field(i);
    if (structure_->fields[i].type == FieldType::kFloat) cell.real = RoundToSingle(cell.real);
    cell.AssignTo(values[i]);
  }
}

ObjectReader& ReaderOf(const CAttributeSpace& space) {
  if (!space.reader()) Fail(Code::kInvalid, "类没有打开");
  return *space.reader();
}

}  // namespace lumbra::geodb
