#pragma once

#include <QPointer>

#include "platform/object/object.h"
#include "suite/shell/view/map_tool.h"

namespace lumbra {

class CDlgSvcLayerProjection;

inline constexpr Guid CLSID_QelTool_SvcLayerProjection = "BCC23FEB-8B15-4AF2-9D7E-ED5CCF9BC1EC"_guid;

/// The map tool that fits service layers onto the coordinates of a project's vector data. It passes the map's events on
/// to its dialog.
class CQelTool_SvcLayerProjection final : public Object<CQelTool_SvcLayerProjection, INetTool_UserBase> {
 public:
  CQelTool_SvcLayerProjection();
  ~CQelTool_SvcLayerProjection() override;

  /// `argument` is "item path|kind|mode". The modes "Import" and "Export" do all their work here, and answer S_FALSE.
  HRESULT OnActivate(std::string_view argument, IToolContext* context) override;
  HRESULT OnDraw(IDisplay* display) override;
  HRESULT OnMouseDown(const MapMouseEvent& event) override;
  HRESULT OnRefresh(IDisplay* display) override;
  HRESULT OnDeactivate() override;

 private:
  Ref<IMapPicker> picker_;
  QPointer<CDlgSvcLayerProjection> dialog_;
};

}  // namespace lumbra
