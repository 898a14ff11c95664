/*
 * Saves and loads a group in two stages: first the record stream with the header and the child
 * entries, then each child in its own element of the same storage. The storage name in an entry is
 * the link between the two stages. Loading creates the objects from the class IDs in the entries
 * before any child reads its data. Byte counts cover the records only, and 0 stands for failure.
 */
#include "lumbra/document/persistence/group_container.h"

#include <algorithm>
#include <set>

#include "lumbra/document/persistence/storage_holder.h"
#include "lumbra/document/persistence/tagged_record_stream.h"
#include "lumbra/document/tree/property_names.h"
#include "platform/framework/document_item.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/storage/persist.h"

namespace lumbra {
namespace {

constexpr std::string_view kRecordStream = "Root";
constexpr std::string_view kHeaderTag = "Root";
constexpr std::string_view kEntriesTag = "Chld";
constexpr size_t kStorageNameLength = 29;

using EntryRecord = CTaggedRecordStream<tag_GroupChildEntry>;

// The name is independent of the child's id, so a child that gets a reused id does not run into
// the element that a removed one left behind.
std::string NewStorageName() { return Guid::Create().ToString().substr(1, kStorageNameLength); }

/// Shows a child the storage that its stream lies in. The address must not outlast the storage.
class ScopedStoragePoint {
 public:
  ScopedStoragePoint(IUnknown* child, IStorage& storage) : item_(As<IDocumentItem>(child)) {
    if (item_) item_->SetProperty(kStoragePointProperty, Variant::Address(&storage, VT_UI4));
  }
  ~ScopedStoragePoint() {
    if (item_) item_->RemoveProperty(kStoragePointProperty);
  }

 private:
  // Holds the child until the property has been removed again; null for a child that takes no
  // properties, which is then left alone.
  Ref<IDocumentItem> item_;
};

// The stream interface is preferred when a child has both. A null child, or one with neither
// interface, counts as saved and its element is not touched, which is how the data of an
// unregistered class survive.
bool SaveChild(IStorage& storage, const CStorageHolder& holder, std::string_view name, IUnknown* child) {
  if (const auto persist = As<IPersistStream>(child)) {
    // Emptied first, so that a shorter save leaves no tail of the previous one.
    const Ref<IStream> stream = holder.OpenEmptiedStream(name);
    if (!stream) return false;

    const ScopedStoragePoint storage_point(child, storage);
    return persist->Save(stream.get(), /*clear_dirty=*/true) == S_OK;
  }
  if (const auto persist = As<IPersistStorage>(child)) {
    const Ref<IStorage> own = holder.OpenStorage(name, /*create=*/true);
    return own && persist->Save(own.get(), /*same_as_load=*/true) == S_OK;
  }
  return true;
}

}  // namespace

uint32_t CGroupItemContainer::Add(IUnknown* child, const Guid& class_id, uint32_t order) {
  const uint32_t id = TakeFreeId();
  children_[id] = {{id, class_id, NewStorageName(), order}, IdentityOf(child)};
  return id;
}

uint32_t CGroupItemContainer::TakeFreeId() {
  // Counting up from the highest id avoids reusing those of removed children. Ids come from files,
  // so the maximum can be reached at once: after a stored 4294967295, the next child gets the
  // lowest free id from 1.
  if (max_id_ < UINT32_MAX) return ++max_id_;

  uint32_t id = 1;
  while (children_.contains(id)) ++id;
  return id;
}

uint32_t CGroupItemContainer::Remove(IUnknown* child) {
  const uint32_t id = FindId(child);
  // For an unknown child this erases id 0, which is never a key, so nothing happens.
  children_.erase(id);
  return id;
}

uint32_t CGroupItemContainer::FindId(IUnknown* child) const {
  // Interface pointers to one object may differ, so identities are compared. The null test in the
  // loop keeps a null argument from matching an entry that has no object.
  const IUnknown* identity = IdentityOf(child);
  for (const auto& [id, known] : children_) {
    if (identity && known.object.get() == identity) return id;
  }
  return 0;
}

void CGroupItemContainer::Clear() {
  children_.clear();
  max_id_ = 0;
}

std::vector<uint32_t> CGroupItemContainer::GetIds() const {
  std::vector<uint32_t> ids;
  for (const auto& [id, child] : children_) ids.push_back(id);
  return ids;
}

Ref<IUnknown> CGroupItemContainer::GetChild(uint32_t id) const {
  const auto found = children_.find(id);
  return found == children_.end() ? nullptr : found->second.object;
}

// Unlike `GetChildIndex`, this also works for an entry without an object, so the owner can number
// every entry before saving.
bool CGroupItemContainer::SetChildIndex(uint32_t id, uint32_t order) {
  const auto found = children_.find(id);
  if (found == children_.end()) return false;

  found->second.entry.order = order;
  return true;
}

bool CGroupItemContainer::GetChildIndex(uint32_t id, uint32_t* order) const {
  return GetChild(id) && Give(order, children_.at(id).entry.order) == S_OK;
}

uint32_t CGroupItemContainer::Save(IStorage* storage) {
  if (!storage) return 0;

  const CStorageHolder holder(storage, class_id_);
  uint32_t written = SaveRecords(holder);
  for (const auto& [id, child] : children_) {
    // A failure clears the count but does not end the loop, so the remaining children are still
    // saved.
    if (!SaveChild(*storage, holder, child.entry.storage_name, child.object.get())) written = 0;
  }
  return written;
}

uint32_t CGroupItemContainer::SaveRecords(const CStorageHolder& holder) const {
  const Ref<IStream> stream = holder.OpenEmptiedStream(kRecordStream);
  if (!stream) return 0;

  // The class counts one; a storage that refuses it is still worth its records.
  const uint32_t class_written = holder.SetClass() ? 1 : 0;
  TaggedRecordBytes header(stream.get(), kHeaderTag, RecordKind::kFixed, static_cast<uint32_t>(header_.size()));
  const uint32_t header_written = header.Write(header_);
  if (header_written == 0) return 0;
  uint32_t total = class_written + header_written;

  // A group without children still has its list, empty.
  EntryRecord entries(stream.get(), kEntriesTag, RecordKind::kOpenEnded);
  if (children_.empty()) {
    const uint32_t written = entries.WriteWithoutItems();
    return written == 0 ? 0 : total + written;
  }
  for (const auto& [id, child] : children_) {
    const uint32_t written = entries.Write(child.entry);
    if (written == 0) return 0;
    total += written;
  }
  return total;
}

uint32_t CGroupItemContainer::Load(IStorage* storage, bool* child_failed) {
  if (!storage) return 0;

  // Has to run before the loop, which walks the children that it creates.
  const uint32_t read = LoadRecords(CStorageHolder(storage, class_id_));
  for (auto& [id, child] : children_) {
    if (!LoadChild(*storage, child)) Give(child_failed, true);
  }
  return read;
}

uint32_t CGroupItemContainer::LoadRecords(const CStorageHolder& holder) {
  const Ref<IStream> stream = holder.OpenStream(kRecordStream, /*create=*/true);
  // A statement of its own, because the operands of `+` have no fixed order and the header
  // precedes the entries in the stream.
  const uint32_t header_size = LoadHeader(stream.get());
  return header_size + LoadEntries(stream.get());
}

/// A header of another size leaves the present one.
uint32_t CGroupItemContainer::LoadHeader(IStream* stream) {
  const auto header_size = static_cast<uint32_t>(header_.size());
  const std::string header = TaggedRecordBytes(stream, kHeaderTag, RecordKind::kFixed, header_size).Read();
  if (header.size() != header_size) return 0;

  header_ = header;
  return header_size;
}

uint32_t CGroupItemContainer::LoadEntries(IStream* stream) {
  children_.clear();
  uint32_t total = 0;
  std::vector<Child> without_id;
  std::set<std::string, LessNoCase> names;
  EntryRecord entries(stream, kEntriesTag, RecordKind::kOpenEnded);
  const uint32_t entry_size = EntryRecord::ItemSize();
  // The first incomplete read ends the list. Entries skipped for a repeated name still count
  // towards the total, since `continue` runs the increment.
  for (tag_GroupChildEntry entry; entries.Read(&entry) == entry_size; total += entry_size) {
    // Children that share an element would overwrite each other, and nested ones would multiply at every level.
    if (!names.insert(entry.storage_name).second) continue;

    // The object is null when the class cannot be created; the entry is kept regardless.
    const Child child{entry, CreateInstance(entry.class_id)};
    // Entries with id 0 or an id already taken wait until all stored ids are known; numbered at
    // once, they could take the id of a later entry.
    if (entry.id == 0 || !children_.emplace(entry.id, child).second) without_id.push_back(child);
    max_id_ = std::max(max_id_, entry.id);
  }

  // With stored ids 1, 1 and 2, the second 1 waits, the maximum becomes 2, and the waiting child
  // gets 3.
  for (Child& child : without_id) {
    child.entry.id = TakeFreeId();
    children_.emplace(child.entry.id, child);
  }
  return total;
}

bool CGroupItemContainer::LoadChild(IStorage& storage, Child& child) const {
  const CStorageHolder holder(&storage, class_id_);
  IUnknown* object = child.object.get();

  if (const auto persist = As<IPersistStream>(object)) {
    if (const Ref<IStream> stream = holder.OpenStream(child.entry.storage_name, /*create=*/true)) {
      // The storage address and the document path are both set before `Load`, so that the child
      // can use them while it reads. The address is withdrawn at the end of this block; the path
      // stays.
      const ScopedStoragePoint storage_point(object, storage);
      SetPropertyOf(object, kDocumentPathProperty, Variant::Text(document_path_));
      persist->Load(stream.get());
    }
    return true;
  }

  const auto persist = As<IPersistStorage>(object);
  // Nothing to load is no failure; this also covers entries without an object.
  if (!persist) return true;

  const Ref<IStorage> own = holder.OpenStorage(child.entry.storage_name, /*create=*/true);
  if (!own) {
    child.entry.storage_name = NewStorageName();  // Under the stored name, every later save would fail.
    return false;
  }
  // Done before the child loads, so that its storage already carries the parent's state bits by
  // then.
  InheritStateBits(*own, storage.Stat().state_bits);
  SetPropertyOf(object, kDocumentPathProperty, Variant::Text(document_path_));
  return persist->Load(own.get()) == S_OK;
}

Guid PersistentClassOf(IUnknown* object) {
  Guid class_id;
  if (const auto persist = As<IPersist>(object)) persist->GetClassID(&class_id);
  return class_id;
}

// `IsDirty` answers S_FALSE for an unchanged object, which is also a success code, hence the
// comparison with S_OK. An object that persists in neither way counts as unchanged.
bool IsObjectDirty(IUnknown* object) {
  if (const auto persist = As<IPersistStorage>(object)) return persist->IsDirty() == S_OK;
  const auto persist = As<IPersistStream>(object);
  return persist && persist->IsDirty() == S_OK;
}

}  // namespace lumbra
