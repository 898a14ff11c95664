#include <gsf/gsf.h>

#include <mutex>

#include "platform/storage/archive.h"
#include "platform/storage/element.h"

namespace lumbra {
namespace {

/// libgsf neither reads nor writes the state bits of a directory entry, so a storage that has any keeps them in a
/// stream. Names that start with a control character are the format's place for such things.
constexpr char kStateBitsStream[] = "\3StateBits";

constexpr int kDeepestNesting = 128;

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};

template <class T>
using Owned = std::unique_ptr<T, Unref>;

/// libgsf reports a damaged directory only to the log, and goes on without the entries concerned. Saving such a tree
/// would lose them for good, so any complaint makes the file count as damaged.
class ComplaintWatch {
 public:
  ComplaintWatch() {
    static std::once_flag installed;
    std::call_once(installed, [] {
      const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
      for (const char* domain : {"", "libgsf", "libgsf:msole"}) g_log_set_handler(domain, levels, Note, nullptr);
    });
    complained_ = false;
  }

  bool complained() const { return complained_; }

 private:
  static void Note(const char*, GLogLevelFlags, const char*, void*) { complained_ = true; }

  static inline thread_local bool complained_ = false;
};

/// The root entry stands alone in the directory: libgsf would read siblings of it, place them nowhere and never free
/// them. So a file whose root has any counts as damaged. What cannot be found here is left to libgsf to refuse.
bool RootHasNoSiblings(std::string_view bytes) {
  constexpr uint64_t kSectorShiftAt = 30;
  constexpr uint64_t kFirstDirectorySectorAt = 48;
  constexpr uint64_t kSiblingsAt = 68;
  constexpr uint16_t kLargestSectorShift = 16;
  constexpr uint32_t kNoEntry = 0xFFFFFFFF;

  Reader header(bytes);
  header.Skip(kSectorShiftAt);
  const auto sector_shift = header.Read<uint16_t>();
  header.Skip(kFirstDirectorySectorAt - kSectorShiftAt - sizeof sector_shift);
  const auto first_directory_sector = header.Read<uint32_t>();
  if (!header.ok() || sector_shift > kLargestSectorShift) return true;

  // The header fills the first sector, so sector n begins at n + 1 sectors.
  Reader root(bytes);
  root.Skip(((uint64_t{first_directory_sector} + 1) << sector_shift) + kSiblingsAt);
  uint32_t left = kNoEntry, right = kNoEntry;
  return !root(left, right) || (left == kNoEntry && right == kNoEntry);
}

const uint8_t* AsOctets(std::string_view bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

bool WriteChildren(GsfOutfile* folder, const Element& storage);

bool WriteElement(GsfOutfile* folder, const char* name, const Element& element) {
  const Owned<GsfOutput> output(gsf_outfile_new_child(folder, name, element.is_storage));
  if (!output) return false;

  const bool written = element.is_storage
                           ? WriteChildren(GSF_OUTFILE(output.get()), element)
                           : gsf_output_write(output.get(), element.bytes.size(), AsOctets(element.bytes));
  return gsf_output_close(output.get()) && written;
}

bool WriteChildren(GsfOutfile* folder, const Element& storage) {
  if (!gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(folder), AsOctets(ToBytes(storage.class_id)))) return false;
  if (storage.state_bits != 0 && !WriteElement(folder, kStateBitsStream, {.bytes = ToBytes(storage.state_bits)})) {
    return false;
  }
  for (const auto& [name, child] : storage.children) {
    if (!WriteElement(folder, name.c_str(), *child)) return false;
  }
  return true;
}

/// Builds the tree, within what a sound file of that size could hold.
class TreeReader {
 public:
  explicit TreeReader(size_t file_size) : bytes_left_(file_size) {}

  std::shared_ptr<Element> Read(GsfInput* input, int depth) {
    if (!input || depth > kDeepestNesting) return nullptr;

    auto element = std::make_shared<Element>();
    element->is_storage = gsf_infile_num_children(GSF_INFILE(input)) >= 0;
    const bool read =
        element->is_storage ? ReadStorage(GSF_INFILE(input), *element, depth) : ReadStream(input, *element);
    return read ? element : nullptr;
  }

 private:
  bool ReadStream(GsfInput* input, Element& stream) {
    const auto size = static_cast<uint64_t>(gsf_input_size(input));
    if (size > bytes_left_) return false;
    bytes_left_ -= size;
    stream.bytes.resize(size);
    return size == 0 || gsf_input_read(input, size, reinterpret_cast<uint8_t*>(stream.bytes.data()));
  }

  bool ReadStorage(GsfInfile* folder, Element& storage, int depth) {
    std::string class_id = ToBytes(GUID_NULL);
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(folder), reinterpret_cast<uint8_t*>(class_id.data()));
    storage.class_id = Reader(class_id).Read<Guid>();

    for (int index = 0, count = gsf_infile_num_children(folder); index < count; ++index) {
      const char* const name = gsf_infile_name_by_index(folder, index);
      const Owned<GsfInput> input(gsf_infile_child_by_index(folder, index));
      const std::shared_ptr<Element> child = Read(input.get(), depth + 1);
      if (!name || !child) return false;

      if (std::string_view(name) == kStateBitsStream) {
        storage.state_bits = Reader(child->bytes).Read<uint32_t>();
      } else if (!storage.children.emplace(name, child).second) {
        return false;
      }
    }
    return true;
  }

  uint64_t bytes_left_;
};

}  // namespace

std::optional<std::string> EncodeCompoundFile(const Element& root) {
  const Owned<GsfOutput> memory(gsf_output_memory_new());
  const Owned<GsfOutfile> file(gsf_outfile_msole_new(memory.get()));
  const bool written = WriteChildren(file.get(), root);
  if (!gsf_output_close(GSF_OUTPUT(file.get())) || !written) return std::nullopt;

  const uint8_t* const bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  return std::string(bytes, bytes + gsf_output_size(memory.get()));
}

std::shared_ptr<Element> DecodeCompoundFile(std::string_view bytes) {
  if (!RootHasNoSiblings(bytes)) return nullptr;
  const ComplaintWatch watch;
  const Owned<GsfInput> memory(gsf_input_memory_new(AsOctets(bytes), static_cast<gsf_off_t>(bytes.size()), false));
  const Owned<GsfInfile> file(gsf_infile_msole_new(memory.get(), nullptr));
  if (!file) return nullptr;

  std::shared_ptr<Element> root = TreeReader(bytes.size()).Read(GSF_INPUT(file.get()), 0);
  return root && root->is_storage && !watch.complained() ? root : nullptr;
}

}  // namespace lumbra
