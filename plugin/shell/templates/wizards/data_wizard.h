#pragma once

#include <string>
#include <string_view>

#include "platform/object/unknown.h"

class QWidget;

namespace lumbra {

class CQelDataTmpl;
class CQelProject;

/// Creates data for a template that names it instead of carrying classes.
struct IQelDataWizard : Interface<"34DEBF94-21F0-4192-9565-CAC523090097"_guid> {
  /// What the wizard wants the user to enter before it runs.
  enum Option : int32_t { kUsesName = 1, kUsesLocation = 2 };

  virtual HRESULT get_Options(int32_t* options) = 0;
  /// Why `Execute` did nothing, for the user; empty when it cannot say.
  virtual HRESULT get_LastMessage(std::string* message) = 0;
  /// The project and the template must outlive `Execute`. New items go into the group at `group_path`.
  virtual HRESULT SetContext(CQelProject* project, const CQelDataTmpl* source, std::string_view group_path) = 0;
  virtual HRESULT Execute(QWidget* parent, std::string_view name, std::string_view storage_url) = 0;
};

/// By class ID or ProgID; null when the text names no wizard.
Ref<IQelDataWizard> CreateDataWizard(std::string_view wizard);

// The ProgIDs of the plug-in's own wizards. Stored templates know them by these shortened names.
inline constexpr std::string_view kCadToNetWizard = "PluginDravel.CreateCadToNetWiz.1";
inline constexpr std::string_view kFieldToNetWizard = "PluginDravel.CreateFieldToNetW.1";
inline constexpr std::string_view kOgcLinkWizard = "PluginDravel.CreateOgcLinkWiza.1";
inline constexpr std::string_view kSFClsWizard = "PluginDravel.CreateSFClsWizard.1";

/// The file of a template's folder to which the OGC link wizard links.
inline constexpr std::string_view kMapServerConfigFile = "MapServerConfig.xml";

}  // namespace lumbra
