#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/object/unknown.h"

class QWidget;

// What plug-ins and dialogs ask of the desktop. Without a desktop, as in a test, each call fails or does nothing.

namespace lumbra {

class CGeomBase;
class MapSelector;
class CQelProject;
struct D_RECT;
struct IDataView;
struct IMapView;
struct ITZIEmbedView;

/// The project that the map view shows; null for none. It is not owned.
void CLSetGlobalQelData(CQelProject* project);
CQelProject* CLGetGlobalQelData();

// ---- Windows

QWidget* CLGetMainWindow();
/// The window that a new dialog belongs over.
QWidget* DialogParent();
QWidget* CLGetGlobalMapViewWnd();
/// Brings the view's pane to the front.
bool CLActiveView(ITZIEmbedView* view);
/// Docks `pane` below the map, titled as its window is. The desktop owns it, and deletes it when the user closes it.
/// `CLClosePane` does the same at once.
bool CLShowPane(QWidget* pane);
void CLClosePane(QWidget* pane);
/// Reads the servers anew into the desktop's data catalogue, keeping what was unfolded, after databases or classes
/// were created.
void CLRefreshDataCatalogue();

/// This desktop has no frame objects, so the answer is always null.
inline Ref<IUnknown> CLGetFrameObject(const Guid& /*class_id*/) { return nullptr; }
/// Loads the parts of the desktop that register classes: tile services and the elements around a map.
void CLLoadEssendtial();

// ---- The map view. It also answers `IMapWindow`; see "suite/shell/view/map_tool.h".

bool CLGetGlobalIMapView(Ref<IMapView>* view);
bool CLGetGlobalIDataView(Ref<IDataView>* view);

bool CLGetCurrRect(D_RECT* rect);
/// Pixels for each map unit, as the layers' scale limits are.
bool CLGetCurrScale(double* scale);
/// Shows all of the rectangle. A single point is centred at the present scale.
bool CLGoToRect(const D_RECT& rect);

/// While it is off, the view keeps its picture whatever changes.
void CLSetMapRedraw(bool on);
/// Draws the map anew, soon.
void EHInvalidate();

/// Makes a shape, in the map's coordinates, blink a few times.
void CLFlash(const CGeomBase& shape);
/// Ends that.
void EndFlash();

/// Changes the map's selection and shows it; false when there is no desktop.
bool CLChangeSelection(const std::function<void(MapSelector&)>& change);
/// Calls back after every change of the map's selection, for as long as the answer is kept.
std::shared_ptr<void> CLObserveSelection(std::function<void()> changed);
/// Makes what is selected blink, once the map is drawn.
void CLFlashSelection();

/// Ends the current map tool, and starts one of that class unless it is null. False when that does not start.
bool CLSetExternalTool(const Guid& class_id, std::string_view argument = {});
inline void CLExitCurrTool() { CLSetExternalTool(GUID_NULL); }

}  // namespace lumbra
