#include "lumbra/document/persistence/storage_holder.h"

#include <fmt/core.h>

#include "platform/os/encoding.h"

namespace lumbra {
namespace {

constexpr uint32_t kHashFactor = 33;
constexpr size_t kLongestPlainStorageName = 60;

}  // namespace

std::string HashedElementName(std::string_view name) {
  uint32_t hash = 0;
  for (const unsigned char byte : ToGbk(name)) hash = hash * kHashFactor + byte;
  return fmt::format("hash{:X}", hash);
}

Ref<IStream> CStorageHolder::OpenStream(std::string_view name, bool create) const {
  Ref<IStream> stream;
  if (!storage_ || storage_->OpenStream(name, &stream) == S_OK) return stream;

  const std::string hashed = HashedElementName(name);
  if (storage_->OpenStream(hashed, &stream) != S_OK && create) storage_->CreateStream(hashed, &stream);
  return stream;
}

Ref<IStream> CStorageHolder::OpenEmptiedStream(std::string_view name) const {
  const Ref<IStream> stream = OpenStream(name, /*create=*/true);
  return stream && stream->SetSize(0) == S_OK ? stream : nullptr;
}

Ref<IStorage> CStorageHolder::OpenStorage(std::string_view name, bool create) const {
  if (!storage_) return nullptr;

  const std::string element = GbkSize(name) > kLongestPlainStorageName ? HashedElementName(name) : std::string(name);
  Ref<IStorage> storage;
  if (storage_->OpenStorage(element, &storage) != S_OK && create) storage_->CreateStorage(element, &storage);
  return storage;
}

bool CStorageHolder::DestroyElement(std::string_view name) const {
  return storage_ && storage_->DestroyElement(name) == S_OK;
}

bool CStorageHolder::SetClass() const { return storage_ && storage_->SetClass(class_id_) == S_OK; }

void InheritStateBits(IStorage& child, uint32_t parent_bits) {
  constexpr uint32_t kLowStateBits = 0xFF;
  child.SetStateBits(parent_bits, parent_bits != 0 ? parent_bits : kLowStateBits);
}

}  // namespace lumbra
