#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/object/text.h"
#include "platform/storage/stream.h"

namespace lumbra {

/// A stream or a storage of the tree in memory. Open streams and storages share it with its parent.
struct Element {
  bool is_storage = false;
  std::string bytes;
  Guid class_id;
  uint32_t state_bits = 0;
  std::map<std::string, std::shared_ptr<Element>, LessNoCase> children;
};

/// A new position on the bytes of `element`.
Ref<IStream> OpenElementStream(std::shared_ptr<Element> element);

/// The tree as the bytes of a compound file, and back. Both give nothing on failure.
std::optional<std::string> EncodeCompoundFile(const Element& root);
std::shared_ptr<Element> DecodeCompoundFile(std::string_view bytes);

}  // namespace lumbra
