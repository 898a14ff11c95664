#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lumbra/document/interfaces/map_layer.h"

// The layers that show one class of a geodatabase. The classes that they hand out stay theirs, and are null while none
// is open.

namespace lumbra {

class CAnnotationCls;
class CCADCls;
class CFeatureCls;
class CSFeatureCls;
struct ILabelInfo;
struct IRuleInfo;

/// A text that replaces a stored one; without a value the stored one stays.
using OptionalText = std::optional<std::string_view>;

struct ISFeatureLayer : Interface<"FB02A2AE-3914-4327-8507-03DCEA7587AE"_guid, IMapLayer> {
  virtual HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) = 0;
  virtual HRESULT get_RuleInfo(Ref<IRuleInfo>* rules) = 0;
  virtual HRESULT get_SFeatureClass(CSFeatureCls** opened_class) = 0;
};

/// The simple-feature layer's labels, and a few values that a host may keep with the layer.
struct ISFeatureLayer2 : Interface<"16F7D32D-F29C-48A4-ABA8-FF5C47A362DD"_guid> {
  virtual HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) = 0;
  virtual HRESULT get_RuleInfo(Ref<IRuleInfo>* rules) = 0;

  virtual HRESULT get_UserValue(int32_t* value) = 0;
  virtual HRESULT put_UserValue(int32_t value) = 0;
  virtual HRESULT SetUserInfo(std::string_view name, int16_t a, int32_t b, int16_t c, int32_t d) = 0;
  virtual HRESULT GetUserInfo(std::string* name, int16_t* a, int32_t* b, int16_t* c, int32_t* d) = 0;

  /// Draws the labels.
  virtual HRESULT DrawDirect(IDisplay* display) = 0;
};

/// Where a layer finds its class when it has no data URL.
struct ILayerLogin : Interface<"B3A55CEC-6BF5-4DDD-B86D-F875EFA8C340"_guid> {
  /// The name of the data server.
  virtual HRESULT get_DataSource(std::string* server) = 0;
  virtual HRESULT put_DataSource(OptionalText server) = 0;

  /// Fills every out-value that is given; S_FALSE when one is not.
  virtual HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                                int32_t* class_id) = 0;
  virtual HRESULT SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                                int32_t class_id) = 0;

  virtual HRESULT ConnectData(int16_t* connected) = 0;
  virtual HRESULT LogOff(int32_t /*reserved*/) { return S_OK; }
};

struct IFeatureLayer : Interface<"62C8F015-A7B3-4D9E-B460-3E91D7A5C82F"_guid, IMapLayer> {
  virtual HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) = 0;
  virtual HRESULT get_RuleInfo(Ref<IRuleInfo>* rules) = 0;
  virtual HRESULT get_FeatureClass(CFeatureCls** opened_class) = 0;
  virtual HRESULT SetModified(int32_t modified) = 0;

  /// As in `ILayerLogin`.
  virtual HRESULT get_DataSource(std::string* server) = 0;
  virtual HRESULT put_DataSource(OptionalText server) = 0;
  virtual HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                                int32_t* class_id) = 0;
  virtual HRESULT SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                                int32_t class_id) = 0;

  /// A note writes one field's value beside each feature.
  virtual HRESULT get_DynamicNote(int32_t* on) = 0;
  virtual HRESULT put_DynamicNote(int32_t on) = 0;
  virtual HRESULT SetDynNoteInfo(std::string_view field, int16_t mode, int32_t font, int16_t size, int32_t colour) = 0;
  virtual HRESULT GetDynNoteInfo(std::string* field, int16_t* mode, int32_t* font, int16_t* size, int32_t* colour) = 0;

  /// Draws the labels.
  virtual HRESULT DynamicDraw(IDisplay* display) = 0;
  /// The tooltip of the feature within `distance` of a map point.
  virtual HRESULT GetDynamicAttTip(std::string* tip, int32_t* hit_element, IUnknown* display_option, double x, double y,
                                   double distance) = 0;
};

struct IAnnotationLayer : Interface<"1A5E93C7-D286-40BF-A7E1-6C04B8F3952D"_guid, IMapLayer> {
  virtual HRESULT get_AnnotationClass(CAnnotationCls** opened_class) = 0;
};

/// A CAD class. It is drawn whole, and edited through two inner layers over its parts.
struct IDressLayer : Interface<"E90C4B68-7F13-4A25-8BD6-52A7C1E09F34"_guid, IMapLayer> {
  virtual HRESULT get_CADClass(CCADCls** opened_class) = 0;
  virtual HRESULT get_SFeatureLayer(Ref<ISFeatureLayer>* layer) = 0;
  virtual HRESULT get_AnnoLayer(Ref<IAnnotationLayer>* layer) = 0;
};

/// Lets a layer of any other class take part in the drawing of labels.
struct IDynamicLabelLayer : Interface<"549480D3-6449-484B-BEBC-645CCD1FED87"_guid> {
  virtual HRESULT get_LabelInfo(Ref<ILabelInfo>* labels) = 0;
  virtual HRESULT DynamicDraw(IDisplay* display) = 0;
};

}  // namespace lumbra
