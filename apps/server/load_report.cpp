/*
 * Recognises a few trace messages by their exact wording and turns them into a list of maps and
 * counts of failures and omitted layers. A change to that wording makes the matching count stay at
 * zero without any error.
 */
#include "apps/server/load_report.h"

#include <optional>

#include "platform/object/text.h"

namespace lumbra {
namespace {

/// The text between `before` and `after` when `text` is made of the three, else nothing.
std::optional<std::string_view> Between(std::string_view text, std::string_view before, std::string_view after) {
  // The length check keeps the two ends from overlapping: "abc" starts with "ab" and ends with
  // "bc", but is shorter than both together, and the subtraction below would wrap around.
  if (!text.starts_with(before) || !text.ends_with(after) || text.size() < before.size() + after.size())
    return std::nullopt;
  return text.substr(before.size(), text.size() - before.size() - after.size());
}

}  // namespace

void LoadReport::Hear(std::string_view text, Varn::Server::TraceTypeQ8 type) {
  using enum Varn::Server::TraceTypeQ8;
  if (type == Info) {
    if (const std::optional<std::string_view> map = Between(text, "正在加载数据 ", "...")) maps_.emplace_back(*map);
  } else if (type == Warn) {
    if (const std::optional<std::string_view> map = Between(text, "加载数据 ", " 失败")) not_loaded_.emplace(*map);
    const std::string_view first_line = text.substr(0, text.find('\n'));
    // The last occurrence counts, as a map's name may contain these words too: "甲 的以下 3" adds 3.
    constexpr std::string_view kCount = " 的以下 ";
    const std::optional<std::string_view> cached = Between(first_line, "地图 ", " 个图层无法缓存, 绘制时略去:");
    if (const size_t count = cached ? cached->rfind(kCount) : std::string_view::npos; count != std::string_view::npos)
      layers_left_out_ += LeadingInteger(cached->substr(count + kCount.size()));
  }
}

LoadSummary LoadReport::Summary() const {
  return {maps_.size() - not_loaded_.size(), not_loaded_.size(), layers_left_out_};
}

}  // namespace lumbra
