#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/carto/carto_element.h"
#include "platform/framework/carto/mark_element.h"
#include "platform/object/enumerator.h"

namespace lumbra {

enum Enum_Layer_Travel : int32_t;

/// What `EnumElement` leaves in `position` when it has no element to give.
inline constexpr int16_t kStepNotSupported = -1;
inline constexpr int16_t kPastLastElement = -2;

/// The carto elements that a map carries beside its layers, and the login of the geodatabase that they draw from.
struct IMapSurround : Interface<"6E0A54C1-27D8-4B93-9F46-A1C83B5D2E70"_guid> {
  /// Fills what it is given, and answers S_FALSE when that is not everything.
  virtual HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                                int32_t* dress_class_id) = 0;
  /// No text leaves a field as it is. The password is never saved.
  virtual HRESULT SetGDBLogInfo(std::optional<std::string_view> server, int32_t database_id,
                                std::optional<std::string_view> login, std::optional<std::string_view> password,
                                int32_t dress_class_id) = 0;
  virtual HRESULT ConnectData(int16_t* connected) = 0;

  virtual HRESULT CreateCartoElement(const Guid& class_id, Ref<ICartoElement>* element) = 0;
  virtual HRESULT CreateNorthArrow(Ref<ICartoElement>* element) = 0;
  virtual HRESULT CreateLegend(Ref<ICartoElement>* element) = 0;
  virtual HRESULT CreateScaleBar(Ref<ICartoElement>* element) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT DelElement(ICartoElement* element) = 0;

  /// Walks forward only. `position` receives the ID behind the element's, and 0 at the end.
  virtual HRESULT EnumElement(Enum_Layer_Travel step, Ref<ICartoElement>* element, int16_t* position) = 0;
  /// Also counts stored elements whose class is not available.
  virtual HRESULT get_ElementCount(uint32_t* count) = 0;
};

/// The events of a mark surround. Their first arguments are the map and the mark.
inline constexpr Guid DIID__IMarkSurroundEvents = "97BD3AD5-8161-432B-811B-70B6E2DCC393"_guid;
inline constexpr DISPID kOnPropertyChange = 1;  ///< Also has the property's name and its value.
inline constexpr DISPID kOnMarkInsert = 2;
inline constexpr DISPID kOnMarkRemove = 3;

/// The messages that `IMarkSurround::OnDispMessage` acts on.
inline constexpr int32_t kMessageMarkChanged = 41050;
inline constexpr int32_t kMessageMarkRemoved = 41052;

/// Walks marks.
using IMarkEnumerator = IEnumVARIANT;

/// The marks of one map, and the tour that shows them one after another. One tour runs in a process at a time.
struct IMarkSurround : Interface<"AA6BD5E6-8AF7-41F3-9AB9-6553C38D07B3"_guid> {
  /// A new mark on what the view shows now, once its wizard agrees.
  virtual HRESULT CreateMarkElement(const Guid& class_id, Ref<IMarkElement>* mark) = 0;
  virtual HRESULT AddElement(IMarkElement* mark) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT DelElement(IMarkElement* mark) = 0;

  /// Walks forward only. `position` receives the ID behind the mark's. `get_element` and the tour disturb the walk.
  virtual HRESULT EnumElement(Enum_Layer_Travel step, Ref<IMarkElement>* mark, int16_t* position) = 0;
  virtual HRESULT get_ElementCount(uint32_t* count) = 0;
  /// Indices start at 1.
  virtual HRESULT get_element(int32_t index, Ref<IMarkElement>* mark) = 0;
  /// Walks the marks that are held now.
  virtual HRESULT GetMarkEnumerator(Ref<IMarkEnumerator>* marks) = 0;

  /// Turns a message about the mark `sender` into an event.
  virtual HRESULT OnDispMessage(int32_t message, const Variant& name, const Variant& value, IMarkElement* sender) = 0;

  /// The map is not counted: it owns the surround.
  virtual HRESULT put_Map(IMap* map) = 0;
  virtual HRESULT get_Map(Ref<IMap>* map) = 0;
  /// S_FALSE unless the map's document shows marks.
  virtual HRESULT Draw(IDisplay* display) = 0;

  /// Each step announces the property "RAMBLE" as "ING" on its mark; the last one also as "STOP" on none.
  virtual HRESULT StartRamble(uint32_t interval_ms, int32_t wait_first, int32_t only_visible) = 0;
  virtual HRESULT PauseRamble() = 0;
  virtual HRESULT ContinueRamble() = 0;
  virtual HRESULT StopRamble() = 0;
};

/// Fires the events of a mark surround.
struct IMarkSurroundEventsPoster : Interface<"9C730321-9525-40B6-BC76-C4AAAAAD1DDC"_guid, IDispatch> {
  virtual HRESULT PostPropertyChange(IMap* map, IMarkElement* mark, std::string_view name, const Variant& value) = 0;
  virtual HRESULT PostMarkInsert(IMap* map, IMarkElement* mark) = 0;
  virtual HRESULT PostMarkRemove(IMap* map, IMarkElement* mark) = 0;
};

}  // namespace lumbra
