// What loading the plug-in does: it registers its classes, and quietens the platform for the life of the process.

#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/os/messages.h"
#include "platform/os/progress.h"
#include "plugin/shell/plug_dravel.h"
#include "plugin/shell/projection/projection_tool.h"
#include "plugin/shell/silent_progress.h"
#include "plugin/shell/templates/wizards/wizard_classes.h"

namespace lumbra {
namespace {

const Module kModule{
    ClassOf<CPlugDravel>(CLSID_PlugDravel, kPlugInProgId, kPlugInIndependentProgId),
    ClassOf<CCreateCadToNetWizard>(CLSID_CreateCadToNetWizard, kCadToNetWizard, "PluginDravel.CreateCadToNetWizar"),
    ClassOf<CCreateFieldToNetWizard>(CLSID_CreateFieldToNetWizard, kFieldToNetWizard,
                                     "PluginDravel.CreateFieldToNetWiz"),
    ClassOf<CCreateOgcLinkWizard>(CLSID_CreateOgcLinkWizard, kOgcLinkWizard, "PluginDravel.CreateOgcLinkWizard"),
    ClassOf<CCreateSFClsWizard>(CLSID_CreateSFClsWizard, kSFClsWizard, "PluginDravel.CreateSFClsWizard"),
    ClassOf<CQelTool_SvcLayerProjection>(CLSID_QelTool_SvcLayerProjection, "PluginDravel.QelTool_SvcLayer.1",
                                         "PluginDravel.QelTool_SvcLayerPr"),
};

Answer FilteredMessageBox(const Message& message) {
  const bool suppressed = Contains(message.text, "是否建立金字塔") || Contains(message.text, "数据库打开失败");
  return suppressed ? Answer::kOk : _uiMessageBox(message);
}

class SilentProgressView final : public ProgressView {
 public:
  explicit SilentProgressView(std::string_view title) { dmSetTitle(handle_, title); }
  ~SilentProgressView() override { dmEndProgress(handle_); }

  bool Show(int64_t done, int64_t total) override {
    dmSetPos(handle_, total > 0 ? static_cast<int32_t>(100 * done / total) : 0);
    return !dmIsStopProgress(handle_);
  }

 private:
  ProgressHandle handle_ = dmStartProgress();
};

const auto kMessageFilter = MessageBox.Replace(FilteredMessageBox);
const auto kSilentProgress =
    StartProgressView.Replace([](std::string_view title) { return std::make_unique<SilentProgressView>(title); });

}  // namespace
}  // namespace lumbra
