/*
 * Supplies in-memory streams and storages that fail in ways a test chooses. A stream forwards to a
 * memory stream and turns down writes that would end past its capacity. A storage forwards to the
 * one it wraps and looks at the result of each create or open: a matching stream is replaced by
 * one of capacity zero, and a nested storage is wrapped in turn with the same name, so the failure
 * follows the caller down the tree.
 */
#include "tests/support/failing_stream.h"

#include <optional>

#include "platform/object/object.h"

namespace lumbra {
namespace {

class FailingStream final : public Object<FailingStream, IStream> {
 public:
  explicit FailingStream(size_t capacity) : capacity_(capacity) {}

  // A write that does not fit is refused whole. With capacity 10 and position 8, two bytes pass
  // and three give STG_E_MEDIUMFULL without moving the position. The position counts, not the
  // bytes written so far, so after a Seek back the same room can be written again.
  HRESULT Write(std::string_view bytes) override {
    return Position() + bytes.size() > capacity_ ? STG_E_MEDIUMFULL : real_->Write(bytes);
  }

  size_t Read(void* buffer, size_t size) override { return real_->Read(buffer, size); }
  void Seek(uint64_t position) override { real_->Seek(position); }
  uint64_t Position() const override { return real_->Position(); }
  uint64_t Size() const override { return real_->Size(); }
  HRESULT SetSize(uint64_t size) override { return real_->SetSize(size); }

 private:
  Ref<IStream> real_ = CreateMemoryStream();
  size_t capacity_;
};

class FailingStorage final : public Object<FailingStorage, IStorage> {
 public:
  FailingStorage(Ref<IStorage> real, std::optional<std::string> stream_name, bool refuses_class = false)
      : real_(std::move(real)), stream_name_(std::move(stream_name)), refuses_class_(refuses_class) {}

  HRESULT CreateStream(std::string_view name, Ref<IStream>* stream) override {
    return Wrap(real_->CreateStream(name, stream), name, stream);
  }
  HRESULT OpenStream(std::string_view name, Ref<IStream>* stream) override {
    return Wrap(real_->OpenStream(name, stream), name, stream);
  }
  HRESULT CreateStorage(std::string_view name, Ref<IStorage>* storage) override {
    return Wrap(real_->CreateStorage(name, storage), storage);
  }
  HRESULT OpenStorage(std::string_view name, Ref<IStorage>* storage) override {
    return Wrap(real_->OpenStorage(name, storage), storage);
  }

  HRESULT DestroyElement(std::string_view name) override { return real_->DestroyElement(name); }
  std::vector<STATSTG> EnumElements() const override { return real_->EnumElements(); }
  STATSTG Stat() const override { return real_->Stat(); }
  HRESULT SetClass(const Guid& class_id) override {
    return refuses_class_ ? STG_E_WRITEFAULT : real_->SetClass(class_id);
  }
  HRESULT SetStateBits(uint32_t bits, uint32_t mask) override { return real_->SetStateBits(bits, mask); }
  HRESULT CopyTo(IStorage* destination) override { return real_->CopyTo(destination); }
  HRESULT Commit() override { return real_->Commit(); }

 private:
  // Runs after real_ has made or opened the stream, so real_'s own errors pass unchanged and the
  // element stays listed there. The caller gets a new, empty stream in its place, even when the
  // opened one had content.
  HRESULT Wrap(HRESULT opened, std::string_view name, Ref<IStream>* stream) const {
    if (opened == S_OK && stream_name_ && (stream_name_->empty() || name == *stream_name_)) {
      *stream = CreateFailingStream(0);
    }
    return opened;
  }

  HRESULT Wrap(HRESULT opened, Ref<IStorage>* storage) const {
    // The flag for the class is not handed on, so nested storages accept SetClass even below one
    // that refuses it.
    if (opened == S_OK) *storage = Create(*storage, stream_name_);
    return opened;
  }

  Ref<IStorage> real_;
  std::optional<std::string> stream_name_;  ///< None when every stream takes what it is given.
  bool refuses_class_;
};

}  // namespace

Ref<IStream> CreateFailingStream(size_t capacity) { return FailingStream::Create(capacity); }

Ref<IStorage> CreateFailingStorage(std::string stream_name) {
  return FailingStorage::Create(CreateMemoryStorage(), std::move(stream_name));
}

Ref<IStorage> CreateStorageRefusingClass() {
  // The name must be nullopt here: an empty string would match each stream and make all their
  // writes fail.
  return FailingStorage::Create(CreateMemoryStorage(), std::nullopt, /*refuses_class=*/true);
}

}  // namespace lumbra
