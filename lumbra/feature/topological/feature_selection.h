#pragma once

#include <map>
#include <memory>

#include "lumbra/feature/shared/set_selection.h"

namespace lumbra {

/// The `sub_type` of a feature layer's selection: which of its sets are meant.
struct FeatureSubType {
  enum : int32_t {
    kAll = 0,       ///< For highlighting only.
    kTopology = 1,  ///< Arcs and nodes.
    kElements = 2,  ///< Points, lines and regions.
    kFeatures = 3,  ///< When selecting, so is any negative number.
  };
};

/// The selection of a feature layer: one set for each kind of object, which exists from its first use until
/// `RemoveAllObject`.
class FeatureSelection : public Implements<ConnectedLayer, ILayerSelection> {
 public:
  /// S_FALSE without an open class.
  HRESULT FocusDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int16_t draw_flag,
                    int32_t colour) override;
  /// Highlights every set, whatever the sub-type.
  HRESULT FlashDraw(IDisplay* display, const D_RECT* area, int32_t sub_type, int32_t colour) override;
  HRESULT ClearFocusDraw(IDisplay* display, const D_RECT* area) override;

  /// Merges into the set of the same kind, and ignores a set of a kind that the layer does not keep.
  HRESULT AppendSelectObject(CObjectSet* set, SelectType type) override;
  HRESULT RemoveSelectObject(CObjectSet*) override { return S_OK; }
  HRESULT RemoveAllObject() override;

  HRESULT GetCount(int32_t*) override { return S_OK; }
  HRESULT GetSelectObject(std::vector<CObjectSet*>* sets, int32_t sub_type) override;
  HRESULT GetSelDataSet(Ref<ILongArray>* sets, int32_t sub_type) override;

 protected:
  /// Answers the failure when the array of `GetSelDataSet` cannot be created.
  HRESULT CreateSelection();
  void DetachSets();
  /// Detaches the sets that were filled from another class.
  void KeepSelectionOnlyOf(CStoredCls* cls);

  /// For each kind of the sub-type, lets `select` fill a new set and merges that. S_FALSE at the first failure, with
  /// the kinds before it merged.
  HRESULT SelectAndMerge(int32_t sub_type, SelectType type, const std::function<bool(CObjectSet*)>& select);

 private:
  /// Those of the kinds that exist, in the same order.
  std::vector<CObjectSet*> PresentSets(std::span<const int32_t> kinds) const;

  /// By `SpaceKind`.
  std::map<int32_t, std::unique_ptr<CObjectSet>> sets_;
  Ref<ILongArray> set_array_;
  /// What the last `FocusDraw` highlighted, and in which colour.
  int32_t focus_sub_type_ = -1;
  int32_t focus_colour_ = 6;
};

}  // namespace lumbra
