#pragma once

#include <cstdint>
#include <string_view>

namespace lumbra {

class CQelProject;
struct IHostDocumentRoot;

/// In `flags`: ask nothing, and use the template that is named.
inline constexpr uint32_t kFromTemplateSilently = 2;

// Both answer above 0 for success. Empty texts stand for none.
int CreateProjectFromTemplate(CQelProject* project, IHostDocumentRoot* document, std::string_view path,
                              std::string_view main_storage, std::string_view template_name, uint32_t flags);
int CreateDataFromTemplate(CQelProject* project, std::string_view group_path, std::string_view storage = {},
                           std::string_view template_name = {}, uint32_t flags = 0);

}  // namespace lumbra
