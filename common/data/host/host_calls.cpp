#include "common/data/host/host_calls.h"

namespace lumbra {

Handler<bool(std::string_view, std::string_view)> AmpDcSendMessage;
Handler<void()> CMReleaseMetaCache;

}  // namespace lumbra
