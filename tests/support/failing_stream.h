#pragma once

#include <string>

#include "platform/storage/storage.h"

namespace lumbra {

/// A stream in memory that takes `capacity` bytes and then answers as a full disk does.
Ref<IStream> CreateFailingStream(size_t capacity);

/// A storage in memory in which every write to a stream named `stream_name` fails, at any depth. An empty name stands
/// for every stream.
Ref<IStorage> CreateFailingStorage(std::string stream_name = {});

/// A storage in memory that refuses to record its class and takes everything else.
Ref<IStorage> CreateStorageRefusingClass();

}  // namespace lumbra
