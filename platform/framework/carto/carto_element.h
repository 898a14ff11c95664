#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object/unknown.h"

namespace lumbra {

struct D_RECT;
struct IDisplay;
class CDressCls;

inline constexpr Guid CLSID_NorthArrow = "F3A10EA1-539A-4870-B572-3349D9BEC6BB"_guid;
inline constexpr Guid CLSID_Legend = "FFA02367-8D2E-4E25-A3C4-E9B0A39B37ED"_guid;
inline constexpr Guid CLSID_ScaleBar = "1589EE94-C096-4727-BA12-DEE901028712"_guid;

/// The kinds of element on a page.
enum Drs_Type : int32_t {
  CARTO_LEGEND = 1,
  CARTO_NARROW,
  CARTO_SCALEBAR,
  CARTO_GEOMETRY,
  CARTO_FRAMETBL,
  CARTO_COVERPATCH,
  CARTO_GRAPH,
  CARTO_FRAME,
  CARTO_GROUP,
  CARTO_MAP,
  CARTO_WIRE,
  CARTO_STRING,
  CARTO_WALLPAPER,
  CARTO_OLEPICTURE,
  CARTO_TABLE,
  CARTO_VIRELEMENT,
  CARTO_POINT,
  CARTO_DEFAULT,
};

/// Something that a page layout places: a north arrow, a legend, a scale bar, or a map itself.
struct ICartoElement : Interface<"856450D7-2B35-42CD-9828-2DD36426999D"_guid> {
  /// Draws the element into `envelope`, in map coordinates.
  virtual HRESULT Draw(IDisplay* display, const D_RECT& envelope) = 0;
  virtual HRESULT GetDrsType(Drs_Type* type) = 0;

  virtual HRESULT get_Bound(D_RECT* bound) = 0;
  virtual HRESULT put_Bound(const D_RECT& bound) = 0;
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT put_Name(std::string_view name) = 0;
  virtual HRESULT get_Visible(int32_t* visible) = 0;
  virtual HRESULT put_Visible(int32_t visible) = 0;
  virtual HRESULT get_FastDraw(int32_t* fast) = 0;
  virtual HRESULT put_FastDraw(int32_t fast) = 0;
  /// Whether a border is drawn around the element.
  virtual HRESULT get_IsDispFrame(int32_t* framed) = 0;
  virtual HRESULT put_IsDispFrame(int32_t framed) = 0;
  virtual HRESULT get_ZoomMode(uint16_t* mode) = 0;
  virtual HRESULT put_ZoomMode(uint16_t mode) = 0;

  // For elements that live in a dress class of a geodatabase. Those that live in a document keep these answers.
  virtual HRESULT Create(int64_t* /*dress_id*/) { return E_NOTIMPL; }
  virtual HRESULT get_DressID(int64_t* /*dress_id*/) { return E_NOTIMPL; }
  virtual HRESULT put_DressID(int64_t /*dress_id*/) { return E_NOTIMPL; }
  virtual HRESULT get_DressClsPt(CDressCls** /*dress_class*/) { return E_NOTIMPL; }
  virtual HRESULT put_DressClsPt(CDressCls* /*dress_class*/) { return E_NOTIMPL; }
  virtual HRESULT ConnectData(int16_t* /*connected*/) { return E_NOTIMPL; }
  virtual HRESULT Update() { return E_NOTIMPL; }
  virtual HRESULT get_RelativeFrameID(int32_t* /*frame_id*/) { return S_OK; }
  virtual HRESULT put_RelativeFrameID(int32_t /*frame_id*/) { return S_OK; }
  virtual HRESULT GetDrsInfo(int32_t* info) {
    Give(info, 0);
    return S_FALSE;
  }
};

inline constexpr uint16_t kDefaultZoomMode = 0x1010;

}  // namespace lumbra
