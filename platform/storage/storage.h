#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/stream.h"

namespace lumbra {

/// What is known of a stream or storage.
struct STATSTG {
  std::string name;
  bool is_storage = false;
  Guid class_id;
  uint32_t state_bits = 0;
};

/// A folder of named streams and storages.
///
/// The whole tree lives in memory, and nothing reaches a file before its root commits. An element may be open several
/// times, each stream with a position of its own. Names have 1 to 31 characters, none of `/ \ : !`, and match without
/// regard to case.
struct IStorage : Interface<"0000000B-0000-0000-C000-000000000046"_guid> {
  /// Creating replaces an element of that name. STG_E_INVALIDNAME for a bad name.
  virtual HRESULT CreateStream(std::string_view name, Ref<IStream>* stream) = 0;
  virtual HRESULT CreateStorage(std::string_view name, Ref<IStorage>* storage) = 0;

  /// STG_E_FILENOTFOUND and null when there is no such element of that kind.
  virtual HRESULT OpenStream(std::string_view name, Ref<IStream>* stream) = 0;
  virtual HRESULT OpenStorage(std::string_view name, Ref<IStorage>* storage) = 0;
  virtual HRESULT DestroyElement(std::string_view name) = 0;

  /// The elements, by name.
  virtual std::vector<STATSTG> EnumElements() const = 0;
  virtual STATSTG Stat() const = 0;
  virtual HRESULT SetClass(const Guid& class_id) = 0;
  /// Changes the bits that are set in `mask`.
  virtual HRESULT SetStateBits(uint32_t bits, uint32_t mask) = 0;

  /// Copies class, state bits and all elements, which replace those of the same names.
  virtual HRESULT CopyTo(IStorage* destination) = 0;

  /// The root of a compound file replaces that file, whole or not at all. Other storages have nothing to do.
  virtual HRESULT Commit() = 0;
};

/// An empty root storage that belongs to no file.
Ref<IStorage> CreateMemoryStorage();

/// An empty root storage whose `Commit` writes `file`.
Ref<IStorage> CreateCompoundFile(const std::filesystem::path& file);

/// Reads `file` whole and leaves it untouched. STG_E_FILENOTFOUND when it cannot be read, STG_E_FILEALREADYEXISTS when
/// it is no compound file at all, STG_E_DOCFILECORRUPT when it is a damaged one.
HRESULT OpenCompoundFile(const std::filesystem::path& file, Ref<IStorage>* root);

/// Opens the stream, or creates it when it is missing. Null when neither works.
Ref<IStream> OpenOrCreateStream(IStorage& storage, std::string_view name);

}  // namespace lumbra
