/*
 * Puts a signature, a version and a checksum in front of content, and checks them in turn before
 * handing the content on. Missing, foreign and damaged files each get their own error code.
 */
#include "platform/legacy/envelope.h"

#include "platform/geodb/store/failure.h"
#include "platform/os/files.h"
#include "platform/storage/fingerprint.h"

namespace lumbra::legacy {
namespace {

using geodb::Code;
using geodb::Fail;
using geodb::Guarded;

// Any other number is refused as foreign, so raising it shuts out files written before.
constexpr uint16_t kVersion = 1;

}  // namespace

bool WriteEnvelope(const std::filesystem::path& file, std::string_view signature, std::string_view content) {
  return Guarded([&] {
    const std::string bytes = ToBytes(Signature{signature}, kVersion, Fingerprint(content)).append(content);
    if (!ReplaceFile(file, bytes)) Fail(Code::kFile, "无法写入文件：" + file.string());
  });
}

bool ReadEnvelope(const std::filesystem::path& file, std::string_view signature,
                  const std::function<bool(Reader&)>& read_content) {
  return Guarded([&] {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) Fail(Code::kNotFound, "无法读取文件：" + file.string());

    Reader reader(*bytes);
    uint16_t version = 0;
    uint64_t checksum = 0;
    if (!reader(Signature{signature}, version, checksum) || version != kVersion) {
      Fail(Code::kForeign, "无法识别文件的格式：" + file.string());
    }

    // What remains after the header is the content. Its checksum is compared first, so damaged
    // bytes do not reach `read_content`; leftover bytes count as damage too.
    const bool whole = Fingerprint(std::string_view(*bytes).substr(bytes->size() - reader.remaining())) == checksum;
    if (!whole || !read_content(reader) || !reader.ok() || reader.remaining() > 0) {
      Fail(Code::kDamaged, "文件已损坏：" + file.string());
    }
  });
}

}  // namespace lumbra::legacy
