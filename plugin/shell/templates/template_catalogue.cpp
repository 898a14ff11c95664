#include "plugin/shell/templates/template_catalogue.h"

#include <set>

#include "platform/object/text.h"
#include "plugin/shell/templates/shipped_templates.h"

namespace lumbra {

void TemplateCatalogue::Reload() {
  InstallShippedTemplates(kind_);

  templates_.RemoveAll();
  for (const std::filesystem::path& root : TemplateRoots(kind_)) {
    for (const std::filesystem::path& file : FindDescriptions(root)) templates_.Add().Load(file);
  }
  templates_.RemoveIf([](const CQelDataTmpl& loaded) { return loaded.name.value.empty(); });
}

std::vector<std::string> TemplateCatalogue::Types() const {
  std::vector<std::string> types;
  std::set<std::string, LessNoCase> seen;
  for (const auto& listed : templates_) {
    if (seen.insert(listed->type.value).second) types.push_back(listed->type.value);
  }
  return types;
}

std::vector<CQelDataTmpl*> TemplateCatalogue::OfType(std::string_view type) const {
  std::vector<CQelDataTmpl*> found;
  for (const auto& listed : templates_) {
    if (EqualsNoCase(listed->type.value, type)) found.push_back(listed.get());
  }
  return found;
}

CQelDataTmpl* TemplateCatalogue::Find(std::string_view name) const {
  for (const auto& listed : templates_) {
    if (EqualsNoCase(listed->name.value, name)) return listed.get();
  }
  return nullptr;
}

std::filesystem::path FindProjectTemplate(std::string_view name) {
  const TemplateCatalogue catalogue(TemplateKind::kProject);
  const CQelDataTmpl* const found = catalogue.Find(name);
  return found ? found->GetDescriptionPath() : std::filesystem::path();
}

}  // namespace lumbra
