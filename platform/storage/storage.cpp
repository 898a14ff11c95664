#include "platform/storage/storage.h"

#include <algorithm>

#include "platform/object/object.h"
#include "platform/os/encoding.h"
#include "platform/os/files.h"
#include "platform/storage/element.h"

namespace lumbra {
namespace {

constexpr size_t kLongestName = 31;

bool IsElementName(std::string_view name) {
  const auto is_reserved = [](char c) { return static_cast<uint8_t>(c) < ' ' || Contains("/\\:!", {&c, 1}); };
  return !name.empty() && ToUtf16(name).size() <= kLongestName && std::ranges::none_of(name, is_reserved);
}

STATSTG Describe(const std::string& name, const Element& element) {
  return {name, element.is_storage, element.class_id, element.state_bits};
}

std::shared_ptr<Element> NewElement(bool is_storage) { return std::make_shared<Element>(Element{is_storage}); }

std::shared_ptr<Element> DeepCopy(const Element& element) {
  auto copy = std::make_shared<Element>(element);
  for (auto& [name, child] : copy->children) child = DeepCopy(*child);
  return copy;
}

class ElementStorage final : public Object<ElementStorage, IStorage> {
 public:
  ElementStorage(std::shared_ptr<Element> element, std::string_view name, std::filesystem::path file = {})
      : element_(std::move(element)), name_(name), file_(std::move(file)) {}

  HRESULT CreateStream(std::string_view name, Ref<IStream>* stream) override {
    if (!IsElementName(name)) return STG_E_INVALIDNAME;
    element_->children[std::string(name)] = NewElement(false);
    return OpenStream(name, stream);
  }

  HRESULT CreateStorage(std::string_view name, Ref<IStorage>* storage) override {
    if (!IsElementName(name)) return STG_E_INVALIDNAME;
    element_->children[std::string(name)] = NewElement(true);
    return OpenStorage(name, storage);
  }

  HRESULT OpenStream(std::string_view name, Ref<IStream>* stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    const auto child = FindChild(name);
    *stream = child && !child->is_storage ? OpenElementStream(child) : nullptr;
    return *stream ? S_OK : STG_E_FILENOTFOUND;
  }

  HRESULT OpenStorage(std::string_view name, Ref<IStorage>* storage) override {
    if (!storage) return STG_E_INVALIDPOINTER;
    const auto child = FindChild(name);
    *storage = child && child->is_storage ? Create(child, name) : nullptr;
    return *storage ? S_OK : STG_E_FILENOTFOUND;
  }

  HRESULT DestroyElement(std::string_view name) override {
    return element_->children.erase(std::string(name)) ? S_OK : STG_E_FILENOTFOUND;
  }

  std::vector<STATSTG> EnumElements() const override {
    std::vector<STATSTG> elements;
    for (const auto& [name, child] : element_->children) elements.push_back(Describe(name, *child));
    return elements;
  }

  STATSTG Stat() const override { return Describe(name_, *element_); }

  HRESULT SetClass(const Guid& class_id) override {
    element_->class_id = class_id;
    return S_OK;
  }

  HRESULT SetStateBits(uint32_t bits, uint32_t mask) override {
    element_->state_bits = (element_->state_bits & ~mask) | (bits & mask);
    return S_OK;
  }

  HRESULT CopyTo(IStorage* destination) override {
    auto* const target = dynamic_cast<ElementStorage*>(destination);
    if (!target) return STG_E_INVALIDPOINTER;

    const std::shared_ptr<Element> copy = DeepCopy(*element_);
    copy->children.merge(target->element_->children);
    *target->element_ = std::move(*copy);
    return S_OK;
  }

  HRESULT Commit() override {
    if (file_.empty()) return S_OK;
    const std::optional<std::string> bytes = EncodeCompoundFile(*element_);
    return bytes && ReplaceFile(file_, *bytes) ? S_OK : STG_E_WRITEFAULT;
  }

 private:
  std::shared_ptr<Element> FindChild(std::string_view name) const {
    const auto found = element_->children.find(name);
    return found == element_->children.end() ? nullptr : found->second;
  }

  std::shared_ptr<Element> element_;
  std::string name_;
  std::filesystem::path file_;  ///< Only the root of a compound file has one.
};

}  // namespace

Ref<IStorage> CreateMemoryStorage() { return ElementStorage::Create(NewElement(true), ""); }

Ref<IStorage> CreateCompoundFile(const std::filesystem::path& file) {
  return ElementStorage::Create(NewElement(true), file.string(), file);
}

HRESULT OpenCompoundFile(const std::filesystem::path& file, Ref<IStorage>* root) {
  if (!root) return STG_E_INVALIDPOINTER;
  *root = nullptr;

  // Every compound file opens with these bytes.
  constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  const std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return STG_E_FILENOTFOUND;
  if (!bytes->starts_with(kSignature)) return STG_E_FILEALREADYEXISTS;
  std::shared_ptr<Element> tree = DecodeCompoundFile(*bytes);
  if (!tree) return STG_E_DOCFILECORRUPT;

  *root = ElementStorage::Create(std::move(tree), file.string(), file);
  return S_OK;
}

Ref<IStream> OpenOrCreateStream(IStorage& storage, std::string_view name) {
  Ref<IStream> stream;
  if (storage.OpenStream(name, &stream) != S_OK) storage.CreateStream(name, &stream);
  return stream;
}

}  // namespace lumbra
