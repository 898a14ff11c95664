#pragma once

#include "platform/object/dispatch.h"
#include "platform/object/object.h"
#include "plugin/shell/templates/wizards/data_wizard.h"

// The plug-in's own data wizards.

namespace lumbra {

inline constexpr Guid CLSID_CreateCadToNetWizard = "CEB4993A-0E3E-4365-8059-D6927DDB5DBF"_guid;
inline constexpr Guid CLSID_CreateFieldToNetWizard = "328445D0-6A72-4BD5-BE64-FFB8DB07CF41"_guid;
inline constexpr Guid CLSID_CreateOgcLinkWizard = "39CEA5EE-36F4-4643-988C-A7BACB58339E"_guid;
inline constexpr Guid CLSID_CreateSFClsWizard = "5365EE6B-B358-477A-A0A4-00F4B8555B7A"_guid;

// Each only tells its class from the others.
struct ICreateCadToNetWizard : Interface<"A3CD19E0-E631-42BD-84F6-349CDDD4980E"_guid, IDispatch> {};
struct ICreateFieldToNetWizard : Interface<"D37771A0-6863-4EE5-B547-6A57F9AA2F2F"_guid, IDispatch> {};
struct ICreateOgcLinkWizard : Interface<"1B45C5E1-5D09-4EF0-AF45-F82C15D95FFD"_guid, IDispatch> {};
struct ICreateSFClsWizard : Interface<"9FFD09E2-17EE-4A37-BAA1-ACC572DF06BA"_guid, IDispatch> {};

/// All of a wizard but its work.
template <int32_t kOptions>
class DataWizardBase : public Implements<IQelDataWizard, MultiDispatch> {
 public:
  HRESULT get_Options(int32_t* options) override { return Give(options, kOptions); }
  HRESULT get_LastMessage(std::string* message) override { return Give(message, last_message_); }

  HRESULT SetContext(CQelProject* project, const CQelDataTmpl* source, std::string_view group_path) override {
    project_ = project;
    template_ = source;
    group_path_ = group_path;
    return S_OK;
  }

 protected:
  std::span<const DispatchMember> DispatchTable() const override { return {}; }

  CQelProject* project_ = nullptr;
  const CQelDataTmpl* template_ = nullptr;
  std::string group_path_;
  std::string last_message_;
};

/// Adds the points and lines of a CAD class to the project's network.
class CCreateCadToNetWizard final : public Object<CCreateCadToNetWizard, ICreateCadToNetWizard, DataWizardBase<0>> {
 public:
  HRESULT Execute(QWidget* parent, std::string_view name, std::string_view storage_url) override;
};

/// Builds a network of point and line classes, and appends it to the project.
class CCreateFieldToNetWizard final
    : public Object<CCreateFieldToNetWizard, ICreateFieldToNetWizard, DataWizardBase<0>> {
 public:
  HRESULT Execute(QWidget* parent, std::string_view name, std::string_view storage_url) override;
};

/// Appends the map service that a file in the template's folder configures.
class CCreateOgcLinkWizard final
    : public Object<CCreateOgcLinkWizard, ICreateOgcLinkWizard, DataWizardBase<IQelDataWizard::kUsesName>> {
 public:
  HRESULT Execute(QWidget* parent, std::string_view name, std::string_view storage_url) override;
};

/// Creates nothing. Templates that name it stay usable.
class CCreateSFClsWizard final
    : public Object<CCreateSFClsWizard, ICreateSFClsWizard,
                    DataWizardBase<IQelDataWizard::kUsesName | IQelDataWizard::kUsesLocation>> {
 public:
  HRESULT Execute(QWidget*, std::string_view, std::string_view) override { return S_OK; }
};

}  // namespace lumbra
