#include "platform/storage/stream.h"

#include "platform/object/object.h"
#include "platform/storage/element.h"

namespace lumbra {
namespace {

/// What one stream of a compound file can hold.
constexpr uint64_t kLargestStream = 0x7FFFFFFF;

class ElementStream final : public Object<ElementStream, IStream> {
 public:
  explicit ElementStream(std::shared_ptr<Element> element) : element_(std::move(element)) {}

  size_t Read(void* buffer, size_t size) override {
    if (position_ >= Size()) return 0;
    const size_t read = element_->bytes.copy(static_cast<char*>(buffer), size, position_);
    position_ += read;
    return read;
  }

  HRESULT Write(std::string_view bytes) override {
    if (position_ > kLargestStream || bytes.size() > kLargestStream - position_) return STG_E_MEDIUMFULL;
    if (position_ > Size()) SetSize(position_);
    element_->bytes.replace(position_, bytes.size(), bytes);
    position_ += bytes.size();
    return S_OK;
  }

  void Seek(uint64_t position) override { position_ = position; }
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override { return element_->bytes.size(); }

  HRESULT SetSize(uint64_t size) override {
    if (size > kLargestStream) return STG_E_MEDIUMFULL;
    element_->bytes.resize(size);
    return S_OK;
  }

 private:
  std::shared_ptr<Element> element_;
  uint64_t position_ = 0;
};

}  // namespace

Ref<IStream> OpenElementStream(std::shared_ptr<Element> element) { return ElementStream::Create(std::move(element)); }

Ref<IStream> CreateMemoryStream(std::string bytes) {
  return OpenElementStream(std::make_shared<Element>(Element{.bytes = std::move(bytes)}));
}

std::string BytesOf(IStream& stream) {
  const uint64_t position = stream.Position();
  std::string bytes(stream.Size(), '\0');
  stream.Seek(0);
  bytes.resize(stream.Read(bytes.data(), bytes.size()));
  stream.Seek(position);
  return bytes;
}

}  // namespace lumbra
