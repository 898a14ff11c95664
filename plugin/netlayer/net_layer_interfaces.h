#pragma once

#include "lumbra/document/interfaces/group_layer.h"
#include "plugin/netlayer/layering_options.h"

namespace lumbra {

class CGeomNetCls;
class CSFeatureCls;

inline constexpr Guid CLSID_QelNetLayer = "19754E05-CDD1-4C26-803A-B14181CBE1C8"_guid;
inline constexpr Guid CLSID_QelNetLayerUI = "0B87BC38-F3A4-4B01-9AA3-4E44B8974D65"_guid;
inline constexpr Guid CLSID_QelProp_NetLayering = "553DC88B-3240-4127-A72F-D7CF2D0BE1CF"_guid;

/// The class theme of a line sub-layer that holds the colours and widths of the grades.
inline constexpr std::string_view kGradedDisplayTheme = "(分级显示)";

/// A pipe network with graded display.
struct IQelNetLayer : Interface<"D124B0F6-68B9-48B2-8CEA-9D1895A5C466"_guid> {
  virtual HRESULT get_LayeringOptions(Ref<IQelNetLayeringOptions>* options) = 0;
  /// The network class, or null. Does not open it.
  virtual HRESULT get_Handle(CGeomNetCls** network) = 0;
};

/// A group with one simple-feature layer for each line or point class of a geometric network.
struct IGeomNetClsLayer : Interface<"9C6F6446-7CA3-49D5-AB94-1E75BABB0861"_guid, IGroupLayer> {
  /// Opens the class when it is not open; S_FALSE when that fails.
  virtual HRESULT get_GeomNetCls(CGeomNetCls** network) = 0;
};

/// The open class of a simple-feature layer; null for any other layer.
CSFeatureCls* ClassOfSubLayer(IMapLayer& layer);

bool IsLineSubLayer(IMapLayer& layer);
bool IsPointSubLayer(IMapLayer& layer);
bool SubLayerHasField(IMapLayer& layer, std::string_view field_name);

}  // namespace lumbra
