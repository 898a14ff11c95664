#pragma once

#include <string_view>

#include "platform/display/transformation.h"
#include "platform/framework/map_view.h"

class QImage;
class QWidget;

namespace lumbra {

/// The desktop's map view, as a window.
struct IMapWindow : Interface<"8C2E5A17-4B69-4D03-9F71-E6A0D3B58C24"_guid, IMapView> {
  /// Null once the window is gone.
  virtual QWidget* GetWindow() = 0;

  virtual ViewParameters GetParameters() = 0;
  /// Announces the change. The map is drawn anew soon afterwards.
  virtual void SetParameters(const ViewParameters& parameters) = 0;

  /// Shows a picture of the window's size in place of the map, until the next `SetParameters`; a null one ends that
  /// too.
  virtual void ShowPreview(const QImage& picture) = 0;
};

/// The desktop's view of the project's data: the map view, which shows it.
struct IDataView : Interface<"F7FA78E3-68A5-4E02-A6D1-15DA3E52BE85"_guid> {
  /// Draws the data anew, as it is stored now.
  virtual HRESULT Refresh() = 0;
};

/// A press of the left button on the map.
struct MapMouseEvent {
  D_DOT window_point;
  bool shift = false;
  bool control = false;
};

/// Turns the press that a tool is handling into a place on the map. The press then starts no pan.
struct IMapPicker : Interface<"17D94F6B-A2C8-4E51-8B30-5C7E19A4D6F2"_guid> {
  virtual HRESULT PickPoint(const MapMouseEvent& event, std::string_view prompt, D_DOT* point, bool* picked) = 0;
  /// Returns when the button is released. Nothing is picked after Esc, or without a drag.
  virtual HRESULT PickRect(const MapMouseEvent& event, D_RECT* rect, bool* picked) = 0;
};

struct IToolContext : Interface<"E63B08D5-71F4-4A9C-B2E7-0D48C5F1937A"_guid> {
  virtual Ref<IMapPicker> GetMapPicker() = 0;
  virtual QWidget* GetMainWindow() = 0;
};

/// A map tool. One is current at a time; see `CLSetExternalTool`.
struct INetTool_UserBase : Interface<"4A71C9E2-5D38-4B06-A5F9-83B2E7D0164C"_guid> {
  /// Anything but S_OK ends the tool at once.
  virtual HRESULT OnActivate(std::string_view argument, IToolContext* context) = 0;

  /// Draws on a transparent sheet over the map, whenever the view is updated; `kUpdateAllButMap` updates only this.
  virtual HRESULT OnDraw(IDisplay* display) = 0;
  virtual HRESULT OnMouseDown(const MapMouseEvent& event) = 0;

  /// Both are called when the tool ends, in this order, and never otherwise.
  virtual HRESULT OnRefresh(IDisplay* display) = 0;
  virtual HRESULT OnDeactivate() = 0;
};

}  // namespace lumbra
