#pragma once

#include <string>

#include "lumbra/document/interfaces/layer_restriction.h"
#include "platform/display/display.h"
#include "platform/geometry/shapes.h"
#include "platform/object/object.h"

namespace lumbra {

class CAttributeSpace;
class CObjectSet;

/// Keeps a layer's case, and selects what it lets through.
class LayerCaseImpl : public Implements<ILayerCase> {
 public:
  HRESULT get_CaseType(CaseType* type) override { return Give(type, case_.type); }
  HRESULT SetCaseCondition(OptionalText condition) override { return SetTextCase(CaseType::kCondition, condition); }
  HRESULT SetCaseRegion(std::span<const D_DOT> points, std::span<const int32_t> part_point_counts,
                        int16_t mode) override;
  HRESULT SetCaseText(OptionalText text) override { return SetTextCase(CaseType::kText, text); }
  /// Every setter passes through here first.
  HRESULT ClearCase() override { return Give(&case_, Case()); }

 protected:
  CaseType case_type() const { return case_.type; }
  bool HasCase() const { return case_.type != CaseType::kNone; }

  /// Fills `set` with the objects of the case: those in `view`, when one is given. False without a case, and for a text
  /// that the class cannot evaluate.
  bool SelectCase(CAttributeSpace& cls, CObjectSet* set, const D_RECT* view = nullptr) const;

  /// Draws the class, which may be null, or what the case lets through of it. That is never reported as cancelled.
  DrawResult DrawClassOrCase(IDisplay& display, CAttributeSpace* cls) const;

 private:
  struct Case {
    CaseType type = CaseType::kNone;
    std::string text;
    CPolygon region;
    int16_t mode = 0;
  };

  HRESULT SetTextCase(CaseType type, OptionalText text);

  Case case_;
};

}  // namespace lumbra
