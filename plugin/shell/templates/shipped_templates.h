#pragma once

#include "plugin/shell/templates/template_folders.h"

namespace lumbra {

/// Writes the templates that come with the suite into the site. Each is written once: from then on it is the user's to
/// change or delete.
void InstallShippedTemplates(TemplateKind kind);

}  // namespace lumbra
