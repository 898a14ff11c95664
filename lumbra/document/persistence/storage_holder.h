#pragma once

#include <string>
#include <string_view>

#include "platform/storage/storage.h"

namespace lumbra {

/// "hash" and the name's 32-bit hash in hexadecimal: a name that is short enough for any storage.
std::string HashedElementName(std::string_view name);

/// Gives a child storage the state bits that its parent has set. A parent without any clears the child's low ones.
void InheritStateBits(IStorage& child, uint32_t parent_bits);

/// Opens and creates the elements of a storage under the names that map documents use. Without a storage every
/// operation fails.
class CStorageHolder {
 public:
  CStorageHolder(IStorage* storage, const Guid& class_id) : storage_(storage), class_id_(class_id) {}

  /// Looks under the name itself, then under its hashed name, which is also the one that a new stream gets.
  Ref<IStream> OpenStream(std::string_view name, bool create) const;
  /// The stream to save into: opened or created, and emptied.
  Ref<IStream> OpenEmptiedStream(std::string_view name) const;
  /// Only a name of more than 60 characters is hashed.
  Ref<IStorage> OpenStorage(std::string_view name, bool create) const;

  bool DestroyElement(std::string_view name) const;
  /// Records the class ID as the class of the storage.
  bool SetClass() const;

 private:
  Ref<IStorage> storage_;
  Guid class_id_;
};

}  // namespace lumbra
