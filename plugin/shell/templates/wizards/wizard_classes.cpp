#include "plugin/shell/templates/wizards/wizard_classes.h"

#include "plugin/shell/templates/data_template.h"
#include "plugin/shell/templates/wizards/network_building.h"
#include "plugin/shell/templates/wizards/network_dialogs.h"
#include "suite/project/project_library.h"

namespace lumbra {

HRESULT CCreateCadToNetWizard::Execute(QWidget*, std::string_view, std::string_view) {
  CGeomNetCls* const network = _cpGetCurGeomNetCls(project_);
  if (!network) {
    last_message_ = "在当前工程中没有获取到管网数据，请先在工程中添加管网再进行操作。";
    return S_FALSE;
  }

  GVConvertCadToNetWizard(*network);
  return S_OK;
}

HRESULT CCreateFieldToNetWizard::Execute(QWidget*, std::string_view, std::string_view) {
  _CnShowCreateNetWizard();
  return S_OK;
}

HRESULT CCreateOgcLinkWizard::Execute(QWidget*, std::string_view, std::string_view) {
  if (!template_) return E_FAIL;

  const std::string link = "file:///" + template_->GetFilePath(kMapServerConfigFile).string();
  return CXAppendItem(project_, group_path_, link) == kNoItem ? E_FAIL : S_OK;
}

}  // namespace lumbra
