#pragma once

#include <cstdint>
#include <string_view>

#include "platform/framework/host_document.h"
#include "platform/framework/messages.h"
#include "platform/os/handler.h"

// How a plug-in reaches the program that hosts it.

namespace lumbra {

/// Returns when every listener has heard the message. A listener may answer through `result`.
inline void AmpSendMessage(int32_t message, const Variant& argument = {}, int32_t* result = nullptr) {
  MGR_API_SendMessage(message, argument, result);
}

/// Null when there is none.
inline Ref<IHostDocumentRoot> AmpGetCurrentDocument() { return g_GetDocument(); }

/// Runs the command at "dcip://ProgID/Method" with that argument. The host sets it; without a host it answers false.
extern Handler<bool(std::string_view address, std::string_view argument)> AmpDcSendMessage;

/// Lets a host that keeps metadata of a project's classes drop them, after the project has closed.
extern Handler<void()> CMReleaseMetaCache;

}  // namespace lumbra
