#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/archive.h"
#include "platform/storage/storage.h"

namespace lumbra {

class CStorageHolder;

/// What is stored of a child beside its own data; 284 bytes.
struct tag_GroupChildEntry {
  uint32_t id = 0;
  Guid class_id;
  std::string storage_name;
  uint32_t order = 0;
};

template <class Archive>
void Transfer(Archive& ar, tag_GroupChildEntry& entry) {
  ar(entry.id, entry.class_id, GbkText<260>(entry.storage_name), entry.order);
}

/// Keeps a set of objects of any classes in a storage: one stream with the owner's header and an entry for each child,
/// and one stream or storage in which each child saves itself.
///
/// A child has an id above 0. A stored child whose class is not registered stays as an entry without an object, so that
/// its data survive the next save. The elements of removed children stay in the storage. The container knows no order:
/// the owner numbers the children before saving and sorts them after loading.
class CGroupItemContainer {
 public:
  /// `header` is the owner's record, of any type with a `Transfer` of a fixed size.
  template <class Header>
  CGroupItemContainer(const Guid& class_id, const Header& header) : class_id_(class_id), header_(ToBytes(header)) {}

  template <class Header>
  void SetHeader(const Header& header) {
    header_ = ToBytes(header);
  }
  template <class Header>
  void GetHeader(Header* header) const {
    Reader{std::string_view(header_)}(*header);
  }

  /// Handed to the children when they load.
  void SetDocumentPath(std::string_view path) { document_path_ = path; }

  /// Holds the child and answers its new id.
  uint32_t Add(IUnknown* child, const Guid& class_id, uint32_t order = 0);
  /// Both answer the child's id, or 0 when it is no child.
  uint32_t Remove(IUnknown* child);
  uint32_t FindId(IUnknown* child) const;
  /// Forgets all entries and starts the ids again at 1.
  void Clear();

  /// The ids of all entries, ascending. They come from files, so never count up to `GetMaxId`.
  std::vector<uint32_t> GetIds() const;
  uint32_t GetMaxId() const { return max_id_; }
  /// Null for an id that is not in use or has no object.
  Ref<IUnknown> GetChild(uint32_t id) const;

  bool SetChildIndex(uint32_t id, uint32_t order);
  /// False for an id without an object.
  bool GetChildIndex(uint32_t id, uint32_t* order) const;

  /// Writes all that can be written. Answers 0 when anything could not.
  uint32_t Save(IStorage* storage);
  /// Replaces the children by the stored ones. Answers 0 when nothing could be read; the header then stays. Sets
  /// `child_failed` when a child with a storage of its own did not load.
  uint32_t Load(IStorage* storage, bool* child_failed = nullptr);

 private:
  struct Child {
    tag_GroupChildEntry entry;
    Ref<IUnknown> object;
  };

  uint32_t TakeFreeId();
  uint32_t SaveRecords(const CStorageHolder& holder) const;
  uint32_t LoadRecords(const CStorageHolder& holder);
  uint32_t LoadHeader(IStream* stream);
  uint32_t LoadEntries(IStream* stream);
  bool LoadChild(IStorage& storage, Child& child) const;

  Guid class_id_;
  std::string header_;
  std::string document_path_;
  std::map<uint32_t, Child> children_;
  uint32_t max_id_ = 0;
};

/// The class ID by which an object is made again; null for one that does not persist.
Guid PersistentClassOf(IUnknown* object);

/// Whether an object that persists in a storage or a stream has changed since it was saved.
bool IsObjectDirty(IUnknown* object);

}  // namespace lumbra
