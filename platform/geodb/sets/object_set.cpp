/*
 * Gives a set its cursor, its contents and its set algebra by pairing two things: a reader, which
 * holds the cursor and loads objects, and a selection, which says what IDs belong to the set.
 * Moves, counts and lists ask the selection and hand it the reader to work on. Copying, merging
 * and narrowing first work out a complete new ID list and then pass it to Fill, which swaps reader
 * and selection together and puts the cursor before the first object. Reader and selection are
 * both null in a set that was not filled or was detached.
 */
#include "platform/geodb/sets/object_set.h"

#include <algorithm>

#include "platform/geodb/sets/selection.h"
#include "platform/geodb/sets/sets.h"

namespace lumbra {
namespace {

using geodb::Code;
using geodb::Fail;
using geodb::Guarded;
using geodb::ObjectReader;
using geodb::Selection;

/// What another set holds. It may be a proxy, which has no reader and shows its objects only through its cursor.
struct Content {
  std::unique_ptr<ObjectReader> reader;  ///< Null for a set that was never filled.
  std::vector<ObjectId> ids;
};

Content ContentOf(CObjectSpace* space, int32_t set_kind) {
  auto* set = dynamic_cast<CObjectSet*>(space);
  if (!set) Fail(Code::kInvalid, "对象不是集合");
  // The new reader has a cursor of its own, so the copy and the other set move independently. It
  // takes this set's kind but the other set's choice of fields.
  if (const ObjectReader* reader = set->reader())
    return {reader->With({set_kind, reader->view().fields}), set->ListIDs()};

  const CGDataBase* database = set->GetGDataBase();
  if (!database) return {};
  std::shared_ptr<geodb::Entry> entry = geodb::StoreOf(database).Find(set->GetClassID());
  if (!entry) Fail(Code::kNotFound, "集合所属的类不存在");

  Content content{std::make_unique<ObjectReader>(*database, std::move(entry), ObjectReader::View{set_kind})};
  // Walking is the one way to get a proxy's IDs, so its cursor is moved by this.
  for (int32_t at = set->MoveFirst(); at >= 0; at = set->MoveNext()) {
    if (ObjectId id = 0; set->GetObjID(&id)) content.ids.push_back(id);
  }
  return content;
}

std::vector<ObjectId> Sorted(std::vector<ObjectId> ids) {
  std::ranges::sort(ids);
  return ids;
}

/// Answers `beyond` when the move finds no object.
int32_t Move(ObjectReader* reader, const Selection* selection, bool (Selection::*move)(ObjectReader&) const,
             int32_t beyond) {
  // Without a reader the set is empty, and a loop over it ends at its first move.
  if (!reader) return beyond;
  try {
    return (selection->*move)(*reader) ? kCursorOnObject : beyond;
  } catch (const geodb::Failure& failure) {
    geodb::Record(failure);
    // Parking takes the cursor off the object, so that GetObjID does not answer with an ID after a
    // failed move. The answer is the same in both directions.
    Selection::ParkAtEnd(*reader);
    return kCursorAtStart;
  }
}

}  // namespace

CObjectSet::CObjectSet(int32_t kind) : kind_(kind) {}

CObjectSet::~CObjectSet() = default;

int32_t CObjectSet::MoveFirst() { return Move(reader(), selection_.get(), &Selection::MoveFirst, kCursorAtEnd); }

int32_t CObjectSet::MoveNext() { return Move(reader(), selection_.get(), &Selection::MoveNext, kCursorAtEnd); }

int32_t CObjectSet::MoveLast() { return Move(reader(), selection_.get(), &Selection::MoveLast, kCursorAtStart); }

int32_t CObjectSet::MovePrev() { return Move(reader(), selection_.get(), &Selection::MovePrev, kCursorAtStart); }

CursorPosition CObjectSet::GetCursorPos() { return reader_ ? reader_->position() : CursorPosition{}; }

void CObjectSet::SetCursorPos(const CursorPosition& position) {
  if (reader_) reader_->Park(position);
}

int64_t CObjectSet::GetObjCount() {
  return reader_ ? Guarded([&] { return selection_->Count(*reader_); }) : 0;
}

bool CObjectSet::GetObjID(ObjectId* id) {
  // A parked position carries the ID 0, so the position has to be checked before its ID is handed
  // out.
  if (!id || !reader_ || !Selection::IsOnObject(*reader_)) return false;
  *id = reader_->position().id;
  return true;
}

std::vector<ObjectId> CObjectSet::ListIDs() {
  return reader_ ? Guarded([&] { return selection_->List(*reader_); }) : std::vector<ObjectId>();
}

bool CObjectSet::GetRange(D_RECT* range) {
  D_RECT bounds = D_RECT::Nothing();
  const bool read = Guarded([&] {
    // A second reader walks the objects, which leaves the set's own cursor where it is.
    const auto walker = geodb::ReaderOf(*this).With({kind_});
    selection_->ForEach(*walker, [&](ObjectId id) {
      if (const Feature* feature = walker->ReadFeature(id)) bounds.Include(feature->shape.get().CalRect());
    });
  });
  if (!range || !read || !bounds.IsValid()) return false;
  *range = bounds;
  return true;
}

// Takes both by value, so that Merge and UpdateSet can pass in the set's own reader.
void CObjectSet::Fill(std::unique_ptr<ObjectReader> reader, std::unique_ptr<Selection> selection) {
  reader_ = std::move(reader);
  selection_ = std::move(selection);
  // A reader that is kept still has an index into the old list. The default position, -1, starts
  // the new one from the beginning.
  SetCursorPos({});
}

void CObjectSet::Detach() { Fill(nullptr, nullptr); }

bool CObjectSet::CopySet(CObjectSpace* other) {
  return Guarded([&] {
    Content content = ContentOf(other, kind_);
    Fill(std::move(content.reader), std::make_unique<Selection>(std::move(content.ids)));
  });
}

// Both inputs are sorted because the set algorithms require it. The result is therefore in
// ascending ID order, whatever order a select had given the set: {5, 2} with {2, 9} added becomes
// 2, 5, 9, and with {2, 9} subtracted it becomes 5.
template <class Combine>
bool CObjectSet::Merge(CObjectSpace* other, Combine combine) {
  return Guarded([&] {
    Content content = ContentOf(other, kind_);
    // An empty other set changes nothing, whatever its class. It may also come without a reader,
    // which is dereferenced below.
    if (content.ids.empty()) return;

    const std::vector<ObjectId> own = reader_ ? Sorted(selection_->List(*reader_)) : std::vector<ObjectId>();
    const bool same_class = reader_ && reader_->ReadsSameClass(*content.reader);
    // IDs mean something only within one class. A set that is still empty has nothing to clash
    // with and takes over the other's reader.
    if (!own.empty() && !same_class) Fail(Code::kInvalid, "两个集合属于不同的类");

    std::vector<ObjectId> merged;
    combine(own, Sorted(std::move(content.ids)), std::back_inserter(merged));
    Fill(std::move(same_class ? reader_ : content.reader), std::make_unique<Selection>(std::move(merged)));
  });
}

bool CObjectSet::AddSet(CObjectSpace* other) { return Merge(other, std::ranges::set_union); }

bool CObjectSet::SubSet(CObjectSpace* other) { return Merge(other, std::ranges::set_difference); }

bool CObjectSet::UpdateSet(std::span<const ObjectId> kept) {
  return Guarded([&] {
    ObjectReader& reader = geodb::ReaderOf(*this);
    const std::vector<ObjectId> listed = Sorted({kept.begin(), kept.end()});
    std::vector<ObjectId> ids = selection_->List(reader);
    // Erasing keeps the cursor order, unlike Merge: 7, 3, 5 with 5 and 7 listed leaves 7, 5.
    std::erase_if(ids, [&](ObjectId id) { return !std::ranges::binary_search(listed, id); });
    Fill(std::move(reader_), std::make_unique<Selection>(std::move(ids)));
  });
}

std::unique_ptr<CObjectSet> MakeSetFor(int32_t class_kind) {
  switch (class_kind) {
    case SpaceKind::kFeatureClass:
      return std::make_unique<CFeatureSet>();
    case SpaceKind::kObjectClass:
      return std::make_unique<CObjectSet>();
    case SpaceKind::kAnnotationClass:
      return std::make_unique<CAnnotationSet>();
    case SpaceKind::kDynamicClass:
      return std::make_unique<CDynamicSet>();
    case SpaceKind::kDressClass:
      return std::make_unique<CDressSet>();
    case SpaceKind::kSimpleFeatureClass:
      return std::make_unique<CSFeatureSet>();
    default:
      return nullptr;
  }
}

}  // namespace lumbra
