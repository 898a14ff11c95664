#include "suite/shell/host/solution.h"

#include <fmt/format.h>

#include <fstream>

#include "common/utility/prop_reference.h"
#include "platform/object/text.h"
#include "platform/object/variant.h"
#include "platform/os/clock.h"
#include "platform/os/settings_registry.h"
#include "platform/os/site.h"

namespace lumbra {
namespace {

constexpr std::string_view kSolutionKey = "Solution";

}  // namespace

bool CHLoadPropFromSolution(CQelPropReference& block) {
  const std::optional<std::string> xml = ReadSetting(kSolutionKey, block.GetGuid().ToString());
  return xml && block.LoadFromXmlText(*xml);
}

bool CHSavePropToSolution(CQelPropReference& block) {
  std::string xml;
  return block.SaveToXmlText(&xml) && WriteSetting(kSolutionKey, block.GetGuid().ToString(), xml);
}

bool LGAppendUserLogMsg(const UserLogEntry& entry) {
  const std::string now = Variant::Date(ToAutomationDate(LocalNow()).value_or(0)).ToText().value_or("");
  const std::string line = fmt::format("{}\t{}\t{}\t{}\t{}\t{}", now, entry.category, entry.granularity, entry.level,
                                       entry.title, entry.message);

  std::ofstream log(SiteFolder() / "user.log", std::ios::app);
  return static_cast<bool>(log << ReplaceAll(line, "\n", " ") << std::endl);
}

}  // namespace lumbra
