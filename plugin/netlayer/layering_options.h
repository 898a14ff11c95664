#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/object/unknown.h"
#include "platform/object/variant.h"
#include "platform/storage/stream.h"

namespace lumbra {

inline constexpr Guid CLSID_QelNetLayeringOptions = "204BEF82-6DD4-4D4E-83DC-F4EE56A59D02"_guid;

/// How grades are formed from the values of the grading field.
enum QelNetLayeringMode : int32_t {
  BySegment = 0,     ///< Levels are ranges of values, cut at their edges.
  ByGroupValue = 1,  ///< One level for each value.
};

enum QelNetLayeringOrder : int32_t {
  BySegmentAsc = 0,
  BySegmentDesc = 1,
};

/// One level of a graded display.
struct CQelNetLayeringInfo {
  std::string name;
  /// A range's boundary or the level's value. `Variant::Missing()` stands for all values that no other level has.
  Variant edge;
  int32_t color = 0;
  /// The level takes effect once the display scale, which grows on zooming in, exceeds this.
  double scale = 0;
};

/// The graded-display settings of one network layer. A level's ID is its index. No setter checks its value; a null
/// out-pointer or an unknown ID gives E_INVALIDARG.
struct IQelNetLayeringOptions : Interface<"BBDC2DF7-9CE8-410C-93E5-9E6F0204F0D9"_guid> {
  virtual HRESULT get_Enable(int32_t* enable) = 0;
  virtual HRESULT put_Enable(int32_t enable) = 0;
  virtual HRESULT get_FieldName(std::string* name) = 0;
  virtual HRESULT put_FieldName(std::string_view name) = 0;
  /// The type code that the grading field has in the attribute structure.
  virtual HRESULT get_FieldType(int32_t* type) = 0;
  virtual HRESULT put_FieldType(int32_t type) = 0;
  virtual HRESULT get_Mode(QelNetLayeringMode* mode) = 0;
  virtual HRESULT put_Mode(QelNetLayeringMode mode) = 0;
  virtual HRESULT get_Order(QelNetLayeringOrder* order) = 0;
  virtual HRESULT put_Order(QelNetLayeringOrder order) = 0;
  /// Whether grades are drawn in colours of their own.
  virtual HRESULT get_CustomColor(int32_t* custom) = 0;
  virtual HRESULT put_CustomColor(int32_t custom) = 0;

  virtual HRESULT AddLayer(int32_t* id) = 0;
  /// Gives the ID of the first new level, unless `count` is below 1.
  virtual HRESULT AddLayers(int32_t count, int32_t* id) = 0;
  virtual HRESULT GetLayerCount(int32_t* count) = 0;
  virtual HRESULT ClearLayers() = 0;

  virtual HRESULT SetLayerName(int32_t id, std::string_view name) = 0;
  virtual HRESULT GetLayerName(int32_t id, std::string* name) = 0;
  virtual HRESULT SetLayerEdge(int32_t id, const Variant& edge) = 0;
  virtual HRESULT GetLayerEdge(int32_t id, Variant* edge) = 0;
  virtual HRESULT SetLayerColor(int32_t id, int32_t color) = 0;
  virtual HRESULT GetLayerColor(int32_t id, int32_t* color) = 0;
  virtual HRESULT SetLayerScale(int32_t id, double scale) = 0;
  virtual HRESULT GetLayerScale(int32_t id, double* scale) = 0;

  virtual HRESULT Save(IStream* stream) = 0;
  /// What a short stream lacks reads as zero. S_FALSE for a value that cannot be what it stands for.
  virtual HRESULT Load(IStream* stream) = 0;
};

/// All that an options object holds, as a value.
struct Layering {
  int32_t enable = 0;
  std::string field_name;
  int32_t field_type = 4;  ///< A 32-bit integer.
  QelNetLayeringMode mode = BySegment;
  QelNetLayeringOrder order = BySegmentAsc;
  int32_t custom_color = 0;
  std::vector<CQelNetLayeringInfo> levels;
};

Layering ReadLayering(IQelNetLayeringOptions& options);
void WriteLayering(IQelNetLayeringOptions& options, const Layering& layering);

/// The class of `CLSID_QelNetLayeringOptions`.
HRESULT CreateLayeringOptions(IUnknown* outer, Ref<IUnknown>* options);

}  // namespace lumbra
