#pragma once

#include <string>
#include <vector>

#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/template_folders.h"

namespace lumbra {

/// The templates of one kind that the site has, those of the installation first. Their data is not opened.
class TemplateCatalogue {
 public:
  explicit TemplateCatalogue(TemplateKind kind) : kind_(kind) { Reload(); }

  /// Ends the life of every template given out before.
  void Reload();

  /// In the order in which they were found. Types that differ only in case are one.
  std::vector<std::string> Types() const;
  std::vector<CQelDataTmpl*> OfType(std::string_view type) const;
  /// The first with this identifier, in any case; null when there is none.
  CQelDataTmpl* Find(std::string_view name) const;

  /// Where new templates go.
  std::filesystem::path Folder() const { return TemplateRoots(kind_).front(); }
  CQelDataTmpl& AddNew() { return templates_.Add(); }
  /// Takes a template off the list and leaves its files alone.
  void Forget(const CQelDataTmpl& forgotten) { templates_.Remove(&forgotten); }

 private:
  TemplateKind kind_;
  CQelPropList<CQelDataTmpl> templates_;
};

/// The description of the project template with this identifier; empty when there is none.
std::filesystem::path FindProjectTemplate(std::string_view name);

}  // namespace lumbra
