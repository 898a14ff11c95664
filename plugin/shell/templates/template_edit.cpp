#include "plugin/shell/templates/template_edit.h"

#include "common/data/naming/data_url.h"
#include "common/utility/paths.h"
#include "common/utility/wait_cursor.h"
#include "platform/object/text.h"
#include "plugin/shell/templates/creation_form.h"
#include "plugin/shell/templates/data_template.h"

namespace lumbra {

TemplateEdit::TemplateEdit(CQelDataTmpl& edited, const std::filesystem::path& root)
    : edited_(edited), is_new_(edited.name.value.empty()), root_(root) {
  if (!edited_.OpenData()) _uiMsgWarning(kDamagedTemplateMessage);
}

void TemplateEdit::Import(const std::vector<std::string>& urls, bool structure_only) {
  for (const std::string& url : urls) {
    if (CQelDataTmplItem* const item = edited_.AddItemFromUrl(url)) item->structure_only = structure_only;
  }
}

bool TemplateEdit::Save(const Texts& texts) {
  if (Trim(texts.name).empty() || Trim(texts.type).empty()) return false;

  edited_.name.value = Trim(texts.name);
  edited_.alias.value = texts.alias;
  edited_.type.value = Trim(texts.type);
  edited_.description.value = Trim(texts.description);
  edited_.wizard.value = texts.wizard;
  if (!Write()) {
    _uiMsgError("保存失败, 请与管理员联系.");
    return false;
  }

  WarnOfFailedImports();
  edited_.FreeData();
  return true;
}

bool TemplateEdit::Write() {
  const CQelWaitCursor waiting;
  if (!is_new_) return edited_.Save(edited_.GetFilePath(kTemplateDescriptionFile));

  const std::filesystem::path folder = root_ / edited_.name.value;
  return CTIsFileNameValid(edited_.name.value) && FindDescriptions(folder).empty() &&
         edited_.Save(folder / kTemplateDescriptionFile);
}

void TemplateEdit::WarnOfFailedImports() const {
  std::vector<std::string> failed;
  for (const auto& item : edited_.items) {
    if (!item->source_url.empty()) failed.push_back(CSFormatUrlNoLogin(item->source_url));
  }
  if (!failed.empty()) _uiMsgWarning("模板已保存，但以下数据无法导入\n" + Join(failed, "\n"));
}

void TemplateEdit::Cancel() {
  edited_.FreeData();
  edited_.Revert();
}

void TemplateEdit::Delete() {
  if (edited_.RemoveTemplate()) return;
  _uiMsgInfo("发生未知错误\n删除模板失败, 请尝试手动删除以下文件:\n" + edited_.GetDescriptionPath().string());
}

}  // namespace lumbra
