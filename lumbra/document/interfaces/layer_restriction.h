#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lumbra/document/interfaces/class_layers.h"

namespace lumbra {

class CCADSet;
class CPolygon;
struct D_DOT;

enum class CaseType : int16_t { kNone = 0, kCondition = 1, kRegion = 2, kText = 3 };

/// Restricts what a layer draws for the time being; it is not saved. Each setter replaces the case before it.
struct ILayerCase : Interface<"60B9E17D-A5F7-44C1-9D2E-A20C2F4ABE0C"_guid> {
  virtual HRESULT get_CaseType(CaseType* type) = 0;
  virtual HRESULT SetCaseCondition(OptionalText condition) = 0;
  /// S_FALSE, and no change, when a count is negative or the points are fewer than the counts add up to.
  virtual HRESULT SetCaseRegion(std::span<const D_DOT> points, std::span<const int32_t> part_point_counts,
                                int16_t mode) = 0;
  virtual HRESULT SetCaseText(OptionalText text) = 0;
  virtual HRESULT ClearCase() = 0;
};

struct ILayerCase2 : Interface<"73E0D9A4-B625-4C8F-91D7-4A6B2F18E5C0"_guid> {
  /// What the case selects of a CAD class. The set stays the layer's, until the case changes.
  virtual HRESULT get_CaseSet(CCADSet** set) = 0;
};

/// A condition that is saved with a simple-feature layer.
struct ILayerFilter : Interface<"9943265D-9D08-4F6C-8558-87646210A269"_guid> {
  virtual HRESULT SetAttCondition(std::string_view condition) = 0;
  virtual HRESULT SetSpaCondition(const CPolygon* region, int16_t mode) = 0;
  virtual HRESULT SetSpaRectCondition(const D_RECT* rectangle, int16_t mode, int16_t flag) = 0;

  virtual HRESULT GetClauseLen(int16_t* length) = 0;
  virtual HRESULT GetAttCondition(std::string* condition) = 0;
  virtual HRESULT GetSpaCondition(CPolygon* region, int16_t* mode) = 0;
  virtual HRESULT GetSpaRectCondition(D_RECT* rectangle, int16_t* mode, int16_t* flag) = 0;

  virtual HRESULT Reserved10() { return S_FALSE; }
  virtual HRESULT Reserved11() { return S_FALSE; }
};

}  // namespace lumbra
