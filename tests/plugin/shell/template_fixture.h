#pragma once

#include <gmock/gmock.h>

#include "common/data/naming/data_identifier.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "plugin/shell/templates/template_catalogue.h"
#include "tests/support/sample_database.h"
#include "tests/support/scripted_user.h"

namespace lumbra {

inline const std::string kMaster = "GDBP://KorvelLocal/TZDBMASTER";

/// The objects of a class; -1 when there is no such class.
inline int64_t CountAt(const std::string& url) {
  const CQelDataIdentifier found(url, /*open=*/true);
  return found.object ? found.object->GetObjCount() : -1;
}

/// Saves a template with these classes and their objects, and answers its description.
inline std::filesystem::path SaveTemplate(const std::string& name, const std::vector<std::string>& urls,
                                          TemplateKind kind = TemplateKind::kData) {
  CQelDataTmpl made;
  made.name.value = name;
  made.type.value = "自定义";
  for (const std::string& url : urls) made.AddItemFromUrl(url)->structure_only = false;

  const std::filesystem::path file = TemplateRoots(kind).front() / name / kTemplateDescriptionFile;
  EXPECT_TRUE(made.Save(file));
  return file;
}

}  // namespace lumbra
