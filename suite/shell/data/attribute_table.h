#pragma once

#include <string_view>

namespace lumbra {

class CStoredCls;

/// Shows the attributes of the objects that meet `condition` in a pane below the map. Negative when there are none.
/// The class is a project item's, and may go with it.
int CLSendQueryDataList(CStoredCls* cls, std::string_view condition, std::string_view title);

}  // namespace lumbra
